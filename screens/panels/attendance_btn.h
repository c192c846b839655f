#pragma once
// `Script::AttendanceBtn`: a day cell of the older attendance panel, which nothing opens. It
// draws its face by state and, when tapped while claimable, pays its coins and stores the
// attendance counter itself.
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Script {

class AttendanceBtn : public engine::Behaviour {
  public:
    enum class EState : int { None = 0, Unlock = 1, Acheive = 2, Lock = 3 };

    /* AUTHORED */
    engine::Ref<engine::Button> _dayButton;
    engine::Ref<engine::Text> _costTmp;
    engine::Ref<engine::Image> _btnImage;
    std::shared_ptr<engine::Sprite> _unlockSprite, _lockSprite, _acheiveSprite;

    EState state = EState::Lock;
    int Cost() const { return _cost; }

    // The cell's coins from entry `index` of the remote costs; past the list: 0 and no text.
    void SetAttendanceCost(int index);
    void ChangeButtonSprite();
    void OnClickDayButton();

    void Awake() override;

  private:
    int _cost = 0;
};

}  // namespace Script
