/*
 * Shows one skin as lit or dimmed from the unlock state held by User, and passes taps with the
 * skin's id to the owning shop. SetInfo must run first, since RefreshStatus and the tap both use
 * the stored id. Selection and roulette light are two independent images, so either can be on
 * without the other.
 */
#include "screens/legacy/cute_item.h"

#include "engine/core/resources.h"
#include "engine/render/sprite.h"
#include "framework/profile/user.h"
#include "screens/legacy/skin_shop.h"

namespace Legacy {

using Orbisk::Core::User;

void CuteItem::OnButtonEvent(int buttonId) {
    UIMono::OnButtonEvent(buttonId);
    if (static_cast<BTN>(buttonId) == BTN::CuteItem && owner) owner->OnSelectCuteItem(id);
}

void CuteItem::SetInfo(int inId, const std::string& inRes) {
    // Tested before the new id is stored, because the old value of zero is what allows the sprite
    // load.
    if (id == 0) {
        const char* folder = SkinShop::shop == SkinShop::ESHOP::SWORD ? "Sprites/sword/" : "Sprites/skin/";
        if (auto* item = (*this)[IMG::Item])
            item->sprite = engine::Resources::Load<engine::Sprite>(folder + inRes);
    }
    // The id has to be set before the refresh, which looks up the unlock state by it.
    id = inId;
    RefreshStatus();
}

void CuteItem::RefreshStatus() {
    status = User::IsSkinUnlocked(id) ? Status::UNLOCKED : Status::LOCKED;
    const bool unlocked = status == Status::UNLOCKED;
    LegacyScreen::SetShown((*this)[IMG::Active], unlocked);
    if (auto* item = (*this)[IMG::Item])
        item->SetColor(unlocked ? engine::Color::white() : engine::Color{0, 0, 0, 0.5f});
}

void CuteItem::ShowSelectedImage() {
    LegacyScreen::SetShown((*this)[IMG::Select], true);
}

void CuteItem::HideSelectedImage() {
    LegacyScreen::SetShown((*this)[IMG::Select], false);
}

void CuteItem::ShowGachaLight() {
    LegacyScreen::SetShown((*this)[IMG::Gatcha], true);
}

void CuteItem::HideGachaLight() {
    LegacyScreen::SetShown((*this)[IMG::Gatcha], false);
}

}  // namespace Legacy
