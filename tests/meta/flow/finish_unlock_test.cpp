// The finish of a regular level: chapter unlocks by play flow, photo unlocks that send the next
// round straight into the next level, and the special-level popup after a chapter's last level.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "flow_fixture.h"
#include "gameplay/progress/app_cache.h"
#include "gameplay/progress/etc_helper.h"
#include "gameplay/progress/level_helper.h"

namespace flow_test {
namespace {

using Script::Helper::ETCHelper;
using Script::Helper::LevelHelper;

class FinishTest : public FlowTest {
  protected:
    // Finishes the level just played; `first`: it had no clear before.
    bool Finish(int chapter, int level, bool first) {
        director->targetChapter = chapter;
        director->targetLevel = level;
        director->isFirstClearStage = first;
        director->autoPassGallery = false;
        return Run(director->CoroutineGameFinish());
    }
    bool PopupShown() const { return popup->popUpGroup->alpha == 1; }
    // Two chapters of four levels, the first with a special level; starts the finish of level 4's
    // first clear (which offers the special level).
    engine::RoutineHandle FinishLastRegularLevel() {
        MakeSettings(2, 4, 1);
        Build();
        ClearFirst(4);
        director->targetChapter = 1;
        director->targetLevel = 4;
        director->isFirstClearStage = true;
        return director->StartRoutine(director->CoroutineGameFinish());
    }
};

TEST_F(FinishTest, FlowBUnlocksAChapterOnEverySixthFirstClear) {
    MakeSettings(3, 8);
    Build();
    struct Case {
        int clears;
        bool first;
        const char* unlock;  // "" for none
    };
    const Case cases[] = {{5, true, ""},
                          {6, true, "CoroutineUnlockChapter(2)"},
                          {6, false, ""},
                          {12, true, "CoroutineUnlockChapter(3)"},
                          {18, true, ""}};  // no fourth chapter
    for (const Case& c : cases) {
        Script::Cache::AppCache::Reset();
        Script::Cache::AppCache::LoadFromFile();
        ClearFirst(c.clears);
        gallery->calls.clear();
        const int last = c.clears;
        ASSERT_TRUE(Finish(1 + (last - 1) / 8, 1 + (last - 1) % 8, c.first));
        int unlocks = 0;
        for (const auto& call : gallery->calls) unlocks += call.rfind("CoroutineUnlockChapter", 0) == 0;
        EXPECT_EQ(unlocks, *c.unlock ? 1 : 0) << c.clears;
        if (*c.unlock) {
            EXPECT_EQ(gallery->Count(c.unlock), 1) << c.clears;
        }
        EXPECT_FALSE(director->autoPassGallery) << c.clears;  // flow B lands in the gallery
        EXPECT_EQ(director->currentState, AppState::GameFinish);
    }
    EXPECT_EQ(director->targetChapter, 3);  // the next target: chapter 3's first level without a clear
    EXPECT_EQ(director->targetLevel, 3);
}

TEST_F(FinishTest, FlowAUnlocksTheNextPhotoAndGoesStraightOn) {
    MakeSettings(2, 4);
    Build();
    ETCHelper::PlayFlow = 1;  // after the director cached the remote switch
    ClearFirst(3);
    const double start = engine::Time::time();
    ASSERT_TRUE(Finish(1, 3, true));
    EXPECT_EQ(gallery->Count("UnlockTargetChapterPhoto(4)"), 1);
    EXPECT_TRUE(director->autoPassGallery);
    EXPECT_EQ(director->targetChapter, 1);
    EXPECT_EQ(director->targetLevel, 4);
    EXPECT_GT(engine::Time::time() - start, 0.925 + 0.5);  // the photo's wait after the gallery's

    gallery->photoUnlocks = false;  // a photo that does not unlock: the player lands in the gallery
    ASSERT_TRUE(Finish(1, 3, false));
    EXPECT_FALSE(director->autoPassGallery);
}

TEST_F(FinishTest, FlowAUnlocksTheNextChapterThenItsFirstPhoto) {
    MakeSettings(2, 4);
    Build();
    ETCHelper::PlayFlow = 1;
    ClearFirst(4);
    ASSERT_TRUE(Finish(1, 4, true));
    ASSERT_EQ(gallery->Count("CoroutineUnlockChapter(2)"), 1);
    EXPECT_EQ(gallery->Count("UnlockTargetChapterPhoto(1)"), 1);
    EXPECT_TRUE(director->autoPassGallery);
    EXPECT_EQ(director->targetChapter, 2);
    EXPECT_EQ(director->targetLevel, 1);

    // The gallery cannot unlock the chapter: the walk stops, the photo is still asked for.
    gallery->calls.clear();
    gallery->chapterUnlocks = false;
    gallery->photoUnlocks = false;
    ASSERT_TRUE(Finish(1, 4, false));
    EXPECT_EQ(gallery->Count("UnlockTargetChapterPhoto(1)"), 1);
    EXPECT_TRUE(director->autoPassGallery);
}

TEST_F(FinishTest, LastRegularLevelOffersTheSpecialLevelAndDecliningGoesOn) {
    auto handle = FinishLastRegularLevel();
    ASSERT_TRUE(StepUntil([&] { return PopupShown(); }));
    Step(30);
    EXPECT_TRUE(handle.IsRunning());  // waits for the player

    popup->startSpecialLevelBtn->Press();
    AnswerAd(Code::SUCCESS);  // closed without the reward: the popup stays
    EXPECT_TRUE(PopupShown());
    EXPECT_FALSE(director->isPass);
    EXPECT_TRUE(handle.IsRunning());

    popup->noThanksBtn->Press();
    EXPECT_FALSE(PopupShown());
    ASSERT_TRUE(StepUntil([&] { return !handle.IsRunning(); }));
    EXPECT_FALSE(gm->flowSpecialLevelPopUp);  // cleared at the end
    EXPECT_FALSE(director->isPass);
    EXPECT_EQ(ads->rewardedPlacements, std::vector<std::string>{"special_enter"});
}

TEST_F(FinishTest, AcceptedSpecialLevelStartsAtOnceAndItsOwnFinishOffersNothing) {
    auto handle = FinishLastRegularLevel();
    ASSERT_TRUE(StepUntil([&] { return PopupShown(); }));
    popup->startSpecialLevelBtn->Press();
    AnswerAd(Code::REWARED);
    Step();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(director->isPass);
    EXPECT_TRUE(director->autoPassGallery);
    EXPECT_TRUE(gm->passSpecialLevelPopUp);  // kept until the special level's own finish
    EXPECT_EQ(director->currentState, AppState::Lobby);
    EXPECT_EQ(director->targetChapter, 1);
    EXPECT_EQ(director->targetLevel, 5);
    EXPECT_FALSE(PopupShown());

    // The special level played: no popup, its photo unlocks, the flags are cleared.
    Clear(1, 5);
    gallery->calls.clear();
    ASSERT_TRUE(Run(director->CoroutineGameFinish(), 600));
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(gallery->Count("UnlockTargetChapterPhoto(5)"), 1);
    EXPECT_TRUE(director->autoPassGallery);
    EXPECT_FALSE(gm->passSpecialLevelPopUp);
    EXPECT_EQ(ads->rewardedPlacements.size(), 1u);
}

}  // namespace
}  // namespace flow_test
