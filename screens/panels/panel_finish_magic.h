#pragma once
// `PanelFinishMagic`: the choice offered when a level ends without enough stars: let the magic
// pen redraw the picture (paid by a rewarded ad) or finish now. The tap-to-finish button comes
// 3 s after the panel. The level controller decides what each button does.
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_event.h"
#include "gameplay/play/level_views.h"

class PanelFinishMagic : public Script::IPanelFinishMagic {
  public:
    static constexpr const char* SHOW = "SHOW";
    static constexpr const char* HIDE = "HIDE";
    static constexpr const char* SHOWTAPTOFINISH = "SHOWTAPTOSTART";
    static constexpr const char* HIDETAPTOFINISH = "HIDETAPTOSTART";

    /* AUTHORED */
    engine::Ref<engine::Button> btnMagicStart;
    engine::Ref<engine::Button> btnMagicTapToFinish;
    engine::Ref<engine::Animator> anim;

    engine::UIEvent<>& OnClickMagicStart() override {
        return btnMagicStart ? btnMagicStart->onClick : missingClick_;
    }
    engine::UIEvent<>& OnClickMagicTapToFinish() override {
        return btnMagicTapToFinish ? btnMagicTapToFinish->onClick : missingClick_;
    }

    // Starts Co_Show on the panel.
    void Show() override;
    // Immediate: scaled to nothing and the magic button locked; otherwise the hide triggers.
    void Hide(bool isImmediate) override;
    // SHOW, 3 s of game time, then the tap-to-finish button.
    engine::Routine Co_Show();

  private:
    // The first missing reference, logged with `op`; true when all are set.
    bool CheckRefs(const char* op) const;
    engine::UIEvent<> missingClick_;
};
