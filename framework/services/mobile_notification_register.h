#pragma once
// MobileNotificationRegister: the notification channel, the permission asked once, and the
// clearing of scheduled notifications.
namespace Orbisk::Core {

class MobileNotificationRegister {
public:
    static void Initilize();
    static bool isInitialized();
    static void RegistMobileNotification();
    static void CancelAllNotifications();
};

}  // namespace Orbisk::Core
