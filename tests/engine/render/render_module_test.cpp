/*
 * Runs whole frames on a tiny headless screen and checks the bytes that end up in the frame
 * buffer. A test sets up cameras and screen passes, calls Step(), and then reads pixels: cameras
 * draw first, screen passes follow in ascending order, and end-of-frame captures see the result.
 * Further tests load textures and sprites from PNG files under a temporary content root, and check
 * that installing the module twice does not draw twice.
 */
#include "engine/render/render_module.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/files.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "support/headless_world.h"

namespace {

using namespace engine;

class RenderModuleTest : public testing_support::HeadlessWorld {
  protected:
    // A 4 by 2 screen lets tests name single pixels, with x from 0 to 3 and y from 0 to 1. Tests
    // that need another size change it themselves.
    void SetUp() override {
        HeadlessWorld::SetUp();
        Screen::SetResolution(4, 2);
        RenderModule::Install();
    }
    // Rows are packed without padding at four bytes a pixel, so (3, 1) on the 4 by 2 screen starts
    // at byte (1 * 4 + 3) * 4 = 28. Coordinates are not checked and must lie inside the current
    // screen.
    Color32 Pixel(int x, int y) const {
        const uint8_t* p = Screen::frameBuffer().data() + (y * Screen::width() + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

TEST_F(RenderModuleTest, FrameIsCamerasThenScreenPassesByOrder) {
    Object* o = Object::Create("cam");
    auto* cam = o->AddComponent<Camera>();
    cam->backgroundColor = Color::blue();
    std::vector<int> order;
    // Added first but with the higher order, so it must run after the pass at -1. Its rectangle
    // covers pixel (0, 0) alone, which leaves the camera's blue visible at (3, 1).
    RenderModule::AddScreenPass(10, [&](RenderTexture& screen) {
        order.push_back(10);
        EXPECT_EQ(&Graphics::Target(), &screen);
        Graphics::DrawTexture(Rect(0, 0, 1, 1), nullptr, Color::red());
    });
    ListenerToken early = RenderModule::AddScreenPass(-1, [&](RenderTexture& screen) {
        order.push_back(-1);
        EXPECT_EQ(screen.GetPixel32(3, 1), (Color32{0, 0, 255, 255}));  // the camera has drawn already
    });
    Step();
    EXPECT_EQ(order, (std::vector<int>{-1, 10}));
    EXPECT_EQ(Pixel(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(3, 1), (Color32{0, 0, 255, 255}));
    // With the early pass gone, the second frame adds just one more 10 to the list.
    RenderModule::RemoveScreenPass(early);
    Step();
    EXPECT_EQ(order, (std::vector<int>{-1, 10, 10}));
}

TEST_F(RenderModuleTest, ScreenStartsBlackIsOpaqueAndFollowsItsSize) {
    Step();
    EXPECT_EQ(Screen::frameBuffer().size(), 4u * 2 * 4);
    EXPECT_EQ(Pixel(1, 1), (Color32{0, 0, 0, 255}));
    // A camera clearing with a transparent colour still gives an opaque frame.
    Object::Create("cam")->AddComponent<Camera>()->backgroundColor = Color(1, 0, 0, 0);
    Step();
    EXPECT_EQ(Pixel(1, 1), (Color32{255, 0, 0, 255}));
    Screen::SetResolution(3, 3);
    Step();
    EXPECT_EQ(RenderModule::ScreenTarget().width(), 3);
    EXPECT_EQ(Screen::frameBuffer().size(), 3u * 3 * 4);
}

// Each case leaves red in the screen target, adds one blue camera and looks at pixel (0, 0). Blue
// is right only when the camera clears the whole screen; otherwise the pixel must be black, and
// red would mean the old frame showed through. The partial viewport starts at 0.5 of the width,
// which is pixel 2, so (0, 0) lies outside it.
TEST_F(RenderModuleTest, EachFrameStartsBlackUnlessTheFirstScreenCameraPaintsItAll) {
    struct Case {
        const char* name;
        CameraClearFlags flags;
        Rect viewport;
        bool toTexture;
        Color32 expect;  // pixel (0, 0), outside the partial viewport
    } cases[] = {
        {"camera drawing into a texture",
         CameraClearFlags::SolidColor,
         Rect(0, 0, 1, 1),
         true,
         {0, 0, 0, 255}},
        {"camera that clears nothing", CameraClearFlags::Nothing, Rect(0, 0, 1, 1), false, {0, 0, 0, 255}},
        {"depth-only camera", CameraClearFlags::Depth, Rect(0, 0, 1, 1), false, {0, 0, 0, 255}},
        {"partial viewport", CameraClearFlags::SolidColor, Rect(0.5f, 0, 0.5f, 1), false, {0, 0, 0, 255}},
        {"full clear", CameraClearFlags::SolidColor, Rect(0, 0, 1, 1), false, {0, 0, 255, 255}},
    };
    RenderTexture elsewhere(2, 2);
    for (const Case& c : cases) {
        RenderModule::ScreenTarget().Clear(Color::red());  // left over from the frame before
        auto* cam = Object::Create("cam")->AddComponent<Camera>();
        cam->backgroundColor = Color::blue();
        cam->clearFlags = c.flags;
        cam->rect = c.viewport;
        if (c.toTexture) cam->SetTargetTexture(&elsewhere);
        Step();
        EXPECT_EQ(Pixel(0, 0), c.expect) << c.name;
        // The objects stay in the world, so a camera left enabled would also draw in the following
        // cases and could hide their result.
        cam->SetEnabled(false);
    }
}

TEST_F(RenderModuleTest, CaptureAtEndOfFrameGetsTheFinishedScreen) {
    RenderModule::AddScreenPass(0, [](RenderTexture&) { Graphics::Clear(Color::green()); });
    std::shared_ptr<Texture> shot;
    // The request only queues the callback, so shot stays empty until Step() has finished the
    // frame, including the green screen pass.
    RenderModule::CaptureScreenAtEndOfFrame([&](std::shared_ptr<Texture> t) { shot = std::move(t); });
    EXPECT_FALSE(shot);
    Step();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 4);
    EXPECT_EQ(shot->height(), 2);
    EXPECT_EQ(shot->GetPixel32(2, 1), (Color32{0, 255, 0, 255}));
    // One capture per request.
    shot.reset();
    Step();
    EXPECT_FALSE(shot);
}

TEST_F(RenderModuleTest, TexturesAndSpritesLoadFromPngResources) {
    std::string root = testing_support::MakeTempDir("render-res");
    std::filesystem::create_directories(root + "/resources/textures");
    Texture t(3, 2);
    // The marked pixel is in the last column and row, with four different channel values, so
    // swapped channels, flipped rows or colours multiplied by alpha would show up after loading.
    t.SetPixel32(2, 1, {1, 2, 3, 4});
    ASSERT_TRUE(Files::WriteAtomic(root + "/resources/textures/dot.png", t.EncodeToPNG()));
    ASSERT_TRUE(Files::WriteAtomic(root + "/resources/textures/bad.png", "garbage"));
    Resources::SetContentRoot(root);
    // Resource paths leave out both the resources folder and the .png extension, and the same path
    // serves as a Texture or a Sprite depending on the type asked for.
    auto tex = Resources::Load<Texture>("textures/dot");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->name, "dot");
    EXPECT_EQ(tex->GetPixel32(2, 1), (Color32{1, 2, 3, 4}));
    auto sprite = Resources::Load<Sprite>("textures/dot");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->rect(), Rect(0, 0, 3, 2));
    EXPECT_EQ(sprite->texture()->width(), 3);
    EXPECT_FALSE(Resources::Load<Texture>("textures/bad"));
    EXPECT_FALSE(Resources::Load<Texture>("textures/none"));
    std::filesystem::remove_all(root);
}

TEST_F(RenderModuleTest, ReinstallKeepsPassesAndDrawsOnce) {
    int before = 0, after = 0;
    RenderModule::AddScreenPass(0, [&](RenderTexture&) { ++before; });
    // If a second install hooked the frame again, the passes would run twice and the counts would
    // be 2; if it dropped the list, before would stay 0.
    RenderModule::Install();
    RenderModule::AddScreenPass(0, [&](RenderTexture&) { ++after; });
    Step();
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    RenderModule::Uninstall();
    Step();
    EXPECT_EQ(before, 1);
    EXPECT_FALSE(RenderModule::IsInstalled());
}

}  // namespace
