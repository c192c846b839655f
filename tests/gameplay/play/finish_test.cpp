// Undo (free once a day, then for a rewarded ad), the finish choice after the last edge, the finish
// tap with its records, the magic pen mid-drawing and at the finish, and the guided first level.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "framework/ads/ad_codes.h"
#include "framework/profile/user.h"
#include "framework/statics/build_setting.h"
#include "gameplay/level/level_datas.h"
#include "gameplay/progress/etc_helper.h"
#include "gameplay/progress/level_helper.h"
#include "play_fixture.h"

namespace play_test {
namespace {

using Code = Orbisk::Ads::Code;
using Orbisk::Core::User;
using Script::Helper::ETCHelper;
using Script::Helper::LevelHelper;

// Three edges of 1 from x = -1.5, after a pre-drawn half unit.
MapSetup ThreeEdges() {
    MapSetup m;
    m.curves = {{{-2, 0, 0}, {-1.5f, 0, 0}, {-0.5f, 0, 0}, {0.5f, 0, 0}, {1.5f, 0, 0}}};
    m.edges = {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 5}};
    m.preDrawingCount = 1;
    return m;
}

class FinishTest : public UnguidedPlayTest {
  protected:
    void Play(int chapter, int level, const LevelSetup& setup) {
        AddLevel(chapter, level, setup);
        if (!gm) BuildRig();
        ASSERT_TRUE(Start(chapter, level));
        ToDrawing();
    }
    bool Shown(engine::Component* c) const { return c->gameObject()->activeSelf(); }
    // The brush layer at a world point of the fixture's space (10 pixels a unit).
    engine::Color32 Picture(float x, float y) const {
        return gm->drawingSpace->brushFinalTexture->GetPixel32(static_cast<int>((x + 5) * 10),
                                                               static_cast<int>((5 - y) * 10));
    }
    static bool Clear(engine::Color32 c) { return c.a == 0; }
    // Plays a one-edge level perfectly and taps to finish; the state is Finish after.
    void FinishPerfectly(int chapter, int level) {
        LevelSetup setup;
        setup.map = StraightMap(1);
        Play(chapter, level, setup);
        Hold(32);
        ASSERT_TRUE(Shown(gm->btnTapToFinish));
        gm->btnTapToFinish->Press();
        ASSERT_TRUE(StepUntilState(State::Finish, 400));
    }
};

TEST_F(FinishTest, UndoIsFreeOnceADayThenTakesARewardedAd) {
    LevelSetup setup;
    setup.map = ThreeEdges();
    Play(2, 1, setup);
    Hold(8);  // a quarter of the first edge
    ASSERT_TRUE(Shown(gm->btnUndo));
    EXPECT_FALSE(gm->undoAd->activeSelf());  // the free undo of the day is there
    EXPECT_FALSE(Clear(Picture(-1.4f, 0)));
    gm->btnUndo->Press();
    EXPECT_FALSE(ETCHelper::IsAvailableFreeUndo());
    ASSERT_TRUE(WaitForFinger());
    EXPECT_EQ(gm->targetEdgeIndex, 0);  // the same edge again, on a clean picture
    EXPECT_TRUE(Clear(Picture(-1.4f, 0)));
    EXPECT_FALSE(Clear(Picture(-1.9f, 0)));  // the pre-drawn edge stays

    Hold(8);
    ASSERT_TRUE(Shown(gm->btnUndo));
    EXPECT_TRUE(gm->undoAd->activeSelf());  // now it costs an ad
    struct Case {
        AdOutcome outcome;
        bool undone;
    } cases[] = {{AdOutcome::Refused, false}, {AdOutcome::Failed, false}, {AdOutcome::Watched, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        SetAdOutcome(c.outcome);
        const size_t toastsBefore = toasts.size();
        gm->btnUndo->Press();
        FinishAd();
        EXPECT_EQ(toasts.size(), toastsBefore + (c.undone ? 0 : 1));
        EXPECT_EQ(Shown(gm->btnUndo), !c.undone);
        EXPECT_EQ(Clear(Picture(-1.4f, 0)), c.undone);
        EXPECT_EQ(gm->currentState, State::Drawing);
    }
    // Closed early: no reward; a show that fails: a failure code. Each is handed to the toast.
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(toasts[0], static_cast<int>(Code::SUCCESS));
    EXPECT_NE(toasts[1], static_cast<int>(Code::REWARED));
    EXPECT_NE(toasts[1], static_cast<int>(Code::SUCCESS));
    EXPECT_TRUE(User::IsRewardShown());
    // The next day of the year it is free again.
    clock = clock.AddDays(1);
    EXPECT_TRUE(ETCHelper::IsAvailableFreeUndo());
}

TEST_F(FinishTest, OnTheGuidedFirstLevelAnUndoIsFreeAndKeepsTheDaysUndo) {
    Script::GameManager::FIRST_DRAWING_GUIDE = true;
    LevelSetup setup;
    setup.map = ThreeEdges();
    setup.autoPenSelect = false;
    Play(1, 1, setup);
    EXPECT_EQ(guide->statuses, std::vector<int>{0});  // hold to draw
    Hold(40);  // past the end of the guided edge: the pen waits there for the release
    ASSERT_GE(guide->statuses.size(), 2u);
    EXPECT_EQ(guide->statuses[1], 1);
    EXPECT_EQ(gm->perfectCount, 1);
    ASSERT_TRUE(WaitForFinger());
    Hold(8);
    ASSERT_TRUE(StepUntil([&] { return guide->statuses.back() == 2; }, 10));  // tap undo
    EXPECT_FALSE(gm->undoAd->activeSelf());
    gm->btnUndo->Press();
    ASSERT_TRUE(WaitForFinger());
    EXPECT_TRUE(ETCHelper::IsAvailableFreeUndo());
    EXPECT_FALSE(Script::GameManager::FIRST_DRAWING_GUIDE);
    EXPECT_FALSE(guide->shown);
}

TEST_F(FinishTest, TheLastEdgeOffersTheFinishByItsResultAndTheLevel) {
    struct Case {
        const char* name;
        int chapter, level, frames;
        bool magicUsed;
        bool tapToFinish, finishMagic, undoStays;
    } cases[] = {
        {"perfect with three stars", 2, 1, 32, false, true, false, false},
        {"not perfect on the first level", 1, 1, 8, false, true, false, true},
        {"not perfect elsewhere", 2, 2, 8, false, false, true, false},
        {"not perfect after the magic pen", 2, 3, 8, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        LevelSetup setup;
        setup.map = StraightMap(1);
        Play(c.chapter, c.level, setup);
        const int shows = finishMagic->shows;
        gm->usedMagicPen = c.magicUsed;
        Hold(c.frames);
        EXPECT_EQ(Shown(gm->btnTapToFinish), c.tapToFinish);
        EXPECT_EQ(events == std::vector<EventType>{EventType::FinishDrawing_LastPerfect}, c.tapToFinish);
        EXPECT_EQ(finishMagic->shows - shows, c.finishMagic ? 1 : 0);
        EXPECT_EQ(Shown(gm->panelFinishMagic), c.finishMagic);
        EXPECT_EQ(Shown(gm->btnUndo), c.undoStays);
    }
    EXPECT_TRUE(log->Contains("StarCount 2 = 0"));
}

TEST_F(FinishTest, EveryGuidedFirstLevelCanBeFinished) {
    struct Case {
        const char* name;
        MapSetup map;
        std::vector<int> strokes;  // frames per stroke; the last is not perfect
    } cases[] = {
        {"a single player edge", StraightMap(1), {8}},
        {"the last edge after the undo hint", ThreeEdges(), {32, 32, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Script::GameManager::FIRST_DRAWING_GUIDE = true;
        events.clear();
        LevelSetup setup;
        setup.map = c.map;
        setup.autoPenSelect = false;
        Play(1, 1, setup);
        for (int frames : c.strokes) Hold(frames);
        if (c.strokes.size() > 1) {
            ASSERT_TRUE(StepUntil([&] { return guide->statuses.back() == 2; }, 10));
            Tap({20, 150});  // the player touches instead of undoing
        }
        ASSERT_TRUE(StepUntil([&] { return Shown(gm->btnTapToFinish); }, 10));
        EXPECT_EQ(events, std::vector<EventType>{EventType::FinishDrawing_LastPerfect});
        gm->btnTapToFinish->Press();
        ASSERT_TRUE(StepUntilState(State::Finish, 400));
        EXPECT_FALSE(Script::GameManager::FIRST_DRAWING_GUIDE);
    }
}

TEST_F(FinishTest, TheFinishTapRecordsTheLevelAndTheFlowEndsInFinish) {
    FinishPerfectly(2, 2);
    EXPECT_EQ(User::Stage(), 12);
    auto progress = play->Calls("AddProgressionEvent");
    ASSERT_GE(progress.size(), 2u);
    EXPECT_EQ(progress.front()["status"], "Start");
    EXPECT_EQ(progress.front()["progression01"], "level_12");
    EXPECT_EQ(progress.back()["status"], "Complete");
    EXPECT_EQ(progress.back()["progression01"], "level_12");
    EXPECT_EQ(progress.back()["score"], 30);
    EXPECT_DOUBLE_EQ(gm->StarCount(), 3);
    // The director stores the clear with the controller's stars.
    Script::LevelDatas::BuildDataFrom(settings.get());
    ASSERT_TRUE(LevelHelper::AddClear(gm->Chapter(), gm->Level(), gm->StarCount(), true));
    EXPECT_DOUBLE_EQ(LevelHelper::GetClearData(2, 2)->StarCount, 3);
    EXPECT_FALSE(gm->isAutoDrawing);
    EXPECT_TRUE(gm->map);  // the level stays until the director clears it
}

TEST_F(FinishTest, AReplayDoesNotLowerTheStageAndTheBonusChapterDoesNotSetIt) {
    auto bonus = std::make_shared<Script::ChapterSettings>();
    bonus->levelList.emplace();
    settings->bonusLevel = bonus;
    FinishPerfectly(2, 2);
    EXPECT_EQ(User::Stage(), 12);
    FinishPerfectly(2, 1);
    EXPECT_EQ(User::Stage(), 12);
    LevelSetup setup;
    setup.map = StraightMap(1);
    AddLevel(2, 3, setup);
    bonus->levelList->push_back(settings->chapterList[1]->levelList->at(2));
    ASSERT_TRUE(Start(10001, 1));
    ToDrawing();
    Hold(32);
    gm->btnTapToFinish->Press();
    ASSERT_TRUE(StepUntilState(State::Finish, 400));
    EXPECT_EQ(User::Stage(), 12);
}

TEST_F(FinishTest, ChapterOneMilestonesAreSent) {
    Script::LevelDatas::BuildDataFrom(settings.get());
    auto count = [&](const std::string& name) {
        auto all = LoggedEvents();
        return std::count(all.begin(), all.end(), name);
    };
    FinishPerfectly(1, 5);
    FinishPerfectly(1, 5);
    EXPECT_EQ(count("level5_end"), 2);
    FinishPerfectly(1, 8);
    Script::LevelDatas::BuildDataFrom(settings.get());
    ASSERT_TRUE(LevelHelper::AddClear(1, 8, gm->StarCount(), true));
    FinishPerfectly(1, 8);
    EXPECT_EQ(count("chapter1_end"), 1);
}

TEST_F(FinishTest, AtAReviewStageTheReviewIsAskedInsteadOfAnInterstitial) {
    ETCHelper::ReviewPopupLevelSet = std::set<int>{12};
    FinishPerfectly(2, 2);
    EXPECT_TRUE(log->Contains("SHOW Inapp Review. stage: 12"));
    bool interstitial = false;
    for (const auto& m : log->Messages())
        if (m.find("ShowWithLevelEnd") != std::string::npos) interstitial = true;
    EXPECT_FALSE(interstitial);
}

TEST_F(FinishTest, AnEarnedFinishMagicRedrawsThePictureFromThePreDrawnOne) {
    LevelSetup setup;
    setup.map.curves = {{{-2.5f, 0, 0}, {-2, 0, 0}, {-0.5f, 0, 0}, {1, 0, 0}}};
    setup.map.edges = {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}};
    setup.map.preDrawingCount = 1;
    Play(2, 1, setup);
    Hold(16);  // short
    Hold(64);  // half a unit past the end: stamps beyond it
    ASSERT_TRUE(Shown(gm->panelFinishMagic));
    EXPECT_FALSE(Clear(Picture(1.4f, 0)));

    SetAdOutcome(AdOutcome::Failed);
    finishMagic->start.Invoke();
    FinishAd();
    EXPECT_EQ(finishMagic->shows, 2);  // offered again
    EXPECT_FALSE(gm->usedMagicPen);
    EXPECT_FALSE(Clear(Picture(1.4f, 0)));  // untouched
    EXPECT_EQ(gm->currentState, State::Drawing);

    SetAdOutcome(AdOutcome::Watched);
    finishMagic->start.Invoke();
    ASSERT_TRUE(StepUntil([&] { return gm->isAutoDrawing; }, 64 * 5));
    EXPECT_TRUE(gm->usedMagicPen);
    EXPECT_TRUE(Clear(Picture(1.4f, 0)));
    EXPECT_TRUE(Clear(Picture(0, 0)));
    EXPECT_FALSE(Clear(Picture(-2.25f, 0)));  // the pre-drawn edge stays
    ASSERT_TRUE(StepUntil([&] { return Shown(gm->btnTapToFinish); }, 400));
    EXPECT_FALSE(Clear(Picture(0, 0)));
    EXPECT_TRUE(Clear(Picture(1.4f, 0)));
    EXPECT_DOUBLE_EQ(gm->starCount, 3);  // both edges perfect in the new run
    // The level flow went on: the finish tap ends the level.
    gm->btnTapToFinish->Press();
    ASSERT_TRUE(StepUntilState(State::Finish, 400));
    EXPECT_FALSE(gm->usedMagicPen);
}

TEST_F(FinishTest, TheMagicPenMidDrawingDrawsTheRestByItself) {
    LevelSetup setup;
    setup.map.curves = {{{-2.5f, 0, 0},
                         {-1.5f, 0, 0},
                         {-0.5f, 0, 0},
                         {0.5f, 0, 0},
                         {1.5f, 0, 0},
                         {2.5f, 0, 0},
                         {2.5f, 1, 0}}};
    for (int k = 1; k <= 6; ++k) setup.map.edges.push_back({0, k, k + 1});
    Play(2, 1, setup);
    for (int k = 0; k < 4; ++k) Hold(32);
    ASSERT_TRUE(WaitForFinger());
    ASSERT_EQ(gm->targetEdgeIndex, 4);
    SetAdOutcome(AdOutcome::Refused);
    gm->magicPen->btnMagicPen->Press();
    FinishAd();
    EXPECT_FALSE(gm->isAutoDrawing);
    EXPECT_EQ(gm->targetEdgeIndex, 4);

    SetAdOutcome(AdOutcome::Watched);
    gm->magicPen->btnMagicPen->Press();
    ASSERT_TRUE(StepUntil([&] { return Shown(gm->btnTapToFinish); }, 64 * 8));
    EXPECT_TRUE(gm->usedMagicPen);
    EXPECT_TRUE(gm->selectedPen->magicParticle->isPlaying());
    EXPECT_EQ(gm->perfectCount, 6);
    EXPECT_EQ(events, std::vector<EventType>{EventType::FinishDrawing_LastPerfect});
}

TEST_F(FinishTest, TheDevelopmentUndoAfterTheFinishIsInertOnceTheLevelIsTornDown) {
    for (bool tornDown : {false, true}) {
        SCOPED_TRACE(tornDown);
        LevelSetup setup;
        setup.map = StraightMap(1);
        Play(2, 1, setup);
        Hold(32);
        gm->btnTapToFinish->Press();
        // As when the development clear button ends a stroke: the finger is still on the pen.
        gm->isDrawing = true;
        ASSERT_TRUE(StepUntil([&] { return !gm->isDrawing; }, 400));  // the level-end callback lifted it
        EXPECT_EQ(gm->currentState, State::Finish);
        if (tornDown) gm->ClearAll();
        Frames(40);
        EXPECT_EQ(gm->undo, !tornDown);
        gm->undo = false;
    }
}

}  // namespace
}  // namespace play_test
