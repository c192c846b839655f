// The result's gallery steps: the gallery centred on the played chapter before its photo is
// looked up, the camera over the new photo, the photo's new picture and the other photos hidden,
// and the shadow-reward lookup made only then, its earlier target cleared when the result starts.
#include <gtest/gtest.h>

#include <algorithm>

#include "flow_fixture.h"
#include "framework/statics/data_base.h"
#include "framework/statics/remote_config.h"
#include "framework/statics/skin.h"

namespace flow_test {
namespace {

using Orbisk::Statics::DataBase;
using Orbisk::Statics::Skin;

class ResultGalleryTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        DataBase::Parse<Skin>(R"([{"id":0,"key":""},
            {"id":5,"key":"S5","price_type":2,"order":50,"shadow_order":3},
            {"id":7,"key":"S7","price_type":2,"order":70,"shadow_order":1}])");
        DataBase::Parse<Orbisk::Statics::RemoteConfig>(
            R"([{"key":"key"},{"key":"SHADOW_REWARD_MAX","value":"10"},{"key":"SHADOW_REWARD_INCREASE","value":"4"}])");
        MakeSettings(2, 4);
        Build();
        director->targetChapter = 2;
        director->targetLevel = 3;
        director->isFirstClearStage = true;
        result->Initialize(false);
    }
    // Runs a result to its Get button and takes the coins.
    void RunResult() {
        director->currentState = AppState::GamePlay;
        auto handle = director->StartRoutine(director->CoroutineStateResult());
        clearedAtStart = director->shadowRewardTarget == nullptr;
        ASSERT_TRUE(StepUntil([&] { return result->btnGetCoin->gameObject()->activeSelf(); }, 600));
        result->btnGetCoin->Press();
        Step();
        EXPECT_FALSE(handle.IsRunning());
    }
    bool Before(const std::string& a, const std::string& b) const {
        const auto& c = gallery->calls;
        auto ia = std::find(c.begin(), c.end(), a), ib = std::find(c.begin(), c.end(), b);
        return ia != c.end() && ib != c.end() && ia < ib;
    }
    bool clearedAtStart = false;
};

TEST_F(ResultGalleryTest, WithThePhotosPlaceTheCameraFliesOverTheNewPhotoAndTheRewardIsLookedUp) {
    gallery->hasPhotoPlace = true;
    director->shadowRewardTarget = DataBase::Get<Skin>(5);  // an earlier lookup's
    RunResult();
    EXPECT_TRUE(clearedAtStart);
    EXPECT_TRUE(Before("RefreshChapterIndex(2)", "RefreshContents"));
    EXPECT_TRUE(Before("RefreshContents", "GetPhotoWorldPosition(3)"));
    EXPECT_TRUE(Before("GetPhotoWorldPosition(3)", "UpdatePhotoData(203)"));
    const engine::Vector3 cam = director->mainCamTransform->position();
    EXPECT_NEAR(cam.x, 1, 1e-4);
    EXPECT_NEAR(cam.y, 2 - 6.93f, 1e-4);
    EXPECT_NEAR(cam.z, 3 + 0.44f, 1e-4);
    ASSERT_NE(director->shadowRewardTarget, nullptr);
    EXPECT_EQ(director->shadowRewardTarget->id, 7);
}

TEST_F(ResultGalleryTest, WithoutThePhotosPlaceNoEarlierTargetSurvives) {
    gallery->hasPhotoPlace = false;
    director->shadowRewardTarget = DataBase::Get<Skin>(5);
    RunResult();
    EXPECT_EQ(director->shadowRewardTarget, nullptr);
    EXPECT_EQ(gallery->Count("UpdatePhotoData(203)"), 0);
    EXPECT_TRUE(Before("RefreshChapterIndex(2)", "GetPhotoWorldPosition(3)"));
    // The camera waits over the gallery instead.
    EXPECT_EQ(director->mainCamTransform->position(), director->camRoot_Gallery_Min->position());
}

}  // namespace
}  // namespace flow_test
