#pragma once
// The second ad service, which is only given the application's store page when ads start.
#include <string>

namespace sdk {

class SecondAdSdk {
  public:
    // Records the application information (store page address).
    static void SetAppInfo(const std::string& storeUrl);
    static const std::string& storeUrl();
};

}  // namespace sdk
