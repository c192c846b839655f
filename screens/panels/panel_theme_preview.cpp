/*
 * Shows and hides the panel by switching its UI group and running its animation steps in a
 * coroutine. Show and Hide first call StopAnim, so that one run at most is in progress, and
 * _coroutineAnim holds its handle until the end callback clears it. Those callbacks hold the panel
 * by Ref and test it, because the panel can be gone when they run. The other methods write the
 * price, lock, advert and purchase widgets and skip a widget that is not set.
 */
#include "screens/panels/panel_theme_preview.h"

#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "gameplay/anim/anim_list.h"
#include "gameplay/progress/etc_helper.h"

namespace Script {

// The three settings change together: alpha 0 alone would leave an unseen panel that still catches
// taps. IsShowing reads the alpha set here.
void PanelThemePreview::SetGroup(bool visible) {
    if (!_group) return;
    _group->alpha = visible ? 1.0f : 0.0f;
    _group->interactable = visible;
    _group->blocksRaycasts = visible;
}

void PanelThemePreview::StopAnim() {
    // The routine stops before the steps, so that it cannot start another step after the loop has
    // stopped them.
    if (_coroutineAnim) StopRoutine(_coroutineAnim);
    _coroutineAnim = engine::RoutineHandle();
    for (auto& step : _animList)
        if (step) step->Stop();
}

void PanelThemePreview::Show(bool soldOut) {
    SetGroup(true);
    StopAnim();
    // A copy, so that dropping the last step leaves _animList whole: with three steps, a sold-out
    // show plays two and a later Hide still handles three.
    Anim::AnimList::Steps steps = _animList;
    if (soldOut && !steps.empty()) steps.pop_back();
    engine::Ref<PanelThemePreview> self(this);
    _coroutineAnim =
        StartRoutine(Anim::AnimList::CoroutineShow(steps, Anim::AnimListGap::OneFrame(), [self, soldOut] {
            if (!self) return;
            self->_coroutineAnim = engine::RoutineHandle();
            if (soldOut) self->HidePurchaseButton();
        }));
}

void PanelThemePreview::Hide(bool immediate) {
    StopAnim();
    engine::Ref<PanelThemePreview> self(this);
    auto hideGroup = [self] {
        if (!self) return;
        self->SetGroup(false);
        self->_coroutineAnim = engine::RoutineHandle();
    };
    if (immediate) {
        Anim::AnimList::HideImmediate(_animList, hideGroup);
        return;
    }
    _coroutineAnim =
        StartRoutine(Anim::AnimList::CoroutineHide(_animList, Anim::AnimListGap::OneFrame(), hideGroup));
    // An empty handle means that no routine is left to end the hide, so the panel is hidden at
    // once.
    if (!_coroutineAnim) Anim::AnimList::HideImmediate(_animList, hideGroup);
}

void PanelThemePreview::RefreshThemeCost(int cost) {
    if (_costTmp) _costTmp->SetText(std::to_string(cost));
}

// The lock and the arrow are opposites: true shows the lock and hides the arrow.
void PanelThemePreview::VisiableThemePurchaseLockImage(bool isVisiable) {
    if (_lockImage) _lockImage->gameObject()->SetActive(isVisiable);
    if (_purchaseArrow) _purchaseArrow->gameObject()->SetActive(!isVisiable);
}

void PanelThemePreview::VisialbeAdsPopUp(bool isVisiable) {
    if (_popUpAds) _popUpAds->gameObject()->SetActive(isVisiable);
    if (_adsCoinCost) _adsCoinCost->SetText(std::to_string(Helper::ETCHelper::ThemeAdsCoin));
}

void PanelThemePreview::ShowPurchaseButton() {
    if (_purchaseBtn) _purchaseBtn->gameObject()->SetActive(true);
}

void PanelThemePreview::HidePurchaseButton() {
    if (_purchaseBtn) _purchaseBtn->gameObject()->SetActive(false);
}

void PanelThemePreview::RefreshPuchaseButton(int cost, bool isCost, bool isVisiable) {
    RefreshThemeCost(cost);
    VisiableThemePurchaseLockImage(isCost);
    if (_purchaseBtn) _purchaseBtn->gameObject()->SetActive(isVisiable);
}

void PanelThemePreview::Update() {
    if (!_coinLight) return;
    engine::Transform* t = _coinLight->transform();
    const float angle = static_cast<float>(10.0 * engine::Time::deltaTime());
    // The turn is multiplied onto the present rotation, so it adds up over frames; a frame of 0.02
    // s adds 0.2 degrees.
    t->SetLocalRotation(t->localRotation() * engine::Quaternion::Euler(0, 0, angle));
}

}  // namespace Script
