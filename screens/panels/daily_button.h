#pragma once
// `Script::DailyButton`: one day cell of the daily attendance row: its coin amount and its look
// for each view state (claimable, claimed, not yet reachable). The attendance controller sets
// the state and asks the cell to redraw.
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace Script {

class DailyButton : public engine::Behaviour {
  public:
    enum class EState : int { None = 0, Unlock = 1, Acheive = 2, Lock = 3 };

    /* AUTHORED */
    engine::Ref<engine::Button> _dayButton;
    engine::Ref<engine::Text> _costTmp;
    engine::Ref<engine::Image> _btnImage;
    engine::Ref<engine::Image> _btnHideImage;  // cover over a claimed cell
    engine::Ref<engine::Object> _impectImage;  // highlight of the claimable cell
    std::shared_ptr<engine::Sprite> _unlockSprite, _lockSprite, _acheiveSprite;
    engine::Color gray{0.5754717f, 0.5754717f, 0.5754717f, 1};

    engine::UIEvent<>& OnclickDailyCoinBtn() { return _dayButton ? _dayButton->onClick : missingClick_; }
    // Reads and writes the state without redrawing.
    EState ButtonState() const { return _buttonState; }
    void SetButtonState(EState state) { _buttonState = state; }
    int Cost() const { return _cost; }

    // The cell's coins from entry `index` of the remote attendance costs. Nothing without the
    // list or the text; an index past the list gives 0 coins and shows nothing.
    void SetDailyCost(int index);
    // Redraws the cell from its state (nothing without `_btnImage`).
    void ChangeButtonSprite();
    void ChangeToForceButtonSprite(EState) { ChangeButtonSprite(); }

  private:
    EState _buttonState = EState::Lock;
    int _cost = 0;
    engine::UIEvent<> missingClick_;
};

}  // namespace Script
