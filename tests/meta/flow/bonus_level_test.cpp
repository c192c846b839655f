// The bonus level: three plays (free, then behind a rewarded ad), the rotation through the bonus
// chapter, the 24-hour cool-down shown on the widget (into the new year, and a start that cannot
// be formed), and the short result that pays 300 coins and goes back to the gallery.
#include <gtest/gtest.h>

#include "engine/core/date_time.h"
#include "flow_fixture.h"
#include "framework/profile/user.h"
#include "gameplay/progress/etc_helper.h"
#include "screens/panels/bonus_level.h"
#include "screens/widgets/toast.h"

namespace flow_test {
namespace {

using engine::DateTime;
using Script::Helper::ETCHelper;

// Runs the bonus level against a hand-built widget and a clock the tests set. SetUp makes one
// chapter of two regular levels and a separate bonus chapter of four, then connects the widget,
// the finish button and the result panel to the director. Tests tap through TapPlay(), answer the
// ad where one opens, and read the outcome from the director, the widget and ETCHelper.
class BonusLevelTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        MakeSettings(1, 2);
        // Filled in before Build(), which hands the settings to the manager and the director and
        // then activates them.
        settings->bonusLevel = std::make_shared<Script::ChapterSettings>();
        settings->bonusLevel->levelList.emplace();
        for (int l = 1; l <= 4; ++l) {
            auto level = std::make_shared<Script::LevelSettings>();
            // Keys 1000001 to 1000004, far from the regular levels' 101 and 102.
            level->key = 1000000 + l;
            settings->bonusLevel->levelList->push_back(level);
        }
        Build();
        engine::Object* o = engine::Object::Create("BonusLevel");
        widget = o->AddComponent<BonusLevel>();
        widget->btnBonusGame = engine::Object::Create("Play", o->transform())->AddComponent<engine::Button>();
        widget->timer = engine::Object::Create("Timer", o->transform())->AddComponent<engine::Text>();
        widget->title = engine::Object::Create("Title", o->transform())->AddComponent<engine::Text>();
        widget->onGo = engine::Object::Create("On", o->transform());
        widget->offGo = engine::Object::Create("Off", o->transform());
        // Has to come after Build(), which creates the director.
        director->bonusLevel = widget;
        director->bonusFinishButton = engine::Object::Create("Finish")->AddComponent<engine::Button>();
        director->panelBonusLevel = engine::Object::Create("PanelBonusLevel");
        // The fixed start time that later expectations rest on: free-play day 10 and a cool-down
        // start of 6, 10, 12, 0, 0.
        SetNow(DateTime::FromCivil(2026, 6, 10, 12, 0, 0));
    }
    // The source captures the fixture and reads `now` at each call, so it must not be asked for
    // the time once the fixture is gone.
    void SetNow(DateTime t) {
        now = t;
        DateTime::SetNowSource([this] { return now; });
    }
    // A tap on the widget's play button while the gallery is shown.
    void TapPlay() {
        // Set again for every tap, because an accepted play leaves the director in ToLobby.
        director->currentState = AppState::Gallery;
        director->OnClickBonusLevel();
    }
    // Both objects must agree; a widget with both shown or both hidden counts as not available.
    bool Available() const { return widget->onGo->activeSelf() && !widget->offGo->activeSelf(); }

    BonusLevel* widget = nullptr;
    DateTime now;
};

// The play count goes from 1 to 3 with the target level following it, and the third play starts
// the cool-down.
TEST_F(BonusLevelTest, ThreePlaysAFreeOneThenTwoByAdThenTheCountdown) {
    TapPlay();
    EXPECT_TRUE(ads->rewardedPlacements.empty());
    EXPECT_EQ(director->currentState, AppState::ToLobby);
    EXPECT_EQ(director->targetChapter, 10001);
    EXPECT_EQ(director->targetLevel, 1);
    EXPECT_TRUE(director->isPass);
    // The free play is counted without an ad, and its day of the month is kept.
    EXPECT_EQ(ETCHelper::ReturnBonusLevelPlayCount(), 1);
    EXPECT_EQ(ETCHelper::FreeBonusLevelDay, 10);

    // Plays 2 and 3 open an ad first. The button stays locked between the tap and the answer, so a
    // second tap cannot ask for another ad.
    for (int play = 2; play <= 3; ++play) {
        SCOPED_TRACE(play);
        TapPlay();
        ASSERT_EQ(ads->rewardedPlacements.back(), "bonus_enter");
        EXPECT_FALSE(widget->btnBonusGame->interactable());
        AnswerAd(Code::REWARED);
        EXPECT_EQ(director->targetLevel, play);
        EXPECT_EQ(ETCHelper::ReturnBonusLevelPlayCount(), play);
    }
    EXPECT_TRUE(widget->enbledTimer);
    // Month, day, hour, minute and second of the third play. No year is stored, which is why the
    // new year and 29 February need cases of their own below.
    EXPECT_EQ(ETCHelper::BonusLevelCoolTime, (std::vector<int>{6, 10, 12, 0, 0}));
    // The widget refreshes in a frame; the clock has not moved since the third play, so the full
    // day is left.
    Step();
    EXPECT_FALSE(Available());
    EXPECT_EQ(widget->timer->text(), "24:00:00");

    // The number of ads is compared, not the last placement, which would read "bonus_enter"
    // whether or not the fourth tap opened an ad.
    const size_t adsBefore = ads->rewardedPlacements.size();
    TapPlay();
    EXPECT_EQ(Script::Toast::reservedMessage(), "TOAST_NO_BONUS_LEVEL");
    EXPECT_EQ(ads->rewardedPlacements.size(), adsBefore);
    EXPECT_EQ(director->currentState, AppState::Gallery);
}

// Leaving the gallery for the bonus level stops its paging, as leaving by a photo does: a page
// turned on the way out would bring the gallery's overlay back over the level.
TEST_F(BonusLevelTest, ChoosingTheBonusLevelStopsTheGalleryTakingTouches) {
    ASSERT_NE(gallery, nullptr);
    // Play 1 is the free one and play 2 goes through the ad, so both ways into the level are
    // covered.
    for (int play = 1; play <= 2; ++play) {
        SCOPED_TRACE(play);
        // Play 1 leaves this false; without the reset, play 2 would pass its last check without
        // doing anything.
        gallery->interactable = true;
        TapPlay();
        if (play == 2) {
            EXPECT_TRUE(gallery->interactable);  // not before the entry ad is watched
            AnswerAd(Code::REWARED);
        }
        EXPECT_EQ(director->currentState, AppState::ToLobby);
        EXPECT_FALSE(gallery->interactable);
    }
}

// After the cancelled ad the count must still be 1, from the free play, so the same ad play can be
// tried again.
TEST_F(BonusLevelTest, ARefusedEntryAdChangesNothingAndFreesTheButton) {
    TapPlay();  // the free play
    TapPlay();
    AnswerAd(Code::CANCEL);
    EXPECT_TRUE(widget->btnBonusGame->interactable());
    EXPECT_EQ(ETCHelper::ReturnBonusLevelPlayCount(), 1);
    EXPECT_EQ(ETCHelper::ReturnUserPlayingBonusLevel(), 1);
    EXPECT_EQ(director->currentState, AppState::Gallery);
}

// Five plays over four levels: the fifth wraps round to level 1. The fourth comes after a refresh
// and still gets level 4, so refreshing the play count must not restart the rotation.
TEST_F(BonusLevelTest, TheRotationGoesRoundTheBonusChapter) {
    std::vector<int> levels;
    for (int i = 0; i < 5; ++i) {
        if (!ETCHelper::PossibledBonusPlay())
            ETCHelper::RefreshBounsLevelPlayCount();  // the cool-down ran out
        // Worked out before the tap, because the tap itself can change the play count. Answering
        // an ad is right only when one was opened.
        const bool byAd = ETCHelper::ReturnBonusLevelPlayCount() != 0 || ETCHelper::IsFreeBonusLevelPlay;
        TapPlay();
        if (byAd) AnswerAd(Code::REWARED);
        levels.push_back(director->targetLevel);
    }
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4, 1}));
}

// The limit is strict: with a start at 12:00:00, the next day's 12:00:00 is still too early and
// 12:00:01 is enough.
TEST_F(BonusLevelTest, TheCooldownEndsOneSecondAfterADay) {
    struct Case {
        const char* what;
        // `third` is when the cool-down starts, `at` the moment the widget is looked at.
        DateTime third;
        DateTime at;
        bool available;
    } cases[] = {
        {"exactly a day later", DateTime::FromCivil(2026, 6, 10, 12, 0, 0),
         DateTime::FromCivil(2026, 6, 11, 12, 0, 0), false},
        {"a day and a second later", DateTime::FromCivil(2026, 6, 10, 12, 0, 0),
         DateTime::FromCivil(2026, 6, 11, 12, 0, 1), true},
        {"into the new year, still running", DateTime::FromCivil(2026, 12, 31, 23, 30, 0),
         DateTime::FromCivil(2027, 1, 1, 23, 0, 0), false},
        {"into the new year, run out", DateTime::FromCivil(2026, 12, 31, 23, 30, 0),
         DateTime::FromCivil(2027, 1, 1, 23, 30, 1), true},
        {"29 February outside a leap year", DateTime::FromCivil(2028, 2, 29, 10, 0, 0),
         DateTime::FromCivil(2029, 2, 28, 11, 0, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The year of `third` is dropped here. A start of 31 December 23:30 seen on 1 January
        // 23:00 has to be taken as last year's, 23 and a half hours ago. 29 February cannot be
        // formed in 2029, and the bonus level must then be open rather than locked.
        ETCHelper::InitBonusLevelCoolTime(c.third.Month(), c.third.Day(), c.third.Hour(), c.third.Minute(),
                                          c.third.Second());
        // Three counted plays use up the allowance, so the answer depends on the cool-down alone.
        for (int i = 0; i < 3; ++i) ETCHelper::UpdateBonusLevelPlayCount();
        SetNow(c.at);
        Step();
        Step();
        EXPECT_EQ(Available(), c.available);
        EXPECT_EQ(ETCHelper::PossibledBonusPlay(), c.available);
        // Puts the count back so that the next case starts with its own three plays.
        ETCHelper::RefreshBounsLevelPlayCount();
    }
    // Thirty minutes into the cool-down the widget counts down from 24 hours.
    ETCHelper::InitBonusLevelCoolTime(6, 10, 12, 0, 0);
    for (int i = 0; i < 3; ++i) ETCHelper::UpdateBonusLevelPlayCount();
    // 30 minutes 5 seconds have passed since 12:00:00, and 24:00:00 less 00:30:05 is 23:29:55.
    SetNow(DateTime::FromCivil(2026, 6, 10, 12, 30, 5));
    Step();
    EXPECT_EQ(widget->timer->text(), "23:29:55");
}

TEST_F(BonusLevelTest, TheBonusResultPaysExactly300CoinsAndGoesBackToTheGallery) {
    // A balance other than zero shows that the reward is added, 7 + 300 = 307, and does not
    // replace the coins.
    Orbisk::Core::User::SetCoin(7);
    // The state an accepted play leaves behind, set by hand because this test starts the round
    // without a tap.
    director->targetChapter = 10001;
    director->targetLevel = 2;
    director->isPass = true;
    // Switched off first, so that the button being usable at the end is the round's doing.
    widget->OnOffButton(false);
    auto round = director->StartRoutine(director->CoroutineBonusRound());
    ASSERT_TRUE(StepUntil([&] { return director->bonusFinishButton->gameObject()->activeSelf(); }, 300));
    EXPECT_EQ(director->currentState, AppState::Result);
    EXPECT_TRUE(director->panelBonusLevel->activeSelf());
    Step(120);
    EXPECT_TRUE(round.IsRunning());  // waits for the finish button
    // The press changes the state and hides the button and panel at once, with no frame in
    // between; the coins are checked only after the routine has ended.
    director->OnClickBonusFinish();
    EXPECT_EQ(director->currentState, AppState::GameFinish);
    EXPECT_FALSE(director->bonusFinishButton->gameObject()->activeSelf());
    EXPECT_FALSE(director->panelBonusLevel->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return !round.IsRunning(); }, 400));
    EXPECT_EQ(Orbisk::Core::User::Coin(), 307);
    EXPECT_FALSE(Orbisk::Core::User::IsDirty());
    EXPECT_FALSE(director->isPass);
    // No regular level has been cleared here, so the target falls back to the very first one.
    EXPECT_EQ(director->targetChapter, 1);
    EXPECT_EQ(director->targetLevel, 1);
    EXPECT_TRUE(widget->btnBonusGame->interactable());
    EXPECT_EQ(CountEvent("earn_virtual_currency"), 1);
}

}  // namespace
}  // namespace flow_test
