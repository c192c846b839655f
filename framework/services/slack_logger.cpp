#include "framework/services/slack_logger.h"

namespace Orbisk::Core {

void SlackLogger::Init() {}
void SlackLogger::Send(const std::string&, const std::string&) {}

}  // namespace Orbisk::Core
