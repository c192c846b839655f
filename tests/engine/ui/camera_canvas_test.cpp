// Canvases seen through a camera: camera-mode placement, world-space canvases, touches and drawing.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "ui_fixture.h"

namespace engine {
namespace {

class CameraCanvasTest : public UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        Object* co = Object::Create("Camera");
        co->tag = "MainCamera";
        co->transform()->SetPosition({0, 0, -10});
        cam = co->AddComponent<Camera>();
        cam->orthographicSize = 1.5f;  // 300 pixels tall: 100 pixels a world unit
        cam->backgroundColor = Color::black();
    }
    Color32 At(int x, int y) {
        auto& fb = Screen::frameBuffer();
        size_t i = (static_cast<size_t>(y) * Screen::width() + x) * 4;
        return {fb[i], fb[i + 1], fb[i + 2], fb[i + 3]};
    }
    Camera* cam = nullptr;
};

TEST_F(CameraCanvasTest, CameraCanvasFillsTheViewAndTakesTouches) {
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    canvas->planeDistance = 5;
    RectTransform* b = Rect("button", {100, 50}, {40, 20});  // screen x 280..320, y-up 190..210
    b->gameObject()->AddComponent<Image>()->SetColor(Color::red());
    int clicks = 0;
    b->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Step();
    EXPECT_EQ(root->position(), Vector3(0, 0, -5));
    EXPECT_NEAR(root->lossyScale().x, 0.01f, 1e-6f);
    Vector3 c[4];
    b->GetWorldCorners(c);
    Vector3 s = cam->WorldToScreenPoint(c[0]);
    EXPECT_NEAR(s.x, 280, 1e-3f);
    EXPECT_NEAR(s.y, 190, 1e-3f);
    EXPECT_EQ(At(300, 100), Color32(255, 0, 0, 255));
    EXPECT_NE(At(270, 100), Color32(255, 0, 0, 255));
    Tap({300, 200});
    EXPECT_EQ(clicks, 1);
    Tap({260, 200});
    EXPECT_EQ(clicks, 1);
}

TEST_F(CameraCanvasTest, WorldCanvasUsesTheMainCameraForTouches) {
    canvas->renderMode = RenderMode::WorldSpace;
    root->SetSizeDelta({200, 100});
    root->SetPosition({1, 0, 0});
    root->SetLocalScale({0.01f, 0.01f, 0.01f});  // 2 x 1 world units centred at x = 1
    Image* img = Rect("panel", {0, 0}, {200, 100})->gameObject()->AddComponent<Image>();
    int clicks = 0;
    img->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Step();
    EXPECT_EQ(canvas->eventCamera(), cam);
    EXPECT_EQ(At(250, 150), Color32(255, 255, 255, 255));
    EXPECT_EQ(At(150, 150), Color32(0, 0, 0, 255));
    Tap({250, 150});  // world x = 0.5
    EXPECT_EQ(clicks, 1);
    // The tapped button fades to its selected tint, and back when a tap elsewhere deselects it.
    Step(10);
    EXPECT_EQ(At(250, 150), Color32(245, 245, 245, 255));
    Tap({150, 150});  // world x = -0.5, left of the canvas
    Step(10);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(At(250, 150), Color32(255, 255, 255, 255));
}

TEST_F(CameraCanvasTest, OverlayCanvasesTakeTouchesBeforeCameraCanvases) {
    // The fixture's canvas stays an overlay; a second one fills the camera's view.
    Object* co = Object::CreateWith<RectTransform>("CameraCanvas");
    Canvas* camCanvas = co->AddComponent<Canvas>();
    camCanvas->renderMode = RenderMode::ScreenSpaceCamera;
    camCanvas->worldCamera = cam;
    camCanvas->sortingOrder = 100;  // sorting orders do not lift a camera canvas over an overlay
    int overlayClicks = 0, cameraClicks = 0;
    RectTransform* under = Rect("under", {0, 0}, {100, 100}, co->transform());
    under->gameObject()->AddComponent<Image>();
    under->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++cameraClicks; });
    RectTransform* over = Rect("over", {0, 0}, {50, 50});
    over->gameObject()->AddComponent<Image>();
    over->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++overlayClicks; });
    Step();
    Tap({200, 150});
    Tap({240, 150});  // outside the overlay button, inside the camera one
    EXPECT_EQ(overlayClicks, 1);
    EXPECT_EQ(cameraClicks, 1);
}

}  // namespace
}  // namespace engine
