// The capture camera: one render of copies of the map and drawing space, with or without grid.
#include <gtest/gtest.h>

#include "drawing_fixture.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_module.h"
#include "gameplay/drawing/capture_cam.h"
#include "gameplay/drawing/mask_rotate.h"

namespace drawing_test {
namespace {

using engine::Color;
using engine::Color32;
using engine::Object;
using engine::RectTransform;
using Script::CaptureCam;
using Script::DrawingSpace;

// The colours tell the sources apart: the level's brush layer is red, the grid green and the
// camera background black, so a single pixel shows what was rendered there.
class CaptureCamTest : public DrawingFixture<DrawingSpace> {
  protected:
    void SetUp() override {
        DrawingFixture::SetUp();
        // The screen is smaller than the space in both directions, so a 407 x 512 result can only
        // take its size from the drawing space.
        engine::Screen::SetResolution(300, 200);
        engine::UIModule::Install();
        // The level's drawing space: 407 x 512 units; its brush image fills the right half.
        auto* spaceRect = static_cast<RectTransform*>(root->transform());
        spaceRect->SetSizeDelta({407, 512});
        auto* brushRect = space->brushImage->rectTransform();
        // Anchored from the middle to the right edge, the image spans x = 203.5 to 407 over the
        // full height: column 100 lies left of it, column 300 inside it.
        brushRect->SetAnchors({0.5f, 0}, {1, 1});
        brushRect->SetSizeDelta({0, 0});
        // The final texture is made by Initialize, so it can be filled only afterwards.
        space->Initialize(map, 1);
        space->brushFinalTexture->Fill({255, 0, 0, 255});

        // The capture rig: contents > camera, camera canvas > grid (green) and the copy parent.
        Object* rig = Object::Create("Capture");
        capture = rig->AddComponent<CaptureCam>();
        Object* contents = Object::Create("Contents", rig->transform());
        Object* camObject = Object::Create("Cam", contents->transform());
        camObject->transform()->SetPosition({100, 0, -10});
        auto* cam = camObject->AddComponent<engine::Camera>();
        cam->backgroundColor = Color::black();
        cam->SetEnabled(false);  // renders only when asked
        Object* canvasObject = Object::CreateWith<RectTransform>("CaptureCanvas", contents->transform());
        auto* c = canvasObject->AddComponent<engine::Canvas>();
        c->renderMode = engine::RenderMode::ScreenSpaceCamera;
        c->worldCamera = cam;
        c->planeDistance = 5;
        Object* grid = Object::CreateWith<RectTransform>("Grid", canvasObject->transform());
        static_cast<RectTransform*>(grid->transform())->StretchToParent();
        grid->AddComponent<engine::Image>()->SetColor(Color::green());
        capture->contents = contents;
        capture->cam = cam;
        capture->canvas = static_cast<RectTransform*>(canvasObject->transform());
        capture->grid = grid;
        contents->SetActive(false);
    }

    // Runs one capture to its end and hands back the texture, or null if none came. The callback
    // writes to locals by reference, so it has to run within the three steps, before this method
    // returns. The count also catches a second call.
    std::shared_ptr<engine::Texture> Capture(bool useGrid) {
        std::shared_ptr<engine::Texture> got;
        int calls = 0;
        capture->StartRoutine(
            capture->CoroutineCapture(useGrid, space, map, [&](std::shared_ptr<engine::Texture> t) {
                got = std::move(t);
                ++calls;
            }));
        Step(3);
        EXPECT_EQ(calls, 1);
        return got;
    }

    // One child means the grid alone; during a capture the copies of the map and the space make it
    // three.
    int CanvasChildren() const { return capture->canvas->childCount(); }

    CaptureCam* capture = nullptr;
};

// Both cases use the same rig, so the second capture also depends on the first one having cleaned
// up.
TEST_F(CaptureCamTest, CapturesTheCopiesWithAndWithoutTheGrid) {
    struct Case {
        bool useGrid;
        Color32 left;
    } cases[] = {{true, {0, 255, 0, 255}}, {false, {0, 0, 0, 255}}};
    for (const auto& c : cases) {
        auto tex = Capture(c.useGrid);
        ASSERT_NE(tex, nullptr);
        EXPECT_EQ(tex->width(), 407);
        EXPECT_EQ(tex->height(), 512);
        // Left of the brush image either the grid's green or, without it, the camera's black shows
        // through.
        EXPECT_EQ(tex->GetPixel32(100, 256), c.left) << c.useGrid;
        EXPECT_EQ(tex->GetPixel32(300, 256), Color32(255, 0, 0, 255)) << c.useGrid;
        EXPECT_EQ(capture->grid->activeSelf(), c.useGrid);
        EXPECT_FALSE(capture->contents->activeSelf());
        EXPECT_EQ(capture->cam->targetTexture(), nullptr);
        EXPECT_EQ(engine::RenderTexture::active(), nullptr);
        EXPECT_EQ(CanvasChildren(), 1);  // only the grid: the copies are gone
    }
    // The level's own objects are untouched.
    EXPECT_TRUE(root->activeSelf());
    EXPECT_TRUE(map->gameObject()->activeSelf());
    EXPECT_EQ(space->brushImage->texture(), space->brushFinalTexture.get());
    // Only copies may go under the capture canvas; the level's own root stays without a parent.
    EXPECT_EQ(root->transform()->parent(), nullptr);
}

TEST_F(CaptureCamTest, CopiesShowTheLevelsTexturesWhileCapturing) {
    capture->StartRoutine(
        capture->CoroutineCapture(false, space, map, [](std::shared_ptr<engine::Texture>) {}));
    // No step has passed yet: the routine must have shown the contents and made the copies by the
    // time StartRoutine returns.
    EXPECT_TRUE(capture->contents->activeSelf());
    ASSERT_EQ(CanvasChildren(), 3);
    // Children follow the order in which they were added: grid 0, map copy 1, space copy 2.
    auto* copy = capture->canvas->GetChild(2)->gameObject()->GetComponent<DrawingSpace>();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, space);
    EXPECT_NE(copy->brushImage.get(), space->brushImage.get());
    // The copy has an image of its own, yet that image shows the level's final texture, not a
    // blank one.
    EXPECT_EQ(copy->brushImage->texture(), space->brushFinalTexture.get());
    EXPECT_NE(capture->canvas->GetChild(1)->gameObject()->GetComponent<Script::Map>(), nullptr);
    // Lets the routine finish before the world is torn down.
    Step(3);
}

TEST_F(CaptureCamTest, MissingInputsEndWithoutCallingBack) {
    int calls = 0;
    auto cb = [&](std::shared_ptr<engine::Texture>) { ++calls; };
    capture->StartRoutine(capture->CoroutineCapture(true, nullptr, map, cb));
    capture->StartRoutine(capture->CoroutineCapture(true, space, nullptr, cb));
    capture->StartRoutine(capture->CoroutineCapture(true, space, map, nullptr));
    // Cleared last, so that each of the three calls above lacks just one input: the space, the map
    // or the callback.
    capture->cam = nullptr;
    capture->StartRoutine(capture->CoroutineCapture(true, space, map, cb));
    Step(3);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(capture->contents->activeSelf());
    EXPECT_EQ(CanvasChildren(), 1);
}

TEST_F(CaptureCamTest, InitializeHidesTheContents) {
    // SetUp leaves the contents hidden, so they are shown first to give Initialize something to
    // change.
    capture->contents->SetActive(true);
    capture->Initialize();
    EXPECT_FALSE(capture->contents->activeSelf());
}

TEST_F(CaptureCamTest, MaskRotateTurnsFiveDegreesAFrame) {
    Object* picture = Object::Create("Gradation");
    auto* rotate = Object::Create("Rotate")->AddComponent<Script::MaskRotate>();
    rotate->gradation = picture;
    // Three frames of 5 degrees make 15. The frames last 1.5 seconds in all, so a turn of 5
    // degrees a second would stop at 7.5.
    Step(3, 0.5);  // per frame, whatever the frame time
    EXPECT_NEAR(picture->transform()->localEulerAngles().z, 15, 1e-3f);
}

}  // namespace
}  // namespace drawing_test
