#pragma once
// `UpdateNotifyHelper`: shows the update-notice popup named by `UpdateNotifySettings` through
// any component of it that implements `IUpdateNotifyPopupView`.
#include <functional>

#include "framework/services/i_update_notify_popup_view.h"

namespace Orbisk::Core {

class UpdateNotifyHelper {
  public:
    using EResult = UpdateNotifyResult;

    // The callback (may be empty) gets the view's result, or NotNow when no view can be had.
    static void ShowPopup(std::function<void(EResult)> callback);
    static void HidePopup();
    static bool IsVisiblePopup();
    static IUpdateNotifyPopupView* View();
    static void ResetForTests();

  private:
    static bool TryLoadView();
};

}  // namespace Orbisk::Core
