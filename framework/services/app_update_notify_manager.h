#pragma once
// `AppUpdateNotifyManager`: shows the one update-notice popup made from the template
// "AppUpdateNotify/AppUpdateNotifyPopupView" and reports the player's choice.
#include <functional>

#include "framework/services/app_update_notify_popup_view.h"

namespace Orbisk::Core::AppUpdateNotify {

class AppUpdateNotifyManager {
  public:
    using EResult = AppUpdateNotify::EResult;
    static constexpr const char* VIEW_PREFAB_PATH = "AppUpdateNotify/AppUpdateNotifyPopupView";

    // The callback (may be empty) gets Update, NotNow, FailedToShow or AlreadyShowing.
    static void ShowPopup(std::function<void(EResult)> callback);
    // Clears the visible flag; the popup itself stays.
    static void Hide();
    static bool IsVisiblePopup();
    static AppUpdateNotifyPopupView* View();
    static void ResetForTests();
};

}  // namespace Orbisk::Core::AppUpdateNotify
