#include "framework/services/mobile_notification_register.h"

namespace Orbisk::Core {

namespace {
bool initialized = false;
}

void MobileNotificationRegister::Initilize() { initialized = true; }
bool MobileNotificationRegister::isInitialized() { return initialized; }
void MobileNotificationRegister::RegistMobileNotification() {}
void MobileNotificationRegister::CancelAllNotifications() {}

}  // namespace Orbisk::Core
