// The result's coins: the coin curve table, taking the coins, tripling them through a rewarded
// ad that is watched, refused or fails, and paying them into the profile.
#include <gtest/gtest.h>

#include "flow_fixture.h"
#include "framework/profile/user.h"
#include "gameplay/progress/level_helper.h"
#include "screens/widgets/toast.h"

namespace flow_test {
namespace {

// Drives the result state from its coin buttons to the paid balance, and checks the conversion
// from stars to coins on its own. SetUp plays chapter 1, level 2 with 2.5 stars and steps the
// result routine until the Get button appears, so each test starts at the player's choice.
// Pressing Get, or a rewarded ad after Claim, fixes the amount and ends that routine; the coins
// reach the profile only when a test then runs CoroutineObtainCoin.
class ResultCoinsTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        MakeSettings(1, 4);
        Build();
        director->targetChapter = 1;
        director->targetLevel = 2;
        gm->starCount = 2.5;
        result->Initialize(false);
        resultRoutine = director->StartRoutine(director->CoroutineStateResult());
        ASSERT_TRUE(StepUntil([&] { return result->btnGetCoin->gameObject()->activeSelf(); }, 600));
    }
    bool ButtonsShown() const {
        return result->btnGetCoin->gameObject()->activeSelf() &&
               result->btnClaimAdsCoin->gameObject()->activeSelf();
    }
    engine::RoutineHandle resultRoutine;
};

TEST_F(ResultCoinsTest, CoinCurveGivesTheCoinsOfEveryStarCount) {
    // The values lie on a straight line from 10 to 150: 2.5 stars give 10 + 140 x 2.5 / 3 =
    // 126.67, so 127.
    const std::pair<double, int> table[] = {{3, 150}, {2.5, 127}, {2, 103}, {1.5, 80}, {1, 57}, {0, 10}};
    for (auto [stars, coins] : table) EXPECT_EQ(director->CalculateClearCoin(stars), coins) << stars;
    director->coinCurve = engine::Curve::Constant(0, 1, 0.5f);  // 80 exactly: halves go to even
    // Half of the range 0 to 5 is 2.5, which becomes 2, and half of 0 to 7 is 3.5, which becomes
    // 4; rounding halves up would give 3 and 4.
    director->minClearCoin = 0;
    director->maxClearCoin = 5;
    EXPECT_EQ(director->CalculateClearCoin(3), 2);
    director->maxClearCoin = 7;
    EXPECT_EQ(director->CalculateClearCoin(3), 4);
}

TEST_F(ResultCoinsTest, GetTakesTheCoinsAsTheyAreAndTheyArePaidAndSaved) {
    EXPECT_EQ(director->currentState, AppState::Result);
    EXPECT_EQ(director->obtainCoin, 127);
    EXPECT_EQ(result->getCoin->text(), "<sprite=0>+127");
    EXPECT_EQ(result->claimAdsCoin->text(), "<sprite=0>+381");
    EXPECT_EQ(CountEvent("ad_rewarded"), 1);  // the prompt

    result->btnGetCoin->Press();
    EXPECT_EQ(director->currentState, AppState::Result_ObtainCoin);
    result->btnGetCoin->Press();  // a second tap outside the result does nothing
    Step();
    EXPECT_FALSE(resultRoutine.IsRunning());
    EXPECT_EQ(CountEvent("earn_virtual_currency"), 1);

    const int before = Orbisk::Core::User::Coin();
    ASSERT_TRUE(Run(director->CoroutineObtainCoin()));
    EXPECT_EQ(Orbisk::Core::User::Coin(), before + 127);
    EXPECT_EQ(director->obtainCoin, 0);
    EXPECT_FALSE(Orbisk::Core::User::IsDirty());  // saved
}

TEST_F(ResultCoinsTest, ClaimTriplesOnlyForAWatchedAdAndOtherwiseLeavesBothButtons) {
    struct Case {
        Code code;
        bool toast;
    };
    // Closed without reward, failed: the coins stay, both buttons stay, the toast shows on failures.
    for (Case c : {Case{Code::SUCCESS, false}, Case{Code::FAIL, true}, Case{Code::TIME_OUT, true}}) {
        // The reserved message outlives a case, so without this the toast of FAIL would also
        // satisfy the check for TIME_OUT.
        Script::Toast::reservedMessage().clear();
        result->btnClaimAdsCoin->Press();
        EXPECT_EQ(ads->rewardedPlacements.back(), "levelend_ad3x");
        AnswerAd(c.code);
        EXPECT_EQ(director->currentState, AppState::Result);
        EXPECT_EQ(director->obtainCoin, 127);
        EXPECT_TRUE(ButtonsShown());
        EXPECT_EQ(!Script::Toast::reservedMessage().empty(), c.toast) << Orbisk::Ads::CodeName(c.code);
        EXPECT_FALSE(Orbisk::Core::User::IsRewardShown());
    }
    EXPECT_TRUE(resultRoutine.IsRunning());

    result->btnClaimAdsCoin->Press();  // a later claim may succeed
    AnswerAd(Code::REWARED);
    EXPECT_EQ(director->currentState, AppState::Result_ObtainCoin);
    EXPECT_EQ(director->obtainCoin, 381);
    EXPECT_TRUE(Orbisk::Core::User::IsRewardShown());
    Step();
    EXPECT_FALSE(resultRoutine.IsRunning());
    const int before = Orbisk::Core::User::Coin();
    ASSERT_TRUE(Run(director->CoroutineObtainCoin()));
    EXPECT_EQ(Orbisk::Core::User::Coin(), before + 381);

    result->btnClaimAdsCoin->Press();  // outside the result: no ad
    // Three claims without a reward and the granted one make four; the last press adds none.
    EXPECT_EQ(ads->rewardedPlacements.size(), 4u);
}

}  // namespace
}  // namespace flow_test
