#pragma once
// `OfflineCheckerView`: the popup shown while the device is offline; its Try Again button
// probes again and shows the loading image meanwhile. Built from the template "OfflineCheckerView".
#include <functional>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/ui/ui_base.h"

namespace Orbisk::Kestrune::Util::UI {

// The parts the template binds.
class OfflineCheckerView_Base : public Orbisk::UIv2::UIBase {
  public:
    engine::Ref<engine::Button> BTN_TryAgain;
    engine::Ref<engine::Image> IMG_Loading;
    engine::Ref<engine::Text> TMP_TITLE;
    engine::Ref<engine::Text> TMP_Message;
    engine::Ref<engine::Text> TMP_TryAgainCaption;
};

class OfflineCheckerView : public OfflineCheckerView_Base {
  public:
    // Keeps the action and hides the view.
    void Init(std::function<void()> onTryAgain);
    void Show();
    void Hide();
    // Try Again: loading image on, button off, run the action. Other buttons are ignored.
    void OnButtonEvent(engine::Button* button) override;

  private:
    std::function<void()> _onTryAgain;
};

}  // namespace Orbisk::Kestrune::Util::UI
