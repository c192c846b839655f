// Shadow rewards: the lookup after a first clear (candidates by shadow order, owned, found and
// full skins skipped, the remote maximum and increase, a missing row reading 0), pieces stored
// with the found mark of a full gauge at once, and the popup scene loaded and waited for.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "flow_fixture.h"
#include "framework/profile/user.h"
#include "framework/statics/data_base.h"
#include "framework/statics/remote_config.h"
#include "framework/statics/skin.h"
#include "screens/shop/skin_unlock_v2.h"
#include "sdk/analytics_play.h"

namespace flow_test {
namespace {

using Orbisk::Core::User;
using Orbisk::Statics::DataBase;
using Orbisk::Statics::Skin;
using Param = SkinUnlock_v2::StartParam;

class ShadowRewardTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        play = std::make_shared<sdk::RecordingPlayAnalytics>();
        sdk::PlayAnalytics::SetInstance(play);
        Param::ResetForTests();
        MakeSettings(1, 4);
        Build();
        User::SetSkinUnlocked(9);
        User::SetSkinFound(11);
        director->isFirstClearStage = true;
    }
    void TearDown() override {
        Param::ResetForTests();
        sdk::PlayAnalytics::SetInstance(nullptr);
        FlowTest::TearDown();
    }
    // The tables anew: the skins and only the remote rows given (an empty value: no row).
    void Remote(const std::string& max, const std::string& increase) {
        DataBase::Reset();
        // In id order: a coin skin, shadow skins of orders 3, 1, 1, and two of order 0 that
        // are owned and found.
        DataBase::Parse<Skin>(R"([{"id":0,"key":""},
            {"id":3,"key":"COIN","price_type":0,"order":3,"shadow_order":0},
            {"id":5,"key":"S5","price_type":2,"order":50,"shadow_order":3},
            {"id":7,"key":"S7","price_type":2,"order":70,"shadow_order":1},
            {"id":8,"key":"S8","price_type":2,"order":80,"shadow_order":1},
            {"id":9,"key":"OWNED","price_type":2,"order":90,"shadow_order":0},
            {"id":11,"key":"FOUND","price_type":2,"order":110,"shadow_order":0}])");
        std::string rows = R"([{"key":"key"})";
        if (!max.empty()) rows += R"(,{"key":"SHADOW_REWARD_MAX","value":")" + max + R"("})";
        if (!increase.empty()) rows += R"(,{"key":"SHADOW_REWARD_INCREASE","value":")" + increase + R"("})";
        DataBase::Parse<Orbisk::Statics::RemoteConfig>(rows + "]");
    }
    int Target() const { return director->shadowRewardTarget ? director->shadowRewardTarget->id : 0; }
    std::shared_ptr<sdk::RecordingPlayAnalytics> play;
};

TEST_F(ShadowRewardTest, TheLowestShadowOrderNotOwnedFoundOrFullGetsThePieces) {
    Remote("10", "4");
    director->TryFindShadowReward();
    EXPECT_EQ(Target(), 7);  // order 1 before order 3; of two order 1 skins the first in id order
    EXPECT_EQ(User::GetSkinCnt(7), 4);
    EXPECT_EQ(User::GetSkinCnt(8), 0);
    EXPECT_EQ(Param::NewSkin, director->shadowRewardTarget);
    EXPECT_EQ(Param::OldSkinCount, 0);
    EXPECT_EQ(Param::CurSkinCount, 4);
    EXPECT_EQ(Param::MaxSkinCount, 10);
    EXPECT_FALSE(User::IsDirty());  // stored before the popup shows

    // Once skin 7 is full it is passed over for the other order 1 skin, then order 3.
    User::IncreaseSkinCnt(7, 6);
    director->TryFindShadowReward();
    EXPECT_EQ(Target(), 8);
    User::SetSkinUnlocked(8);
    director->TryFindShadowReward();
    EXPECT_EQ(Target(), 5);
}

TEST_F(ShadowRewardTest, AGaugeFillsByTheIncreaseUpToTheMaximumAndIsFoundWhenFull) {
    Remote("10", "4");
    struct Step {
        int old, cur;
        std::vector<std::string> designs;
        bool found;
    };
    const Step steps[] = {
        {0, 4, {"Tutorial:Shade_70:Start"}, false},
        {4, 8, {}, false},
        {8, 10, {"Tutorial:Shade_70:End"}, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.cur);
        play->Clear();
        director->TryFindShadowReward();
        ASSERT_EQ(Target(), 7);
        EXPECT_EQ(Param::OldSkinCount, s.old);
        EXPECT_EQ(Param::CurSkinCount, s.cur);
        EXPECT_EQ(User::GetSkinCnt(7), s.cur);
        EXPECT_EQ(play->DesignEvents(), s.designs);
        // A full gauge is marked found as its count is stored, whatever becomes of the popup.
        EXPECT_EQ(User::IsSkinFound(7), s.found);
        EXPECT_FALSE(User::IsDirty());
    }
    director->TryFindShadowReward();
    EXPECT_EQ(Target(), 8);  // skin 7 is no longer a candidate
}

TEST_F(ShadowRewardTest, OneAwardThatFillsAFreshGaugeSendsOnlyTheStart) {
    Remote("10", "10");
    director->TryFindShadowReward();
    EXPECT_EQ(Param::OldSkinCount, 0);
    EXPECT_EQ(Param::CurSkinCount, 10);
    EXPECT_EQ(play->DesignEvents(), std::vector<std::string>{"Tutorial:Shade_70:Start"});
    EXPECT_TRUE(User::IsSkinFound(7));
}

TEST_F(ShadowRewardTest, NoAwardWithoutAMaximumCandidatesOrAFirstClear) {
    struct Case {
        const char* name;
        std::string max, increase;
        bool firstClear;
    };
    for (Case c : {Case{"no maximum row", "", "4", true}, Case{"a maximum of 0", "0", "4", true},
                   Case{"an unreadable maximum", "ten", "4", true}, Case{"a replay", "10", "4", false}}) {
        SCOPED_TRACE(c.name);
        Remote(c.max, c.increase);
        director->isFirstClearStage = c.firstClear;
        director->shadowRewardTarget = DataBase::Get<Skin>(3);
        director->TryFindShadowReward();
        EXPECT_EQ(director->shadowRewardTarget, nullptr);
        for (int id : {5, 7, 8}) EXPECT_EQ(User::GetSkinCnt(id), 0);
    }
    // A missing increase reads 0: the skin is chosen but gains nothing.
    Remote("10", "");
    director->isFirstClearStage = true;
    director->TryFindShadowReward();
    EXPECT_EQ(Target(), 7);
    EXPECT_EQ(Param::CurSkinCount, 0);

    // Every shadow skin owned, found or full: no candidate.
    for (int id : {5, 7, 8}) User::SetSkinFound(id);
    director->TryFindShadowReward();
    EXPECT_EQ(director->shadowRewardTarget, nullptr);
}

TEST_F(ShadowRewardTest, ThePopupSceneIsLoadedWaitedForAndUnloaded) {
    int builds = 0;
    engine::SceneManager::Register(SkinUnlock_v2::SCENE_NAME, -1, [&](engine::Scene&) { ++builds; });
    auto handle = director->StartRoutine(director->CoroutineTryShowShadowReward());
    Step(3);
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(handle.IsRunning());
    ASSERT_TRUE(Param::OnClose);
    Param::OnClose();
    Step(2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(engine::SceneManager::GetSceneByName(SkinUnlock_v2::SCENE_NAME), nullptr);
}

}  // namespace
}  // namespace flow_test
