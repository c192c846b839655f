#pragma once
// Whether this is a development build, as the analytics and ads code asks it. The application
// layer, which owns the build settings, installs the query at start-up; until then (and in
// tests that set nothing) the build counts as a release build.
#include <functional>

namespace Orbisk::Analytics {

class BuildFlags {
public:
    static bool IsDev();
    static void SetDevQuery(std::function<bool()> query);
};

}  // namespace Orbisk::Analytics
