// The session loop's start: a launch whose target is a special level asks its rewarded ad before
// the level starts; a refused ad lands in the gallery, a granted one starts the level. The
// director's listeners go with it.
#include <gtest/gtest.h>

#include "flow_fixture.h"
#include "gameplay/progress/level_helper.h"

namespace flow_test {
namespace {

class SessionLoopTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        MakeSettings(1, 2, 1);
        Build();
        ClearFirst(2);  // every regular level cleared: the target is the special level
        director->targetChapter = Script::Helper::LevelHelper::CalculateCurrentTargetChapter();
        director->targetLevel =
            Script::Helper::LevelHelper::CalculateChapterTargetLevel(director->targetChapter);
        ASSERT_EQ(director->targetLevel, 3);
        loop = director->StartRoutine(director->CoroutineAppFlow());
        Step(3);
    }
    // The level start reached the level controller (whose level has no map in these settings).
    bool LevelStartAttempted() const {
        for (const auto& m : log->Messages())
            if (m.rfind("[GameManager - Initialize] chapter 1, level 3", 0) == 0) return true;
        return false;
    }
    engine::RoutineHandle loop;
};

TEST_F(SessionLoopTest, LaunchIntoASpecialLevelAsksItsAdFirstAndARefusalLandsInTheGallery) {
    ASSERT_EQ(ads->rewardedPlacements, std::vector<std::string>{"special_enter"});
    Step(30);
    EXPECT_FALSE(LevelStartAttempted());  // nothing starts while the ad is out
    AnswerAd(Code::CANCEL);
    ASSERT_TRUE(StepUntil([&] { return director->currentState == AppState::Gallery; }));
    EXPECT_EQ(director->targetLevel, 3);
    EXPECT_FALSE(director->autoPassGallery);
    EXPECT_EQ(ads->rewardedPlacements.size(), 1u);  // the gallery waits for the player
    EXPECT_FALSE(LevelStartAttempted());
    EXPECT_TRUE(loop.IsRunning());
}

TEST_F(SessionLoopTest, AGrantedAdStartsTheSpecialLevelWithoutThePenChoice) {
    ads->pending(Code::REWARED);
    Step();  // the relay hands the result over and the loop goes on in the same frame
    EXPECT_TRUE(director->isPass);
    EXPECT_EQ(director->currentState, AppState::Lobby);
    ASSERT_TRUE(StepUntil([&] { return LevelStartAttempted(); }, 200));
    EXPECT_EQ(ads->rewardedPlacements.size(), 1u);
}

TEST_F(SessionLoopTest, DestroyingTheDirectorRemovesItsButtonListeners) {
    EXPECT_EQ(result->btnGetCoin->onClick.listenerCount(), 1);
    EXPECT_EQ(popup->noThanksBtn->onClick.listenerCount(), 1);
    engine::Object::Destroy(director->gameObject());
    Step();
    EXPECT_EQ(result->btnGetCoin->onClick.listenerCount(), 0);
    EXPECT_EQ(result->btnClaimAdsCoin->onClick.listenerCount(), 0);
    EXPECT_EQ(popup->noThanksBtn->onClick.listenerCount(), 0);
    EXPECT_EQ(panelGallery->btnLobby->onClick.listenerCount(), 0);
}

}  // namespace
}  // namespace flow_test
