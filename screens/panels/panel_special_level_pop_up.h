#pragma once
// `PanelSpecialLevelPopUp`: the invitation to a chapter's special level after its last regular
// level: start it (after a rewarded ad) or decline. The director adds the handlers.
#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/particles/particles.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_group.h"

class PanelSpecialLevelPopUp : public engine::Behaviour {
  public:
    static constexpr const char* CLIP_SHOW = "PanelSpecialLevelPopUp_Show";
    static constexpr const char* CLIP_HIDE = "PanelSpecialLevelPopUp_Hide";

    /* AUTHORED */
    engine::Ref<engine::Button> startSpecialLevelBtn, noThanksBtn;
    engine::Ref<engine::UIGroup> popUpGroup;
    engine::Ref<engine::ClipPlayer> popUpAnim;
    engine::Ref<engine::Particles> specialParticle;
    engine::Ref<engine::Animator> animator;  // trigger "noThanks"

    engine::UIEvent<>& OnClickStartSpecialLevel() {
        return startSpecialLevelBtn ? startSpecialLevelBtn->onClick : missingClick_;
    }
    engine::UIEvent<>& OnClickNoThanks() { return noThanksBtn ? noThanksBtn->onClick : missingClick_; }

    void ShowPopUpAni();
    void PlayNoThankAni();
    void HidePopUpAni();
    // On: visible and taking input; off: hidden and passing touches through.
    void SetActiveSpecialPopUp(bool active);

  private:
    engine::UIEvent<> missingClick_;
};
