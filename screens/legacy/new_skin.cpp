/*
 * Runs the new-skin screen, whose behaviour hangs on the static `from` that the opener sets before
 * loading it. Start picks the state and the skin from it, and OnButtonEvent picks the exit from
 * it. Co_Progress is the collecting path: it stores the new count, animates the gauge, then
 * branches on whether 100 was reached.
 */
#include "screens/legacy/new_skin.h"

#include <algorithm>
#include <string>

#include "engine/core/prefs.h"
#include "engine/core/reset_registry.h"
#include "engine/core/time.h"
#include "framework/profile/user.h"
#include "framework/statics/data_base.h"
#include "framework/statics/skin.h"
#include "screens/legacy/legacy_scenes.h"
#include "screens/legacy/skin_unlock.h"

namespace Legacy {

namespace {
const engine::RegisteredReset kReset{"Legacy::NewSkin", &NewSkin::ResetForTests};
}  // namespace

using Orbisk::Core::User;

namespace {

std::string Percent(int value) {
    return std::to_string(value) + "%";
}

}  // namespace

void NewSkin::Start() {
    switch (from) {
        case From::SkinShop_Skin:
        case From::TreasureBox_Skin:
        case From::SkinUnlock_Skin:
            _state = State::CLAIM;
            _rewardSkinID = User::Skin();
            break;
        case From::SkinShop_Sword:
        case From::TreasureBox_Sword:
        case From::SkinUnlock_Sword:
            _state = State::CLAIM;
            _rewardSkinID = User::Item();
            break;
        // The reward id is left at its authored value here, unlike the claim cases, which take the
        // player's current skin or item.
        case From::Result:
            _state = State::SKIN_COLLECT;
            break;
    }
    // Over the treasure box this scene is added to one already loaded, so its own event system is
    // switched off.
    if ((from == From::TreasureBox_Skin || from == From::TreasureBox_Sword) && _eventSystem)
        _eventSystem->SetActive(false);
}

void NewSkin::Update() {
    // 90 degrees a second whatever the frame rate: a frame of 0.1 s turns 9 degrees.
    const float turn = static_cast<float>(90.0 * engine::Time::deltaTime());
    if (auto* light = (*this)[RT::HighLight]) light->Rotate({0, 0, -turn});
    if (_pivot) _pivot->Rotate({0, turn, 0});
    // The back key takes the claim path without checking that the button is visible.
    if (LegacyScreen::BackKeyDown()) OnButtonEvent(static_cast<int>(BTN::Claim));
}

void NewSkin::OnButtonEvent(int buttonId) {
    UIMono::OnButtonEvent(buttonId);
    const BTN button = static_cast<BTN>(buttonId);
    // Other buttons, Unlock included, get no more than the base handling, and nothing is saved for
    // them.
    if (button != BTN::Next && button != BTN::Claim) return;
    User::Save();
    switch (from) {
        case From::Result:
        case From::SkinUnlock_Skin:
        case From::SkinUnlock_Sword:
            LegacyScenes::LoadScene(LegacyScenes::GAME_SCENE, engine::LoadSceneMode::Single);
            break;
        case From::TreasureBox_Skin:
        case From::TreasureBox_Sword:
            // The treasure box is still loaded underneath, so removing this scene is enough to
            // return to it.
            LegacyScenes::UnloadScene(LegacyScenes::NEW_SKIN);
            break;
        case From::SkinShop_Skin:
        case From::SkinShop_Sword:
            LegacyScenes::LoadScene(LegacyScenes::SKIN_SHOP, engine::LoadSceneMode::Single);
            break;
    }
}

void NewSkin::SetRewardInfo() {
    const auto* row = Orbisk::Statics::DataBase::Get<Orbisk::Statics::Skin>(_rewardSkinID);
    if (!row) return;
    // Both kinds once had their own reward picture; neither is drawn now.
    const bool known = row->shop == "SKIN" || row->shop == "SWORD";
    (void)known;
}

engine::Routine NewSkin::Co_Progress() {
    const int s = User::GetSkinCnt(_rewardSkinID);
    // The shown target stops at 100: from 90 with an increase of 25 it is 100, while the call
    // below passes the full 25 to User.
    const int e = std::min(s + _skinIncreaseValue, 100);
    // Stored before the first yield, so the count does not depend on the animation finishing. The
    // start value must therefore be read earlier.
    User::IncreaseSkinCnt(_rewardSkinID, _skinIncreaseValue);
    float p = 0;
    while (p <= 1) {
        p += static_cast<float>(engine::Time::deltaTime());
        // The sum can push p past 1, hence the clamp. From 40 to 60, p = 0.5 gives 50: label
        // "50%", gauge 0.5, dim 0.5.
        const float v = s + (e - s) * std::clamp(p, 0.0f, 1.0f);
        if (auto* label = (*this)[TXT::Prgress]) label->SetText(Percent(static_cast<int>(v)));
        if (auto* on = (*this)[IMG::GaugeOn]) on->SetFillAmount(v / 100);
        if (auto* dim = (*this)[IMG::Dim]) dim->SetFillAmount(1 - v / 100);
        co_yield nullptr;
    }
    if (auto* label = (*this)[TXT::Prgress]) label->SetText(Percent(e));
    if (auto* on = (*this)[IMG::GaugeOn]) on->SetFillAmount(e / 100.0f);
    if (e < 100) {
        LegacyScreen::SetShown((*this)[BTN::Next], true);
    } else if (_isFirstSkin) {
        _state = State::CLAIM;
        SetInfo();
    } else {
        // Set before the load, as the static is what carries the skin to the next scene.
        SkinUnlock::SKIN_ID = _rewardSkinID;
        LegacyScenes::LoadScene(LegacyScenes::SKIN_UNLOCK, engine::LoadSceneMode::Single);
        // Flips the stored value between 0 and 1; a missing entry counts as 0 and becomes 1. No
        // yield follows the load request, so this and the save still run in the same step.
        engine::Prefs::SetInt("NS_SHOP_TYPE", engine::Prefs::GetInt("NS_SHOP_TYPE", 0) == 0 ? 1 : 0);
    }
    User::Save();
}

}  // namespace Legacy
