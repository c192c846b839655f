/*
 * Draws small scenes on an 8 by 8 screen and checks single pixels, so that layers, draw order,
 * clearing, clipping and projection show up as plain colours. SetUp sets the resolution, installs
 * rendering and then makes the shared white texture and the main camera. Tests add renderers and
 * call Step, which draws a frame that Pixel reads back from the frame buffer, or they call Render
 * to draw into a texture. With the camera over the origin, world x falls at column x + 4 and world
 * y at row 4 - y, because row 0 is the top.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/render/graphics.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/quad_renderer.h"
#include "engine/render/render_module.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "support/headless_world.h"

namespace {

using namespace engine;

// An 8 x 8 screen and a camera whose view is 8 world units high: one unit per pixel.
class CameraTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        Screen::SetResolution(8, 8);
        RenderModule::Install();
        // White, so a renderer's tint comes out unchanged, and point filtered, so no colours are
        // blended at the edges.
        white = std::make_shared<Texture>(2, 2);
        white->filterMode = FilterMode::Point;
        white->Fill({255, 255, 255, 255});
        camera = MakeCamera("Main Camera");
    }
    Camera* MakeCamera(const std::string& name) {
        Object* o = Object::Create(name);
        o->transform()->SetPosition({0, 0, -10});
        auto* c = o->AddComponent<Camera>();
        // Half the height of the view: 4 gives 8 units.
        c->orthographicSize = 4;
        c->backgroundColor = Color::black();
        return c;
    }
    SpriteRenderer* MakeSprite(Vector3 pos, Color color, int layer = 0) {
        Object* o = Object::Create("sprite");
        o->layer = layer;
        o->transform()->SetPosition(pos);
        auto* r = o->AddComponent<SpriteRenderer>();
        // 2 texels at 1 per unit make a sprite of 2 x 2 units around its centre. Centred on whole
        // numbers, its edges fall on pixel edges.
        r->sprite = Sprite::Create(white, Rect(0, 0, 2, 2), {0.5f, 0.5f}, 1);
        r->color = color;
        return r;
    }
    // Four bytes per pixel, rows stored from the top without gaps. Both x and y must be from 0 to
    // 7 on this screen.
    Color32 Pixel(int x, int y) const {
        const auto& fb = Screen::frameBuffer();
        const uint8_t* p = fb.data() + (y * Screen::width() + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    std::shared_ptr<Texture> white;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, SpriteLandsWhereTheWorldMapsOnScreen) {
    MakeSprite({0, 0, 0}, Color::red());
    // Spans x from -4 to -2 and y from 2 to 4, which is columns 0 and 1 in rows 0 and 1.
    MakeSprite({-3, 3, 0}, Color::green());  // top-left corner of the view
    Step();
    EXPECT_EQ(Pixel(3, 3), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(4, 4), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(5, 4), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(Pixel(0, 0), (Color32{0, 255, 0, 255}));  // y up in the world is up on screen
    EXPECT_EQ(Pixel(1, 1), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(Pixel(0, 2), (Color32{0, 0, 0, 255}));
}

TEST_F(CameraTest, CullingMaskDrawsOnlyItsLayers) {
    MakeSprite({-2, 0, 0}, Color::red(), 0);
    MakeSprite({2, 0, 0}, Color::blue(), 8);
    // One bit per layer, so this keeps only the blue sprite on layer 8.
    camera->cullingMask = 1u << 8;
    Step();
    EXPECT_EQ(Pixel(2, 4), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(Pixel(6, 4), (Color32{0, 0, 255, 255}));
    camera->cullingMask = 1u << 0;
    Step();
    EXPECT_EQ(Pixel(2, 4), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(6, 4), (Color32{0, 0, 0, 255}));
}

TEST_F(CameraTest, CamerasDrawByDepthAndDepthOnlyClearKeepsWhatIsBelow) {
    MakeSprite({-2, 0, 0}, Color::red(), 0);
    MakeSprite({-2, 0, 0}, Color::blue(), 8);
    // Both sprites lie at the same place and each camera sees one of them, so the colour tells
    // which camera drew last.
    Camera* overlay = MakeCamera("Overlay");
    overlay->cullingMask = 1u << 8;
    // Clears depth but not colour, so what the main camera drew stays where the overlay draws
    // nothing.
    overlay->clearFlags = CameraClearFlags::Depth;
    camera->cullingMask = 1u << 0;
    overlay->depth = 5;  // created later and deeper: drawn last
    Step();
    EXPECT_EQ(Pixel(2, 4), (Color32{0, 0, 255, 255}));
    overlay->depth = -5;  // drawn first, then the main camera clears over it
    Step();
    EXPECT_EQ(Pixel(2, 4), (Color32{255, 0, 0, 255}));
}

TEST_F(CameraTest, SortingLayerThenOrderThenDistance) {
    // Listed from back to front; a layer later in the list draws over the earlier ones.
    SortingLayers::Set({"Back", "Default", "Front"});
    SpriteRenderer* a = MakeSprite({0, 0, 0}, Color::red());
    SpriteRenderer* b = MakeSprite({0, 0, 5}, Color::blue());  // farther: drawn first
    Step();
    EXPECT_EQ(Pixel(4, 4), (Color32{255, 0, 0, 255}));
    b->sortingOrder = 1;
    Step();
    EXPECT_EQ(Pixel(4, 4), (Color32{0, 0, 255, 255}));
    // The layer outranks the order: a still has order 0 but now covers b, which has order 1.
    a->sortingLayerName = "Front";
    Step();
    EXPECT_EQ(Pixel(4, 4), (Color32{255, 0, 0, 255}));
}

TEST_F(CameraTest, RenderOnceIntoATargetTexture) {
    MakeSprite({0, 0, 0}, Color::red());
    // Keeps the camera out of the frame; an explicit Render still works.
    camera->SetEnabled(false);
    RenderTexture target(16, 8, 24);
    camera->SetTargetTexture(&target);
    camera->backgroundColor = Color::white();
    camera->Render();
    // 8 units high over 8 pixels: the target's aspect widens the view, not the pixels.
    EXPECT_EQ(target.GetPixel32(7, 3), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(target.GetPixel32(8, 4), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(target.GetPixel32(6, 3), (Color32{255, 255, 255, 255}));
    // Render must not leave its target active, or later drawing would go there.
    EXPECT_EQ(RenderTexture::active(), nullptr);
    // A disabled camera is not drawn by the frame.
    camera->SetTargetTexture(nullptr);
    Step();
    EXPECT_EQ(Pixel(4, 4), (Color32{0, 0, 0, 255}));
}

TEST_F(CameraTest, PartialViewportClearsAndClipsItsOwnRectangle) {
    camera->rect = Rect(0, 0.5f, 0.5f, 0.5f);  // the top-left quarter of the screen
    camera->backgroundColor = Color::white();
    // 20 units wide: it would cover the whole screen.
    MakeSprite({0, 0, 0}, Color::blue())->sprite =
        Sprite::Create(white, Rect(0, 0, 2, 2), {0.5f, 0.5f}, 0.1f);
    Step();
    // The viewport covers columns 0 to 3 and rows 0 to 3: its y starts at 0.5 counted from the
    // bottom, while rows count from the top.
    EXPECT_EQ(Pixel(1, 1), (Color32{0, 0, 255, 255}));  // drawn inside the viewport
    EXPECT_EQ(Pixel(5, 1), (Color32{0, 0, 0, 255}));    // outside: untouched
    EXPECT_EQ(Pixel(1, 5), (Color32{0, 0, 0, 255}));
    // A clip rectangle left set would also cut whatever is drawn next.
    EXPECT_EQ(Graphics::HasScissor(), false);
}

TEST_F(CameraTest, ConversionsBetweenWorldScreenAndViewport) {
    camera->transform()->SetPosition({10, 20, -10});
    struct Case {
        Vector3 world, screen;
    } cases[] = {
        {{10, 20, 0}, {4, 4, 10}},
        {{6, 16, 0}, {0, 0, 10}},
        {{14, 24, 5}, {8, 8, 15}},
    };
    // Screen y counts upwards, unlike the rows of Pixel, and z is the distance from the camera.
    // (6, 16) lies 4 left of and 4 below the centre, so it maps to (0, 0), and z = 5 is 15 away
    // from -10.
    for (auto& c : cases) {
        EXPECT_EQ(camera->WorldToScreenPoint(c.world), c.screen);
        EXPECT_EQ(camera->ScreenToWorldPoint(c.screen), c.world);
    }
    // The viewport runs from 0 to 1, so 4 units above the centre is its top edge.
    EXPECT_EQ(camera->WorldToViewportPoint({10, 24, 0}), Vector3(0.5f, 1, 10));
    // Scales by the 8 pixels of each side: 0.25 x 8 = 2 and 0.5 x 8 = 4. The z is passed through.
    EXPECT_EQ(camera->ViewportToScreenPoint({0.25f, 0.5f, 3}), Vector3(2, 4, 3));
    Ray r = camera->ScreenPointToRay({8, 0, 0});
    EXPECT_EQ(r.direction, Vector3(0, 0, 1));
    // Screen (8, 0) is the lower right corner, at 10 + 4 and 20 - 4. The ray starts on the near
    // plane, not at the camera.
    EXPECT_EQ(r.origin, Vector3(14, 16, -10 + camera->nearClipPlane));
    // A turned camera turns its rays and its view.
    camera->transform()->SetEulerAngles({0, 90, 0});
    // A quarter turn about y carries the forward direction from +z to +x.
    EXPECT_EQ(camera->ScreenPointToRay({4, 4, 0}).direction, Vector3(1, 0, 0));
}

TEST_F(CameraTest, QuadRendererProjectsItsRotationOrthographically) {
    Object* o = Object::Create("pen body");
    o->transform()->SetLocalScale({4, 2, 1});
    auto* q = o->AddComponent<QuadRenderer>();
    auto mat = std::make_shared<Material>();
    mat->SetColor(Color::green());
    q->SetSharedMaterial(mat);
    Step();
    int lit = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) lit += Pixel(x, y).g == 255;
    EXPECT_EQ(lit, 8);                           // 4 x 2
    // The cosine of 60 degrees is 0.5, so a width of 4 shows as 2 and 2 x 2 = 4 pixels stay lit.
    o->transform()->SetEulerAngles({0, 60, 0});  // foreshortened to half its width
    Step();
    lit = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) lit += Pixel(x, y).g == 255;
    EXPECT_EQ(lit, 4);
    // The renderer's own material is a copy: the shared one keeps its colour.
    q->material()->SetColor(Color::red());
    EXPECT_EQ(mat->color(), Color::green());
    Step();
    EXPECT_EQ(Pixel(4, 4), (Color32{255, 0, 0, 255}));
}

TEST_F(CameraTest, LineRendererDrawsItsWidthAndGradient) {
    Object* o = Object::Create("line");
    auto* line = o->AddComponent<LineRenderer>();
    line->SetPositions({{-3, 0, 0}, {3, 0, 0}});
    // A width of 2 around y = 0 fills rows 3 and 4, and the end points at -3 and 3 limit it to
    // columns 1 to 6.
    line->startWidth = line->endWidth = 2;
    line->SetStartColor(Color::red());
    line->SetEndColor(Color::blue());
    auto mat = std::make_shared<Material>("Engine/Unlit");
    mat->SetColor("_BaseColor", Color(1, 1, 1, 1));
    line->SetSharedMaterial(mat);
    Step();
    for (int x = 1; x < 7; ++x) {
        EXPECT_EQ(Pixel(x, 3).a, 255) << x;
        EXPECT_EQ(Pixel(x, 4), Pixel(x, 3)) << x;
        EXPECT_EQ(Pixel(x, 2), (Color32{0, 0, 0, 255})) << x;
        EXPECT_EQ(Pixel(x, 5), (Color32{0, 0, 0, 255})) << x;
    }
    // The ends are compared by the stronger channel, since a pixel centre lies slightly inside the
    // line and already mixes both colours.
    EXPECT_GT(Pixel(1, 3).r, Pixel(1, 3).b);
    EXPECT_GT(Pixel(6, 3).b, Pixel(6, 3).r);
    // The material colour multiplies the gradient.
    mat->SetColor("_BaseColor", Color(0, 0, 0, 1));
    Step();
    EXPECT_EQ(Pixel(3, 3), (Color32{0, 0, 0, 255}));
}

}  // namespace
