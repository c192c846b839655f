/*
 * Keeps the two shop badges in step with the player's coins and plays the overlay's show and hide
 * clips. `isShowing` guards the clips, and the coin subscription made in Initialize lasts until
 * OnDestroy removes it.
 */
#include "screens/panels/panel_gallery.h"

#include "engine/core/object.h"
#include "framework/profile/user.h"
#include "gameplay/progress/etc_helper.h"

namespace Script {

using Helper::ETCHelper;
using Orbisk::Statics::EShopType;

void PanelGallery::Initialize() {
    UpdatePurchasable(0);
    // A non-zero token means already subscribed, so calling Initialize again only refreshes the
    // badges.
    if (!coinToken_) {
        coinToken_ =
            Orbisk::Core::User::OnChangedCoinEvent().Add([self = engine::Ref<PanelGallery>(this)](int coin) {
                if (self) self->UpdatePurchasable(coin);
            });
    }
}

void PanelGallery::OnDestroy() {
    if (coinToken_) Orbisk::Core::User::OnChangedCoinEvent().Remove(coinToken_);
    coinToken_ = 0;
}

// The amount is ignored; ETCHelper decides what can be bought, which is why Initialize can pass 0.
void PanelGallery::UpdatePurchasable(int) {
    if (purchasablePenShop) purchasablePenShop->SetActive(ETCHelper::CheckPurchasable(EShopType::PEN));
    if (purchasableThemeShop) purchasableThemeShop->SetActive(ETCHelper::CheckPurchasable(EShopType::THEME));
}

void PanelGallery::Show() {
    if (!anim || isShowing) return;
    anim->Stop();
    anim->SetCurrent(CLIP_SHOW);
    anim->Play(CLIP_SHOW);
    isShowing = true;
}

void PanelGallery::Hide(bool immediate) {
    if (!anim || !isShowing) return;
    anim->Stop();
    anim->SetCurrent(CLIP_HIDE);
    anim->Play(CLIP_HIDE);
    isShowing = false;
    // Jumps the clip just started to its end, so no hide motion is seen.
    if (immediate) anim->SampleAt(CLIP_HIDE, 1);
}

void PanelGallery::SetActiveToLobbyButton(bool active) {
    if (!btnLobbyGroup) return;
    // Alpha alone would leave an invisible button catching taps, so the input flags change with
    // it.
    btnLobbyGroup->alpha = active ? 1.0f : 0.0f;
    btnLobbyGroup->interactable = active;
    btnLobbyGroup->blocksRaycasts = active;
}

void PanelGallery::VisiablePlayButton(bool isAbled) {
    if (btnLobby) btnLobby->gameObject()->SetActive(isAbled);
}

}  // namespace Script
