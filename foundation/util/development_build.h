#pragma once
// `DevelopmentBuild`: whether this is a development build, as the build settings say. The
// framework fills in the source at start-up; until then (and in tests) it reads false.
#include <functional>

namespace Orbisk::Util {

class DevelopmentBuild {
  public:
    static bool IsDev();
    // Empty: back to false.
    static void SetSource(std::function<bool()> source);
};

}  // namespace Orbisk::Util
