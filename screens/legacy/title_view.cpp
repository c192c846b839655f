/*
 * Keeps the latest title view in a static reference and turns its buttons into actions. The two
 * shop buttons share one scene and differ in the `SkinShop::shop` value they write first. The back
 * key is routed through the same handler as the Close button.
 */
#include "screens/legacy/title_view.h"

#include "engine/core/reset_registry.h"
#include "engine/core/time.h"
#include "framework/profile/user.h"
#include "framework/statics/build_setting.h"
#include "screens/legacy/legacy_scenes.h"
#include "screens/legacy/skin_shop.h"

namespace Legacy {

namespace {
const engine::RegisteredReset kReset{"Legacy::TitleView", &TitleView::ResetForTests};
}  // namespace

using Orbisk::Core::User;

// A function-local static is built on first use, so it does not depend on the order in which other
// static objects are set up.
engine::Ref<TitleView>& TitleView::Singleton() {
    static engine::Ref<TitleView> view;
    return view;
}

TitleView* TitleView::singleton() {
    return Singleton().get();
}

void TitleView::SetSingleton(TitleView* view) {
    Singleton() = view;
}

void TitleView::Awake() {
    SetSingleton(this);
}

void TitleView::Start() {
    // The profile is initialised before the name input refreshes.
    User::Init();
    if (_userNameInput) _userNameInput->Refresh();
    // The option button is shown in development builds only.
    LegacyScreen::SetShown((*this)[BTN::Option], Orbisk::BuildTools::BuildSetting::IS_DEV());
}

void TitleView::Update() {
    if (LegacyScreen::BackKeyDown()) OnButtonEvent(static_cast<int>(BTN::Close));
}

void TitleView::OnButtonEvent(int buttonId) {
    UIMono::OnButtonEvent(buttonId);
    switch (static_cast<BTN>(buttonId)) {
        case BTN::Start:
            OnStart();
            break;
        case BTN::Close:
            if (_userNameInput) _userNameInput->CloseCountryView();
            LegacyScreen::SetShown((*this)[BTN::Close], false);
            break;
        case BTN::CharacterSkin:
            // Must be written before the load, because the shop reads it while it starts and would
            // otherwise show the previous choice.
            SkinShop::shop = SkinShop::ESHOP::SKIN;
            LegacyScenes::LoadScene(LegacyScenes::SKIN_SHOP, engine::LoadSceneMode::Single);
            break;
        case BTN::SwordSkin:
            SkinShop::shop = SkinShop::ESHOP::SWORD;
            LegacyScenes::LoadScene(LegacyScenes::SKIN_SHOP, engine::LoadSceneMode::Single);
            break;
        case BTN::SkinColor:
            OnSelectColor();
            break;
        default:
            break;
    }
}

void TitleView::OnStart() {
    LegacyScreen::SetShown((*this)[BTN::Start], false);
}

void TitleView::OnSelectColor() {
    LegacyScreen::AnnounceRewardedAd("colorchange");
}

engine::Routine TitleView::Co_BlinkImage() {
    // Runs until it is stopped from outside. `p` restarts for each half: at 0.25 the alpha is 0.75
    // in the first half and 0.25 in the second. The clamp keeps a long frame from pushing alpha
    // outside 0 to 1.
    for (;;) {
        for (int half = 0; half < 2; ++half) {
            float p = 0;
            while (p <= 1) {
                p += static_cast<float>(engine::Time::deltaTime());
                const float t = std::min(p, 1.0f);
                const float alpha = half == 0 ? 1 - t : t;
                if (auto* img = (*this)[IMG::Taptostart]) img->SetColor(engine::Color{1, 1, 1, alpha});
                co_yield nullptr;
            }
        }
    }
}

engine::Routine TitleView::Co_Roulette() {
    co_return;
}

}  // namespace Legacy
