#pragma once
// SlackLogger: development-build error reports to the team chat channel.
#include <string>

namespace Orbisk::Core {

class SlackLogger {
public:
    static void Init();
    static void Send(const std::string& condition, const std::string& stackTrace);
};

}  // namespace Orbisk::Core
