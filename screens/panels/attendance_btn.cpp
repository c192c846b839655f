/*
 * Prices a day cell from the shared cost list, draws its face by state, and on a tap pays the
 * coins, updates the daily value through ETCHelper and turns the cell claimed.
 */
#include "screens/panels/attendance_btn.h"

#include "engine/core/log.h"
#include "framework/profile/user.h"
#include "gameplay/progress/etc_helper.h"

namespace Script {

using Helper::ETCHelper;

void AttendanceBtn::Awake() {
    if (!_dayButton) return;
    // The listener tests its own reference first, so a click that outlives the cell does nothing.
    engine::Ref<AttendanceBtn> self = this;
    _dayButton->onClick.AddListener([self] {
        if (self) self->OnClickDayButton();
    });
}

void AttendanceBtn::SetAttendanceCost(int index) {
    const auto& costs = ETCHelper::DailyCosts;
    if (!costs || !_costTmp) return;
    // Compared as signed int: a cast to size_t would turn -1 into a huge index.
    const bool inList = index >= 0 && index < static_cast<int>(costs->size());
    _cost = inList ? (*costs)[index] : 0;
    _costTmp->SetText(inList ? std::to_string(_cost) : "");
}

void AttendanceBtn::ChangeButtonSprite() {
    if (!_btnImage) return;
    switch (state) {
        case EState::Lock:
            _btnImage->sprite = _lockSprite;
            break;
        case EState::Unlock:
            _btnImage->sprite = _unlockSprite;
            break;
        case EState::Acheive:
            _btnImage->sprite = _acheiveSprite;
            break;
        case EState::None:
            break;
    }
}

void AttendanceBtn::OnClickDayButton() {
    if (state == EState::Acheive || state == EState::Lock) return;
    if (_cost == 0) {
        engine::Log::Info("Cost is 0");
        return;
    }
    Orbisk::Core::User::SetCoin(Orbisk::Core::User::Coin() + _cost);
    ETCHelper::UpdateUserDailyContentsValue();
    // Marks the cell claimed once it has paid, so a second tap stops at the state test above.
    state = EState::Acheive;
    ChangeButtonSprite();
}

}  // namespace Script
