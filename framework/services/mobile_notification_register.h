#pragma once
// `MobileNotificationRegister`: asks once for the notification permission, clears every local
// notification at start and schedules the messages of its list on the channel "game_channel0".
#include <string>
#include <vector>

#include "engine/core/date_time.h"

namespace Orbisk::Core {

struct NotificationMessage {
    std::string title;
    std::string msg;
    engine::DateTime tm;
};

class MobileNotificationRegister {
  public:
    static constexpr const char* CHANNEL_ID = "game_channel0";
    static constexpr const char* PERMISSION = "android.permission.POST_NOTIFICATIONS";
    static constexpr const char* KEY_REQUEST_NOTI = "request_noti";
    static constexpr const char* KEY_PUSH_TEST = "PUSH_TEST";

    // The permission step: asks at most once per installation.
    static void Initilize();
    static bool isInitialized();
    // Cancels everything, then schedules the list.
    static void RegistMobileNotification();
    static void CancelAllNotifications();
    static std::string GetRequestInfo() { return "\n RequestAuthorization:"; }
    static bool IsGranted() { return true; }

    // The messages to schedule (empty unless `LocalPushMsg` fills it).
    static std::vector<NotificationMessage>& notificationMessageList();

  private:
    static void PrintLog(const std::string& func, const std::string& log);
    static void RegistNotification_Device(const std::string& title, const std::string& msg,
                                          engine::DateTime time);
    static void RegistNotification_Android(const std::string& title, const std::string& msg,
                                           engine::DateTime time);
};

}  // namespace Orbisk::Core
