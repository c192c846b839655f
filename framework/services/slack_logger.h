#pragma once
// `SlackLogger`: development-build error reports to the team chat channel: a main message with
// the error, a thread reply with the device details and the stack trace, and a screenshot in the
// thread; plus an error marker in the development database. Each stack trace is reported once
// per process. Off in release builds and while the bot token setting "chat_bot_token" is empty.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/routine.h"

namespace Orbisk::Core {

class SlackLogger {
  public:
    static constexpr const char* JNN_COLOR = "color";
    static constexpr const char* JNN_TITLE = "title";
    static constexpr const char* JNN_TEXT = "text";
    static constexpr const char* JNN_THREAD_TS = "ts";
    static constexpr const char* PLATFORM_TYPE = "Android";
    static constexpr const char* SCREENSHOT_FILE = "screen_shot.png";

    struct Item {
        std::string color, title, text;
    };

    // Once per process: the three device items.
    static void Init();
    static void Send(const std::string& condition, const std::string& stackTrace);
    static bool IsInited();

    // The bot token (a secret setting; never logged).
    static std::string S_TOKEN();
    // The text of the main message.
    static std::string MainText();
    // The fixed 32-bit hash of a stack trace.
    static uint32_t Hash(const std::string& text);
    static const std::vector<uint32_t>& reportedHashes();
    static const std::vector<Item>& additionalDatas();
    // Forgets all static state (tests).
    static void ResetForTests();

  private:
    static void SendErrorEvent();
    static engine::Routine Co_Send(std::string condition, std::string stackTrace);
    static void AddAdditionalData(const std::string& title, const std::string& contents);
};

}  // namespace Orbisk::Core
