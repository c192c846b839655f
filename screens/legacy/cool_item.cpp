/*
 * Turns a skin id into the look of one shop cell and reports taps on it to the shop. SetInfo
 * stores the id and calls RefreshStatus, which reads the unlock state and watched count from User.
 * The selection mark is switched separately, so a refresh leaves it as it was.
 */
#include "screens/legacy/cool_item.h"

#include "engine/core/resources.h"
#include "engine/render/sprite.h"
#include "framework/profile/user.h"
#include "screens/legacy/skin_shop.h"

namespace Legacy {

using Orbisk::Core::User;

namespace {
const engine::Color kLockedTint{0, 0, 0, 0.5f};
}

void CoolItem::OnButtonEvent(int buttonId) {
    UIMono::OnButtonEvent(buttonId);
    if (static_cast<BTN>(buttonId) == BTN::CoolItem && owner) owner->OnSelectCoolItem(id);
}

void CoolItem::SetInfo(int inId, const std::string& inRes) {
    // A zero id marks a cell without a picture yet; later calls with another id keep the first
    // sprite. With SWORD and "a" the path is "Sprites/sword/a".
    if (id == 0) {
        const char* folder = SkinShop::shop == SkinShop::ESHOP::SWORD ? "Sprites/sword/" : "Sprites/skin/";
        if (auto* item = (*this)[IMG::Item])
            item->sprite = engine::Resources::Load<engine::Sprite>(folder + inRes);
    }
    id = inId;
    RefreshStatus();
}

void CoolItem::RefreshStatus() {
    status = User::IsSkinUnlocked(id) ? Status::UNLOCKED : Status::LOCKED;
    engine::Image* item = (*this)[IMG::Item];
    if (status == Status::LOCKED) {
        // At 99 the picture stays tinted; at 100 it turns white with the badge, though status is
        // still LOCKED.
        const bool watched = User::GetSkinCnt(id) >= 100;
        LegacyScreen::SetShown((*this)[IMG::Ad], watched);
        if (item) item->SetColor(watched ? engine::Color::white() : kLockedTint);
        LegacyScreen::SetShown((*this)[IMG::Active], false);
    } else {
        LegacyScreen::SetShown((*this)[IMG::Active], true);
        if (item) item->SetColor(engine::Color::white());
        LegacyScreen::SetShown((*this)[IMG::Ad], false);
    }
}

void CoolItem::ShowSelectedImage() {
    LegacyScreen::SetShown((*this)[IMG::Select], true);
}

void CoolItem::HideSelectedImage() {
    LegacyScreen::SetShown((*this)[IMG::Select], false);
}

}  // namespace Legacy
