// The director's camera: poses by screen shape and moves along the curves.
#include <gtest/gtest.h>

#include "engine/core/screen.h"
#include "flow_fixture.h"

namespace flow_test {
namespace {

using Pivot = Script::AppManager::CamPivotType;

class CameraTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        MakeSettings(1, 2);
        Build();
    }
};

TEST_F(CameraTest, ScreenShapePicksBetweenTheMinAndMaxPlacements) {
    struct Case {
        int w, h;
        float lobbyZ;  // Min -10, Max -14
    };
    const Case cases[] = {
        {540, 960, -10}, {900, 1600, -10}, {400, 1000, -14}, {445, 1000, -12}, {1000, 500, -10}};
    for (const Case& c : cases) {
        engine::Screen::SetResolution(c.w, c.h);
        EXPECT_NEAR(director->CalculateCamPivot(Pivot::Lobby).position.z, c.lobbyZ, 0.1f)
            << c.w << "x" << c.h;
    }
    // Without a pose pair (or for ThemeEnd) the zero pose.
    for (Pivot p : {Pivot::PlayGame, Pivot::ThemeEnd, Pivot::Lobby_Theme}) {
        EXPECT_EQ(director->CalculateCamPivot(p).position, engine::Vector3::zero());
        EXPECT_EQ(director->CalculateCamPivot(p).rotation, engine::Quaternion::identity());
    }
    director->camRoot_Lobby_Max = nullptr;
    EXPECT_EQ(director->CalculateCamPivot(Pivot::Lobby).position, engine::Vector3::zero());
}

TEST_F(CameraTest, MovesFollowTheCurveAndAZeroLengthMoveLandsAtOnce) {
    director->mainCamTransform->SetPosition({0, 0, -10});
    director->StartRoutine(director->CoroutineLerpCam(Pivot::Gallery, 0));
    EXPECT_EQ(director->mainCamTransform->position(), engine::Vector3(0, 20, 0));

    director->mainCamTransform->SetPosition({0, 0, -10});
    director->camMoveCurve = engine::Curve::Constant(0, 1, 0.25f);
    auto handle = director->StartRoutine(director->CoroutineLerpCam(Pivot::Lobby, 0.5f));
    director->mainCamTransform->SetPosition({0, 4, -10});  // the start is taken when the move starts
    Step(10);
    EXPECT_NEAR(director->mainCamTransform->position().y, 0, 1e-4);  // 0 + (0 - 0) x 0.25
    director->camRoot_Lobby_Min->SetPosition({0, 8, -10});           // the end was taken at the start too
    Step(30);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(director->mainCamTransform->position(), engine::Vector3(0, 0, -10));
}

}  // namespace
}  // namespace flow_test
