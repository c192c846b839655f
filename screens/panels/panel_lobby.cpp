/*
 * Shows and hides the lobby by running a list of animation steps in one routine, whose handle is
 * shared by Show, Hide and StopAnim so that two runs never overlap. Around that it refreshes the
 * shop and theme badges, the next-unlock bar, the level number and the daily panel. Badges follow
 * coin changes through a subscription made in Initialize, and the shop badges also follow the skin
 * shop's closing event, registered in Start; OnDestroy ends both.
 */
#include "screens/panels/panel_lobby.h"

#include <algorithm>
#include <string>

#include "engine/core/object.h"
#include "framework/profile/user.h"
#include "gameplay/anim/anim_list.h"
#include "gameplay/progress/etc_helper.h"
#include "gameplay/progress/level_helper.h"
#include "screens/panels/lobby_daily_reward.h"
#include "screens/panels/lobby_themes.h"

namespace Script {

using Helper::ETCHelper;
using Orbisk::Statics::EShopType;

ILobbyDailyReward* PanelLobby::DailyReward() const {
    // Gives nullptr both for an unset reference and for an object that does not implement the
    // interface, so callers test one result.
    return dynamic_cast<ILobbyDailyReward*>(_dailyRewardManager.get());
}

ILobbyThemes* PanelLobby::Themes() const {
    return dynamic_cast<ILobbyThemes*>(_themeManager.get());
}

void PanelLobby::Start() {
    // Kept in a member because OnDestroy needs the same handler to unregister it.
    closeShopHandler_ = GlobalEventHandler([self = engine::Ref<PanelLobby>(this)](IGlobalEventData* d) {
        if (self) self->OnCloseSkipShop(d);
    });
    GlobalEvent::Regist(GlobalEventType::CLOSE_SKIN_SHOP, closeShopHandler_);
}

void PanelLobby::OnDestroy() {
    if (closeShopHandler_) GlobalEvent::Unregist(GlobalEventType::CLOSE_SKIN_SHOP, closeShopHandler_);
    closeShopHandler_ = GlobalEventHandler();
    if (coinToken_) Orbisk::Core::User::OnChangedCoinEvent().Remove(coinToken_);
    coinToken_ = 0;
}

/* SHOWING */

void PanelLobby::SetGroup(bool visible) {
    // Visibility and input change together, so a hidden lobby cannot take taps meant for what lies
    // beneath.
    if (!group) return;
    group->alpha = visible ? 1.0f : 0.0f;
    group->interactable = visible;
    group->blocksRaycasts = visible;
}

void PanelLobby::StopAnim() {
    if (coroutineAnim) StopRoutine(coroutineAnim);
    coroutineAnim = engine::RoutineHandle();
    // A step played by the stopped routine must not go on writing over the next state.
    for (auto& step : animList)
        if (step) step->Stop();
}

void PanelLobby::Show() {
    // The group must be visible before the steps run, or their motion would play at alpha 0.
    SetGroup(true);
    isShowing = true;
    StopAnim();
    engine::Ref<PanelLobby> self(this);
    coroutineAnim = StartRoutine(
        Anim::AnimList::CoroutineShow(animList, Anim::AnimListGap::Seconds(animInterval), [self] {
            // Drops the handle of a finished run, so a later StopAnim has no old routine to stop.
            if (self) self->coroutineAnim = engine::RoutineHandle();
        }));
}

void PanelLobby::Hide(bool immediate) {
    // The flag falls at once, while the group stays visible until `hideGroup` runs after the last
    // step.
    isShowing = false;
    StopAnim();
    engine::Ref<PanelLobby> self(this);
    auto hideGroup = [self] {
        if (!self) return;
        self->SetGroup(false);
        self->coroutineAnim = engine::RoutineHandle();
    };
    if (immediate) {
        Anim::AnimList::HideImmediate(animList, hideGroup);
        return;
    }
    coroutineAnim = StartRoutine(
        Anim::AnimList::CoroutineHide(animList, Anim::AnimListGap::Seconds(animInterval), hideGroup));
    // A hide refused (inactive panel) still leaves the panel hidden.
    if (!coroutineAnim) Anim::AnimList::HideImmediate(animList, hideGroup);
}

void PanelLobby::SetActiveContents(bool active, bool) {
    // All or nothing: with one reference missing, none of the five is switched.
    if (!btnTapToStartReal || !btnFrameShop || !btnPenShop || !btnGallery || !panelNextUnlock) return;
    btnTapToStartReal->gameObject()->SetActive(active);
    btnFrameShop->gameObject()->SetActive(active);
    btnPenShop->gameObject()->SetActive(active);
    btnGallery->gameObject()->SetActive(active);
    panelNextUnlock->gameObject()->SetActive(active);
}

/* PER LEVEL */

void PanelLobby::Initialize(bool) {
    UpdatePurchasable(0);
    // One subscription for the panel's life: a level start must not add another listener.
    if (!coinToken_) {
        coinToken_ =
            Orbisk::Core::User::OnChangedCoinEvent().Add([self = engine::Ref<PanelLobby>(this)](int coin) {
                if (self) self->UpdatePurchasable(coin);
            });
    }
    if (auto* daily = DailyReward()) {
        // Called for its effect on the daily button, not for its result, and before the sprites
        // are redrawn.
        daily->CompareDailyDate();
        daily->RefreshDailyButtonSprite();
    }
}

void PanelLobby::RefreshShopBadges() {
    if (purchasablePenShop) purchasablePenShop->SetActive(ETCHelper::CheckPurchasable(EShopType::PEN));
    if (purchasableFrameShop) purchasableFrameShop->SetActive(ETCHelper::CheckPurchasable(EShopType::THEME));
}

void PanelLobby::UpdatePurchasable(int) {
    // The amount is not used: each badge asks its own helper whether something can be bought.
    RefreshShopBadges();
    VisiablePurchableThemeShop();
}

void PanelLobby::VisiablePurchableThemeShop() {
    if (!purchasableThemeShop) return;
    ILobbyThemes* themes = Themes();
    // Without a theme controller the badge is switched off rather than left as it was.
    purchasableThemeShop->SetActive(themes && themes->CheckPurchaseTheme());
}

void PanelLobby::OnCloseSkipShop(IGlobalEventData*) {
    RefreshShopBadges();
}

float PanelLobby::RefreshNextUnlock(int) {
    if (!panelNextUnlock || !nextUnlockFrame || !nextUnlockFrameMask || !nextUnlockCount) return -1;
    auto [cur, total] = Helper::LevelHelper::CalculateNextUnlock();
    // A current count of -1 ends the refresh with nothing redrawn; the caller gets the same -1 as
    // for missing widgets.
    if (cur == -1) return -1;
    // 3 of 4 gives 0.75, so a frame 200 wide gets a mask 150 wide. A total of 0 counts as full,
    // which also avoids dividing by zero.
    float fill = total != 0 ? static_cast<float>(cur) / static_cast<float>(total) : 1.0f;
    // Keeps the mask inside the frame; the text below still shows the unclamped counts.
    fill = std::clamp(fill, 0.0f, 1.0f);
    nextUnlockFrameMask->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                                   fill * nextUnlockFrame->rect().width);
    nextUnlockCount->SetText(std::to_string(cur) + "/" + std::to_string(total));
    panelNextUnlock->alpha = 1;
    return fill;
}

void PanelLobby::RefreshLevelTmp(int totalPicture, int chapter, int level, const GameSettings*) {
    // Numbers levels straight through the chapters, which count from 1: with 4 pictures each,
    // chapter 3 level 2 is 2 * 4 + 2 = 10. That has two digits, so the plate becomes 87.5 wide;
    // above 999 it keeps its last size.
    const int n = (chapter - 1) * totalPicture + level;
    if (_levelPanel) {
        if (n <= 9)
            _levelPanel->SetSizeDelta({80, 29});
        else if (n <= 99)
            _levelPanel->SetSizeDelta({87.5f, 29});
        else if (n <= 999)
            _levelPanel->SetSizeDelta({92.5f, 29});
    }
    if (_level) _level->SetText(std::to_string(n));
}

void PanelLobby::VisiablePanelDaily(bool isShow) {
    ILobbyDailyReward* daily = DailyReward();
    if (!daily) return;
    if (isShow)
        daily->Show();
    else
        daily->Hide();
    // Runs after hiding as well as showing, so the cells' states are current either way.
    daily->RefreshDailyButtonState();
}

void PanelLobby::RefreshPanelDaily() {
    if (auto* daily = DailyReward()) daily->RefreshDailyButtonState();
}

void PanelLobby::PlayDontEnoughCoin() {
    if (panelAnimator) panelAnimator->SetTrigger("Don_Coin");
}

void PanelLobby::ChangeStartButton(bool isSpecialLevel) {
    if (nomalLevelStartButton) nomalLevelStartButton->gameObject()->SetActive(!isSpecialLevel);
}

}  // namespace Script
