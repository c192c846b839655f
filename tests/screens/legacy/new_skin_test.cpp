// The older new-skin and skin-unlock screens: where they leave to, the gauge and the close delay.
#include <gtest/gtest.h>

#include "engine/core/prefs.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "framework/profile/user.h"
#include "legacy_fixture.h"
#include "screens/legacy/legacy_scenes.h"
#include "screens/legacy/new_skin.h"
#include "screens/legacy/skin_unlock.h"

namespace {

using Legacy::LegacyScenes;
using Legacy::LegacyScreen;
using Legacy::NewSkin;
using Legacy::SkinUnlock;
using Orbisk::Core::User;

// Builds the new-skin and skin-unlock screens by hand and checks what they store, show and load
// next. The screens take their input from statics, NewSkin::from and SkinUnlock::SKIN_ID, so a
// test sets these before the screen's first frame. Results are read from the profile, the loaded
// scenes and the recorded ad events. The looping tests share one world across rounds, so a round
// clears the loads list first and removes its scenes or screen at the end.
class NewSkinTest : public legacy_testing::LegacyTest {
  protected:
    NewSkin* MakeNewSkin() {
        auto* screen = Make<NewSkin>("NewSkin", {.img = 3, .btn = 3, .txt = 5, .rt = 1, .go = 2});
        screen->_eventSystem = engine::Object::Create("EventSystem");
        screen->_eventSystem->AddComponent<engine::EventSystem>();
        return screen;
    }
};

TEST_F(NewSkinTest, WhoOpenedItDecidesTheRewardAndWhereClaimLeads) {
    struct Case {
        NewSkin::From from;
        NewSkin::State state;
        int reward;  // 77: as authored
        bool inputOff;
        const char* loads;  // nullptr: unloads itself
    };
    // 4 is the equipped skin and 9 the equipped item set below, so the _Skin openers must show 4
    // and the _Sword openers 9. Result keeps the authored 77 and is the one opener that starts at
    // SKIN_COLLECT.
    const Case cases[] = {
        {NewSkin::From::SkinShop_Skin, NewSkin::State::CLAIM, 4, false, LegacyScenes::SKIN_SHOP},
        {NewSkin::From::SkinShop_Sword, NewSkin::State::CLAIM, 9, false, LegacyScenes::SKIN_SHOP},
        {NewSkin::From::Result, NewSkin::State::SKIN_COLLECT, 77, false, LegacyScenes::GAME_SCENE},
        {NewSkin::From::TreasureBox_Skin, NewSkin::State::CLAIM, 4, true, nullptr},
        {NewSkin::From::TreasureBox_Sword, NewSkin::State::CLAIM, 9, true, nullptr},
        {NewSkin::From::SkinUnlock_Skin, NewSkin::State::CLAIM, 4, false, LegacyScenes::GAME_SCENE},
        {NewSkin::From::SkinUnlock_Sword, NewSkin::State::CLAIM, 9, false, LegacyScenes::GAME_SCENE},
    };
    User::SetSkin(4);
    User::SetItem(9);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.from));
        loads.clear();
        // Plants 77 before the screen's first frame, so a different reward found later was written
        // by the screen itself.
        OnLoad(LegacyScenes::NEW_SKIN, [&] {
            NewSkin* screen = MakeNewSkin();
            screen->_rewardSkinID = 77;
        });
        LegacyScenes::LoadScene(LegacyScenes::NEW_SKIN, engine::LoadSceneMode::Additive);
        // Set between the load request and the Step, so the opener is in place when the screen
        // runs its first frame.
        NewSkin::from = c.from;
        Step();
        auto* screen = engine::Object::FindObjectOfType<NewSkin>();
        ASSERT_NE(screen, nullptr);
        Step();
        EXPECT_EQ(screen->_state, c.state);
        EXPECT_EQ(screen->_rewardSkinID, c.reward);
        EXPECT_EQ(screen->_eventSystem->activeSelf(), !c.inputOff);
        // Gives Claim something to save; the profile must be clean again once the press is
        // handled.
        User::SetCoin(1);
        (*screen)[NewSkin::BTN::Claim]->Press();
        Step();
        EXPECT_FALSE(User::IsDirty());
        // Has force just for the rows without a target scene, where Claim must have unloaded the
        // screen itself.
        EXPECT_FALSE(Loaded(LegacyScenes::NEW_SKIN) && !c.loads);
        if (c.loads) {
            EXPECT_EQ(loads.back(), c.loads);
        }
        LegacyScenes::UnloadAll();
        Step();
    }
}

TEST_F(NewSkinTest, BackKeyClaimsAndUnlockDoesNothing) {
    NewSkin::from = NewSkin::From::Result;
    NewSkin* screen = MakeNewSkin();
    Step();
    screen->OnButtonEvent(static_cast<int>(NewSkin::BTN::Unlock));
    Step();
    EXPECT_TRUE(loads.empty());
    engine::Input::Queue(engine::InputEvent::KeyDown(engine::KeyCode::Escape));
    // Two frames leave room for the key to be read and for the load it causes to be carried out.
    Step(2);
    EXPECT_EQ(loads, (std::vector<std::string>{LegacyScenes::GAME_SCENE}));
}

// The gauge counts up to at most 100 %, but the stored count grows by the whole increase; at 100 %
// a later skin hands over to the unlock screen and flips "NS_SHOP_TYPE".
TEST_F(NewSkinTest, GaugeStopsAtOneHundredAndHandsOverToTheUnlockScreen) {
    struct Case {
        int before, increase;
        bool first;
        const char* percent;
        bool next, unlock;
    };
    // The text shows min(before + increase, 100): 10 + 30 gives 40%, while 90 + 50 shows 100% and
    // stores 140. The last row reaches 100% too, but as the first skin it neither hands over nor
    // shows Next and moves to CLAIM instead.
    const Case cases[] = {
        {10, 30, false, "40%", true, false},
        {90, 50, false, "100%", false, true},
        {0, 250, false, "100%", false, true},
        {60, 40, true, "100%", false, false},
    };
    int id = 30;
    int flips = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before * 1000 + c.increase);
        // IncreaseSkinCnt adds to what is stored, so a new id keeps the count of the round before
        // out of this one.
        ++id;
        loads.clear();
        NewSkin::from = NewSkin::From::Result;
        NewSkin* screen = MakeNewSkin();
        screen->_rewardSkinID = id;
        screen->_skinIncreaseValue = c.increase;
        screen->_isFirstSkin = c.first;
        // Hidden beforehand, so finding Next shown later is the routine's doing.
        LegacyScreen::SetShown((*screen)[NewSkin::BTN::Next], false);
        User::IncreaseSkinCnt(id, c.before);
        Step();
        screen->StartRoutine(screen->Co_Progress());
        // Read before another frame runs: the whole increase is stored as the routine starts, not
        // when the gauge has filled.
        EXPECT_EQ(User::GetSkinCnt(id), c.before + c.increase);
        // After 30 frames, half a second, the gauge must still be counting; after 70 in all it
        // must have finished.
        Step(30);
        const std::string midway = (*screen)[NewSkin::TXT::Prgress]->text();
        EXPECT_NE(midway, c.percent);
        Step(40);
        EXPECT_EQ((*screen)[NewSkin::TXT::Prgress]->text(), c.percent);
        EXPECT_FLOAT_EQ((*screen)[NewSkin::IMG::GaugeOn]->fillAmount(),
                        std::min(c.before + c.increase, 100) / 100.0f);
        EXPECT_EQ(LegacyScreen::IsShown((*screen)[NewSkin::BTN::Next]), c.next);
        EXPECT_EQ(!loads.empty() && loads.back() == LegacyScenes::SKIN_UNLOCK, c.unlock);
        if (c.unlock) {
            EXPECT_EQ(SkinUnlock::SKIN_ID, id);
            ++flips;
        }
        if (c.first) {
            EXPECT_EQ(screen->_state, NewSkin::State::CLAIM);
        }
        // The value toggles with each hand-over: 0 after the first row, 1 after the second, 0
        // after the third and still 0 after the last.
        EXPECT_EQ(engine::Prefs::GetInt("NS_SHOP_TYPE", 0), flips % 2);
        EXPECT_FALSE(User::IsDirty());
        LegacyScenes::UnloadAll();
        engine::Object::Destroy(screen->gameObject());
        Step();
    }
}

TEST_F(NewSkinTest, UnlockScreenShowsCloseAfterOneToThreeSeconds) {
    SetSkins({{12, "SWORD", "COOL"}, {13, "PEN", "SKIN"}});
    // 12 has a usable row, 13 has a row with the unsupported shop PEN, and 14 has no row, so _skin
    // stays null for it.
    for (int id : {12, 13, 14}) {
        SCOPED_TRACE(id);
        loads.clear();
        SkinUnlock::SKIN_ID = id;
        auto* screen = Make<SkinUnlock>("SkinUnlock", {.img = 1, .btn = 2, .txt = 3});
        Step();
        EXPECT_EQ(screen->_skin != nullptr, id != 14);
        // Nothing here empties the log, so the message written for 13 is still found in the round
        // for 14.
        EXPECT_EQ(log->Contains("[SkinUnlock.SetInfo] 지원하지 않는 상점 타입 입니다. PEN"), id >= 13);
        EXPECT_FALSE(LegacyScreen::IsShown((*screen)[SkinUnlock::BTN::Close]));
        // The delay may fall anywhere from one to three seconds, so both ends are probed: about
        // 0.97 s after the start Close is still hidden, and about 3.07 s after it Close must be
        // there.
        StepSeconds(0.95);
        EXPECT_FALSE(LegacyScreen::IsShown((*screen)[SkinUnlock::BTN::Close]));
        StepSeconds(2.1);
        EXPECT_TRUE(LegacyScreen::IsShown((*screen)[SkinUnlock::BTN::Close]));
        screen->OnButtonEvent(static_cast<int>(SkinUnlock::BTN::Ads));
        Step();
        EXPECT_TRUE(loads.empty());
        (*screen)[SkinUnlock::BTN::Close]->Press();
        Step();
        EXPECT_EQ(loads, (std::vector<std::string>{LegacyScenes::GAME_SCENE}));
        LegacyScenes::UnloadAll();
        engine::Object::Destroy(screen->gameObject());
        Step();
    }
    // One prompt per screen, even for the unsupported and the missing skin.
    EXPECT_EQ(AdPlacements("prompt"),
              (std::vector<std::string>{"unlock_cool_12", "unlock_cool_13", "unlock_cool_14"}));
}

}  // namespace
