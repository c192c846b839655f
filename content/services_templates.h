#pragma once
// Object templates of the launch services: the offline popup and the update-notice popup.
namespace content {

// Registers "OfflineCheckerView" and "AppUpdateNotify/AppUpdateNotifyPopupView".
void RegisterServicesTemplates();

}  // namespace content
