/*
 * Passes a press on the chest to its owner, which decides whether the chest opens. Opening sets
 * the flag and the animation at once, while the reward setters each start a routine that waits a
 * second before swapping the closed box for the coins or the skin. The animation and the reward
 * are separate calls, so the owner has to make both.
 */
#include "screens/legacy/box_item.h"

#include <memory>
#include <string>

#include "screens/legacy/treasure_box.h"

namespace Legacy {

void BoxItem::RemapReferences(const engine::CloneMap& map) {
    UIMono::RemapReferences(map);
    map.Remap(_box);
    map.Remap(_boxAni);
}

void BoxItem::OnButtonEvent(int buttonId) {
    UIMono::OnButtonEvent(buttonId);
    if (static_cast<BTN>(buttonId) == BTN::Item && owner) owner->OnSelectedBox(this);
}

void BoxItem::SetRewardSkin(const Orbisk::Statics::Skin& skin) {
    (void)skin;
    StartRoutine(Co_Reveal(false, 0));
}

void BoxItem::SetRewardCoin(int coin) {
    StartRoutine(Co_Reveal(true, coin));
}

void BoxItem::PalyAnimation() {
    _opened = true;
    if (_boxAni) _boxAni->SetBool("Open", true);
}

std::string BoxItem::CoinText(int coin) {
    // Widening to long long lets the lowest int be negated without overflow.
    std::string digits = std::to_string(coin < 0 ? -static_cast<long long>(coin) : coin);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 has six left
        // after the 1, giving "+1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return std::string(coin < 0 ? "+-" : "+") + grouped;
}

engine::Routine BoxItem::Co_Reveal(bool coin, int amount) {
    co_yield std::make_unique<engine::WaitForSeconds>(1.0);
    LegacyScreen::SetShown((*this)[IMG::BG], true);
    LegacyScreen::SetShown((*this)[IMG::Box], false);
    LegacyScreen::SetShown((*this)[IMG::SKin], !coin);
    LegacyScreen::SetShown((*this)[IMG::Coin], coin);
    if (engine::Text* reward = (*this)[TXT::reward]) {
        LegacyScreen::SetShown(reward, coin);
        if (coin) reward->SetText(CoinText(amount));
    }
}

}  // namespace Legacy
