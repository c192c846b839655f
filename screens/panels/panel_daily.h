#pragma once
// `Script::PanelDaily`: the buttons of the daily attendance panel (claim, next day for an ad,
// no thanks, close). A passive view: the attendance controller listens to its clicks and shows
// and hides the panel.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_event.h"

namespace Script {

class PanelDaily : public engine::Behaviour {
  public:
    /* AUTHORED */
    engine::Ref<engine::Button> nextDailyButton, noThanksButton, closeButton, ClaimButton;

    engine::UIEvent<>& OnClickNextDailyButton() { return ClickOf(nextDailyButton); }
    engine::UIEvent<>& OnClickNoThanksButton() { return ClickOf(noThanksButton); }
    engine::UIEvent<>& OnClickCloseButton() { return ClickOf(closeButton); }
    engine::UIEvent<>& OnClickClaimButton() { return ClickOf(ClaimButton); }

    void VisiableCloseButton(bool isVisiable) { SetButton(closeButton, isVisiable); }
    void VisiableNextButton(bool isVisiable) { SetButton(nextDailyButton, isVisiable); }
    void VisiableNoThanksButton(bool isVisiable) { SetButton(noThanksButton, isVisiable); }

    // First frame: the close button off.
    void Start() override { SetButton(closeButton, false); }

  private:
    engine::UIEvent<>& ClickOf(const engine::Ref<engine::Button>& b) {
        return b ? b->onClick : missingClick_;
    }
    static void SetButton(const engine::Ref<engine::Button>& b, bool on) {
        if (b) b->gameObject()->SetActive(on);
    }
    engine::UIEvent<> missingClick_;
};

}  // namespace Script
