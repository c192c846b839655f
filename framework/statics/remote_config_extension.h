#pragma once
// `RemoteConfigExtension`: the current value of a remote switch from the `RemoteConfig` table.
#include <string>

namespace Orbisk::Statics {

class RemoteConfigExtension {
  public:
    // The row's `value` at the moment of the call; "" when there is no such row.
    static std::string GetRemoteConfigValue(const std::string& key);
};

}  // namespace Orbisk::Statics
