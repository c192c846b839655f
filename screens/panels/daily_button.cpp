/*
 * Takes a cell's coin amount from the shared cost list and maps its state to a face sprite, a
 * highlight and a cover.
 */
#include "screens/panels/daily_button.h"

#include "gameplay/progress/etc_helper.h"

namespace Script {

void DailyButton::SetDailyCost(int index) {
    const auto& costs = Helper::ETCHelper::DailyCosts;
    // Leaves before touching `_cost`, so an earlier amount survives while the list or text is
    // missing.
    if (!costs || !_costTmp) return;
    if (index < 0 || index >= static_cast<int>(costs->size())) {
        // A short cost list: this cell pays nothing and shows no amount.
        _cost = 0;
        _costTmp->SetText("");
        return;
    }
    _cost = (*costs)[index];
    _costTmp->SetText(std::to_string(_cost));
}

void DailyButton::ChangeButtonSprite() {
    if (!_btnImage) return;
    // Sets highlight and cover together, so each drawn state also clears the mark left by the one
    // before.
    auto marks = [this](bool highlight, bool cover) {
        if (_impectImage) _impectImage->SetActive(highlight);
        if (_btnHideImage) _btnHideImage->gameObject()->SetActive(cover);
    };
    switch (_buttonState) {
        case EState::Lock:
            _btnImage->sprite = _lockSprite;
            marks(false, false);
            break;
        case EState::Unlock:
            _btnImage->sprite = _unlockSprite;
            marks(true, false);
            break;
        case EState::Acheive:
            _btnImage->sprite = _acheiveSprite;
            marks(false, true);
            if (_costTmp) _costTmp->SetColor(gray);
            break;
        // None keeps whatever face was drawn last.
        case EState::None:
            break;
    }
}

}  // namespace Script
