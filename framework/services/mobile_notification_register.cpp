/*
 * Asks for the notification permission and turns the message list into scheduled local
 * notifications. The list is filled elsewhere first, for example by LocalPushMsg;
 * RegistMobileNotification then cancels what exists and passes each entry through the device step,
 * which may change the time, to the Android step, which sends it. Two preference keys carry state
 * across runs: one for the permission request, one for the shortened test delay.
 */
#include "framework/services/mobile_notification_register.h"

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/reset_registry.h"
#include "framework/statics/build_setting.h"
#include "sdk/services_notifications.h"

namespace Orbisk::Core {

using BuildTools::BuildSetting;
using engine::Prefs;

namespace {
std::string TimeText(engine::DateTime t) {
    return t.ToString("yyyy/MM/dd HH:mm:ss");
}
}  // namespace

std::vector<NotificationMessage>& MobileNotificationRegister::notificationMessageList() {
    static std::vector<NotificationMessage> list;
    return list;
}

// The class counts as initialised from its first use.
bool MobileNotificationRegister::isInitialized() {
    return true;
}

void MobileNotificationRegister::PrintLog(const std::string& func, const std::string& log) {
    engine::Log::Info("[Orbisk.MobileNotiRegister." + func + "] " + log);
}

void MobileNotificationRegister::Initilize() {
    PrintLog("Initilize", "Begin");
    auto& n = sdk::LocalNotifications::Instance();
    if (n.HasPermission(PERMISSION)) {
        PrintLog("Initilize", "Has Permission True");
    } else if (Prefs::GetInt(KEY_REQUEST_NOTI, 0) != 0) {
        PrintLog("Initilize", "Already Requested");
    } else {
        // Recorded before asking, so a request that is refused or never answered is not repeated
        // at the next start.
        Prefs::SetInt(KEY_REQUEST_NOTI, 1);
        n.RequestPermission(PERMISSION);
        PrintLog("Initilize", "Request");
    }
    PrintLog("Initilize", "End");
}

void MobileNotificationRegister::CancelAllNotifications() {
    PrintLog("CancelAllNotifications", "Begin");
    auto& n = sdk::LocalNotifications::Instance();
    n.CancelAllDisplayedNotifications();
    n.CancelAllScheduledNotifications();
    n.CancelAllNotifications();
    PrintLog("CancelAllNotifications", "End");
}

void MobileNotificationRegister::RegistMobileNotification() {
    PrintLog("RegistMobileNotification", "Begin");
    // Clearing first keeps a repeated call from doubling the schedule, since the list itself is
    // not emptied here.
    CancelAllNotifications();
    // A copy: scheduling must not be disturbed by a list changed meanwhile.
    std::vector<NotificationMessage> list = notificationMessageList();
    for (const auto& m : list) RegistNotification_Device(m.title, m.msg, m.tm);
    // Set after the loop, so the whole first batch gets the short delay, not just its first
    // message.
    if (BuildSetting::IS_DEV()) Prefs::SetInt(KEY_PUSH_TEST, 1);
    PrintLog("RegistMobileNotification", "End");
}

void MobileNotificationRegister::RegistNotification_Device(const std::string& title, const std::string& msg,
                                                           engine::DateTime time) {
    PrintLog("RegistNotification_Device",
             "Begin. title: " + title + ",  msg: " + msg + ",  time: " + TimeText(time));
    // On a development build whose key is still 0, a message planned for three hours ahead goes
    // out one minute from now; the log line above shows the planned time.
    if (BuildSetting::IS_DEV() && Prefs::GetInt(KEY_PUSH_TEST, 0) == 0)
        time = engine::DateTime::Now().AddMinutes(1);
    RegistNotification_Android(title, msg, time);
    PrintLog("RegistNotification_Device", "End");
}

void MobileNotificationRegister::RegistNotification_Android(const std::string& title, const std::string& msg,
                                                            engine::DateTime time) {
    auto& n = sdk::LocalNotifications::Instance();
    sdk::NotificationChannel channel;
    channel.id = CHANNEL_ID;
    channel.name = "Default Channel";
    channel.description = "Generic notifications";
    channel.importance = 3;
    // Android 8 and later drop notifications whose channel does not exist, so it is registered
    // before sending; registering an existing channel again with the same values changes nothing.
    n.RegisterNotificationChannel(channel);
    int id = n.SendNotification({title, msg, time}, CHANNEL_ID);
    PrintLog("RegistNotification_Android", "Result. title: " + title + ", msg: " + msg + ", time: " +
                                               TimeText(time) + ", result: " + std::to_string(id));
}

namespace {
const engine::RegisteredReset kReset{"Orbisk::Core::MobileNotificationRegister",
                                     [] { MobileNotificationRegister::notificationMessageList().clear(); }};
}  // namespace

}  // namespace Orbisk::Core
