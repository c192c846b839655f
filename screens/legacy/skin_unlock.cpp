/*
 * Turns the preview and its highlight and holds back the close button for a while. Start looks up
 * the row of `SKIN_ID`, which the opener must set before loading the scene, then schedules
 * ShowCloseBtn by name. Close leads back to the game scene.
 */
#include "screens/legacy/skin_unlock.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/reset_registry.h"
#include "engine/core/time.h"
#include "framework/analytics/analytics.h"
#include "framework/profile/user.h"
#include "framework/statics/data_base.h"
#include "screens/legacy/legacy_scenes.h"

namespace Legacy {

namespace {
const engine::RegisteredReset kReset{"Legacy::SkinUnlock", &SkinUnlock::ResetForTests};
}  // namespace

using Orbisk::Core::Analytics;
using Orbisk::Core::User;

void SkinUnlock::Awake() {
    // Invoke finds the method by this string, so it must be registered before Start and match the
    // name used there.
    RegisterMethod("ShowCloseBtn", [this] { ShowCloseBtn(); });
}

void SkinUnlock::Start() {
    SetInfo();
    LegacyScreen::SetShown((*this)[BTN::Close], false);
    // The button stays hidden for a random one to three seconds.
    Invoke("ShowCloseBtn", engine::Random::Range(1.0f, 3.0f));
    Analytics::EVENT_AdReward(Analytics::Ad_Action::prompt, "unlock_cool_" + std::to_string(SKIN_ID),
                              !User::IsRewardShown());
}

void SkinUnlock::Update() {
    const float turn = static_cast<float>(90.0 * engine::Time::deltaTime());
    if (auto* light = (*this)[IMG::HighLight]) light->transform()->Rotate({0, 0, -turn});
    if (_pivot) _pivot->Rotate({0, turn, 0});
}

void SkinUnlock::OnButtonEvent(int buttonId) {
    UIMono::OnButtonEvent(buttonId);
    if (static_cast<BTN>(buttonId) == BTN::Close)
        LegacyScenes::LoadScene(LegacyScenes::GAME_SCENE, engine::LoadSceneMode::Single);
}

void SkinUnlock::SetInfo() {
    _skin = Orbisk::Statics::DataBase::Get<Orbisk::Statics::Skin>(SKIN_ID);
    // Without a row `_skin` stays null and the rest of the screen still runs.
    if (!_skin) return;
    if (_skin->shop == "SKIN")
        SetInfo_Skin();
    else if (_skin->shop == "SWORD")
        SetInfo_Sword();
    else
        engine::Log::Error("[SkinUnlock.SetInfo] 지원하지 않는 상점 타입 입니다. " + _skin->shop);
}

void SkinUnlock::ShowCloseBtn() {
    LegacyScreen::SetShown((*this)[BTN::Close], true);
}

}  // namespace Legacy
