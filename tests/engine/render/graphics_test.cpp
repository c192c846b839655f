/*
 * Draws small pictures through Graphics and compares the resulting pixels with worked-out values,
 * or with the same picture drawn by a second route that has to agree. The first half pins down the
 * basics: which pixels a shape covers, how texels are filtered, how blends combine, and what
 * scissor, mask, blit and copies do. The later tests guard the shortcuts, drawing one scene
 * through a fast path and again through a slower one, then comparing whole targets. Draws go to
 * whichever RenderTexture is active, so tests that compare two targets switch the active one
 * before each draw and put the fixture's target back at the end.
 */
#include "engine/render/graphics.h"

#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/span_kernels_avx2.h"
#include "engine/render/texture.h"
#include "support/headless_world.h"

namespace {

using namespace engine;

// GoogleTest builds a new fixture object for each test, so target starts fresh every time. The
// active target, the scissor and the mask are set through static calls instead, so the fixture has
// to set and undo them itself.
class GraphicsTest : public testing_support::HeadlessWorld {
  protected:
    // The draw calls name no destination, so target must be active before a test body runs.
    // Clearing to alpha 0 is what lets Coverage tell drawn pixels from untouched ones.
    void SetUp() override {
        HeadlessWorld::SetUp();
        RenderTexture::SetActive(&target);
        target.Clear(Color::clear());
    }
    // Scissor and mask are dropped here so that a test which stops early cannot limit the drawing
    // of the next one. The active pointer is reset before the fixture, and target with it, is
    // destroyed.
    void TearDown() override {
        Graphics::ClearScissor();
        Graphics::ClearMask();
        RenderTexture::SetActive(nullptr);
        HeadlessWorld::TearDown();
    }
    // One character per pixel: '#' where alpha > 0.
    std::string Coverage() const {
        std::string s;
        for (int y = 0; y < target.height(); ++y) {
            // Only alpha counts, so an opaque black pixel shows as '#' too. A test using this
            // picture has to start from a clear target, not a black one. Row 0 comes out first,
            // which makes the string read top to bottom like the screen.
            for (int x = 0; x < target.width(); ++x) s += target.GetPixel32(x, y).a ? '#' : '.';
            s += '\n';
        }
        return s;
    }
    // The sides differ, so swapped x and y would show up in the pictures. No depth is asked for,
    // and DepthReadsOneAfterEveryClear relies on that.
    RenderTexture target{6, 4};
};

TEST_F(GraphicsTest, QuadCoversPixelCentresWithYDown) {
    Graphics::DrawTexture(Rect(1, 0, 3, 2), nullptr, Color::white());
    // The quad spans x 1 to 4 and y 0 to 2, so the centres at 1.5, 2.5 and 3.5 fall inside in rows
    // 0 and 1. Row 0 being covered is what shows that y grows downwards.
    EXPECT_EQ(Coverage(),
              ".###..\n"
              ".###..\n"
              "......\n"
              "......\n");
    target.Clear(Color::clear());
    // Edges through pixel centres: left/top inclusive, right/bottom exclusive.
    Graphics::DrawTexture(Rect(0.5f, 1.5f, 2, 2), nullptr, Color::white());
    // The quad spans x 0.5 to 2.5: centres 0.5 and 1.5 are in, 2.5 lies on the right edge and is
    // out. Rows work the same way with 1.5 and 2.5 in and 3.5 out. This half-open rule is what
    // lets neighbouring quads meet without drawing a pixel twice.
    EXPECT_EQ(Coverage(),
              "......\n"
              "##....\n"
              "##....\n"
              "......\n");
}

TEST_F(GraphicsTest, TextureTopRowLandsAtTheTopAndQuadsClipToTheTarget) {
    Texture tex(2, 2);
    tex.filterMode = FilterMode::Point;
    tex.SetPixel32(0, 0, {255, 0, 0, 255});
    tex.SetPixel32(1, 0, {0, 255, 0, 255});
    tex.SetPixel32(0, 1, {0, 0, 255, 255});
    tex.SetPixel32(1, 1, {255, 255, 0, 255});
    // Each texel covers 2 x 2 pixels here, and only the top left quarter of the quad lies on the
    // target. That quarter is all texel (0, 0), so pixel (5, 3) must still be red. If clipping
    // squeezed the texture into the visible part, it would show the yellow texel instead.
    Graphics::DrawTexture(Rect(4, 2, 4, 4), &tex, Color::white());  // half outside
    EXPECT_EQ(target.GetPixel32(4, 2), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(target.GetPixel32(5, 3), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(target.GetPixel32(3, 2), (Color32{0, 0, 0, 0}));
    target.Clear(Color::clear());
    Graphics::DrawTexture(Rect(0, 0, 2, 2), &tex, Color::white());
    EXPECT_EQ(target.GetPixel32(1, 0), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(target.GetPixel32(0, 1), (Color32{0, 0, 255, 255}));
}

TEST_F(GraphicsTest, RotatedQuadTurnsClockwiseOnScreen) {
    Texture tex(2, 1);
    tex.filterMode = FilterMode::Point;
    tex.SetPixel32(0, 0, {255, 0, 0, 255});
    tex.SetPixel32(1, 0, {0, 255, 0, 255});
    // A 2x1 strip turned 90 degrees about its centre (1.5, 2): the left half goes up.
    Graphics::DrawTexture(Rect(0.5f, 1.5f, 2, 1), 90, Vector2(1.5f, 2), &tex, nullptr);
    // The strip covers x 0.5 to 2.5 and y 1.5 to 2.5 before turning. Afterwards it covers x 1 to 2
    // and y 1 to 3, which is exactly pixels (1, 1) and (1, 2). Red on top means a positive angle
    // turns clockwise with y pointing down; the other direction would swap the two colours.
    EXPECT_EQ(target.GetPixel32(1, 1), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(target.GetPixel32(1, 2), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(Coverage(),
              "......\n"
              ".#....\n"
              ".#....\n"
              "......\n");
}

// The target holds premultiplied colour, which is why white at alpha 51 on a clear pixel is stored
// as 51 in all four channels. For half alpha over blue, red gives 255 * 128 / 255 = 128 and blue
// keeps 255 * 127 / 255 = 127. Additive weights the tint by its alpha first: 100 + 128 = 228,
// while 200 + 128 stops at 255. Multiply takes 200 * 128 / 255 to 100, and a source with alpha 0
// leaves the target as it was.
TEST_F(GraphicsTest, EachBlendModeCombinesSourceAndTarget) {
    struct Case {
        const char* name;
        BlendMode blend;
        Color32 dst, tint, expect;
    } cases[] = {
        {"straight over, half alpha",
         BlendMode::StraightOver,
         {0, 0, 255, 255},
         {255, 0, 0, 128},
         {128, 0, 127, 255}},
        {"straight over, opaque",
         BlendMode::StraightOver,
         {0, 0, 255, 255},
         {10, 20, 30, 255},
         {10, 20, 30, 255}},
        {"straight over, on clear",
         BlendMode::StraightOver,
         {0, 0, 0, 0},
         {255, 255, 255, 51},
         {51, 51, 51, 51}},
        {"premultiplied over",
         BlendMode::PremultipliedOver,
         {0, 0, 255, 255},
         {128, 0, 0, 128},
         {128, 0, 127, 255}},
        {"premultiplied over, on clear",
         BlendMode::PremultipliedOver,
         {0, 0, 0, 0},
         {100, 50, 0, 100},
         {100, 50, 0, 100}},
        {"additive saturates",
         BlendMode::Additive,
         {200, 100, 0, 255},
         {255, 255, 0, 128},
         {255, 228, 0, 255}},
        {"multiply, opaque",
         BlendMode::Multiply,
         {200, 100, 50, 255},
         {128, 255, 0, 255},
         {100, 100, 0, 255}},
        {"multiply, clear source keeps target",
         BlendMode::Multiply,
         {200, 100, 50, 255},
         {0, 0, 0, 0},
         {200, 100, 50, 255}},
        {"replace", BlendMode::Replace, {200, 100, 50, 255}, {1, 2, 3, 4}, {1, 2, 3, 4}},
    };
    // The whole target is refilled for each case, so no case sees the result of the one before.
    // Pixel (1, 0) lies just right of the 1 x 1 quad and catches a blend that writes past its
    // span.
    for (const Case& c : cases) {
        target.Fill(c.dst);
        Graphics::DrawTexture(Rect(0, 0, 1, 1), nullptr, c.tint.ToColor(), c.blend);
        EXPECT_EQ(target.GetPixel32(0, 0), c.expect) << c.name;
        EXPECT_EQ(target.GetPixel32(1, 0), c.dst) << c.name << " (outside the quad)";
    }
}

// Texel centres sit at half steps, so a pixel's place between texels is u * width - 0.5. Across 4
// pixels the 2 texels are read at -0.25, 0.25, 0.75 and 1.25. Pixel 1 therefore takes a quarter of
// the second texel, 200 / 4 = 50, and pixel 2 takes three quarters, 150.
TEST_F(GraphicsTest, BilinearQuadSamplesTexelCentresExactlyAndBlendsBetween) {
    Texture tex(2, 1);
    tex.SetPixel32(0, 0, {0, 0, 0, 255});
    tex.SetPixel32(1, 0, {200, 100, 40, 255});
    // Drawn 1:1 every pixel centre is a texel centre.
    Graphics::DrawTexture(Rect(0, 0, 2, 1), &tex, Color::white(), BlendMode::Replace);
    EXPECT_EQ(target.GetPixel32(0, 0), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(target.GetPixel32(1, 0), (Color32{200, 100, 40, 255}));
    // Stretched to 4 pixels: the outer pixels clamp to the edge texels, the inner ones blend 1:3 and 3:1.
    Graphics::DrawTexture(Rect(0, 1, 4, 1), &tex, Color::white(), BlendMode::Replace);
    EXPECT_EQ(target.GetPixel32(0, 1), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(target.GetPixel32(1, 1), (Color32{50, 25, 10, 255}));
    EXPECT_EQ(target.GetPixel32(2, 1), (Color32{150, 75, 30, 255}));
    EXPECT_EQ(target.GetPixel32(3, 1), (Color32{200, 100, 40, 255}));
    // Repeat wrapping blends the right edge with the left column.
    tex.wrapMode = WrapMode::Repeat;
    Graphics::DrawTexture(Rect(0, 2, 4, 1), &tex, Color::white(), BlendMode::Replace);
    // Pixel 3 reads at 1.25: three quarters of the second texel and a quarter of the one after it,
    // which wraps round to the black first texel, giving 150. Pixel 0 reads at -0.25 and picks up
    // a quarter of the second texel from the other side, giving 50.
    EXPECT_EQ(target.GetPixel32(3, 2), (Color32{150, 75, 30, 255}));
    EXPECT_EQ(target.GetPixel32(0, 2), (Color32{50, 25, 10, 255}));
}

TEST_F(GraphicsTest, StraightBlendFiltersPremultipliedSoClearTexelsBleedNoColour) {
    Texture tex(2, 1);
    tex.SetPixel32(0, 0, {255, 0, 0, 255});
    tex.SetPixel32(1, 0, {0, 255, 0, 0});  // invisible green
    // Colour has to be multiplied by alpha before the texels are mixed. Filtering the raw values
    // would give green 191 at alpha 64, and blending that would leave about 48 of green in a pixel
    // where green was meant to be invisible.
    Graphics::DrawTexture(Rect(0, 0, 4, 1), &tex, Color::white(), BlendMode::StraightOver);
    Color32 mid = target.GetPixel32(2, 0);  // a quarter red texel, three quarters clear
    EXPECT_EQ(mid.g, 0);
    // A quarter of 255 is 63.75, rounded to 64. Red equals alpha because the target stores
    // premultiplied colour.
    EXPECT_EQ(mid.r, 64);
    EXPECT_EQ(mid.a, 64);
}

TEST_F(GraphicsTest, MipLevelIsUsedWhenMinifying) {
    Texture tex(4, 4, TextureFormat::RGBA32, true);
    tex.Fill({255, 255, 255, 255});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; x += 2) tex.SetPixel32(x, y, {0, 0, 0, 255});
    // Called after the last texel is written and before the draw, so that the smaller levels are
    // built from the striped picture and not from the white fill.
    tex.Apply();
    Graphics::DrawTexture(Rect(0, 0, 1, 1), &tex, Color::white(), BlendMode::Replace);
    // Averaged stripes, not one sampled stripe.
    EXPECT_EQ(target.GetPixel32(0, 0), (Color32{128, 128, 128, 255}));
}

// The quad is drawn with no texture argument and takes its look from the material. The material's
// texture is a single opaque white texel, so the pixel shows the material's colour unchanged.
TEST_F(GraphicsTest, MaterialColourAndTextureFeedTheQuad) {
    Material mat("Engine/Premultiplied");
    Texture tex(1, 1);
    tex.Fill({255, 255, 255, 255});
    mat.SetMainTexture(&tex);
    mat.SetColor(Color32(0, 0, 255, 255).ToColor());
    Graphics::DrawTexture(Rect(0, 0, 6, 4), nullptr, &mat);
    EXPECT_EQ(target.GetPixel32(5, 3), (Color32{0, 0, 255, 255}));
    // The blend can be overridden per material.
    mat.SetBlendMode(BlendMode::Additive);
    mat.SetColor(Color32(255, 0, 0, 255).ToColor());
    Graphics::DrawTexture(Rect(0, 0, 1, 1), nullptr, &mat);
    // The first draw left the whole target blue. Adding red keeps that blue, giving magenta; had
    // the shader's own premultiplied blend still been used, opaque red would have replaced it.
    EXPECT_EQ(target.GetPixel32(0, 0), (Color32{255, 0, 255, 255}));
}

TEST_F(GraphicsTest, MaskedShaderShowsThePictureThroughTheMaskAlpha) {
    Texture picture(2, 1), mask(2, 1);
    picture.filterMode = mask.filterMode = FilterMode::Point;
    picture.Fill({0, 200, 0, 255});
    mask.SetPixel32(0, 0, {0, 0, 0, 255});
    mask.SetPixel32(1, 0, {0, 0, 0, 0});
    Material mat("Engine/Masked");
    // The mask is bound to the material by name, while the picture is passed to the draw call.
    // Only the mask's alpha matters: its colour is black everywhere, yet the first pixel shows the
    // picture's full green.
    mat.SetTexture("_MaskTex", &mask);
    target.Fill({10, 10, 10, 255});
    Graphics::DrawTexture(Rect(0, 0, 2, 1), &picture, &mat);
    EXPECT_EQ(target.GetPixel32(0, 0), (Color32{0, 200, 0, 255}));
    EXPECT_EQ(target.GetPixel32(1, 0), (Color32{10, 10, 10, 255}));
    // The mask has its own size; partial alpha shows the picture partly.
    Texture soft(1, 1);
    soft.Fill({0, 0, 0, 51});
    mat.SetTexture("_MaskTex", &soft);
    target.Fill({0, 0, 0, 255});
    Graphics::DrawTexture(Rect(0, 1, 6, 3), &picture, &mat);
    // Alpha 51 is a fifth of 255, so a fifth of the picture's green 200 lands on black: 40. The
    // single mask texel is stretched over all 6 x 3 pixels, which shows that the mask is read by
    // uv and not by pixel position.
    EXPECT_EQ(target.GetPixel32(5, 3), (Color32{0, 40, 0, 255}));
    EXPECT_EQ(target.GetPixel32(0, 0), (Color32{0, 0, 0, 255}));
}

// Fragment function for the blit test. It takes its position and colour from the material and
// compares only u with the position's x, so the y given in _Pos has no effect. Pixels outside the
// stripe return the source texel, which is how the test tells whether the old picture was read.
Color StampAtPos(const FragmentInput& in) {
    Vector4 pos = in.material->GetVector("_Pos");
    Color src = Shader::SampleTexture(in.mainTexture, in.uv);
    bool hit = std::abs(in.uv.x - pos.x) < 0.2f;  // a column stripe
    return hit ? in.material->color() : src;
}

TEST_F(GraphicsTest, BlitRunsACustomShaderOverTheWholeTarget) {
    // Registered before the material is made, since the material refers to the shader by this
    // name. Replace writes the function's result as it is, without mixing in what the destination
    // held.
    Shader::Register("Test/StampAtPos", BlendMode::Replace, StampAtPos);
    Material mat("Test/StampAtPos");
    mat.SetVector("_Pos", Vector4(0.25f, 0.5f));
    mat.SetColor(Color::red());
    RenderTexture a(4, 2), b(4, 2);
    a.Clear(Color::white());
    Graphics::Blit(&a, &b, &mat);
    // Four pixels across put u at 0.125, 0.375, 0.625 and 0.875. With the stripe at 0.25 and a
    // reach of 0.2, columns 0 and 1 turn red while 2 and 3 copy the white source.
    EXPECT_EQ(b.GetPixel32(1, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(b.GetPixel32(3, 1), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(RenderTexture::active(), &target);  // the caller's target stays active
    // Blit into its own source reads the old picture.
    mat.SetVector("_Pos", Vector4(0.75f, 0.5f));
    Graphics::Blit(&b, &b, &mat);
    // The stripe now covers columns 2 and 3, so column 1 is copied from the source and must still
    // hold the red of the first blit. Writing into a picture while reading it could lose that,
    // hence the check on both columns.
    EXPECT_EQ(b.GetPixel32(1, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(b.GetPixel32(3, 0), (Color32{255, 0, 0, 255}));
}

TEST_F(GraphicsTest, CopiesAndReadBack) {
    Texture src(6, 4);
    src.Fill({1, 2, 3, 4});
    // The one odd texel sits in the last corner, so a copy that drops the final row or column, or
    // mixes up the axes, changes the result.
    src.SetPixel32(5, 3, {9, 9, 9, 9});
    target.CopyFrom(src);
    EXPECT_EQ(target.GetPixel32(5, 3), (Color32{9, 9, 9, 9}));
    RenderTexture other(6, 4);
    Graphics::CopyTexture(target, other);
    EXPECT_EQ(other.GetPixels32(), src.GetPixels32());
    Texture small(2, 2, TextureFormat::RGB24);  // the top-left block, alpha kept opaque
    Graphics::CopyTexture(target, small);
    EXPECT_EQ(small.GetPixel32(1, 1), (Color32{1, 2, 3, 255}));

    // Read a rectangle of the active target; RGB24 destinations get opaque alpha.
    Texture rgb(3, 3, TextureFormat::RGB24);
    // The rectangle is x, y, width, height in the active target, which is still the fixture's. Its
    // pixels (4, 2) to (5, 3) go to (1, 1) to (2, 2) of the destination, so the marked corner
    // arrives at (2, 2). Texel (0, 0) is not written and keeps its opaque black.
    RenderTexture::ReadPixels(rgb, RectInt{4, 2, 2, 2}, 1, 1);
    EXPECT_EQ(rgb.GetPixel32(2, 2), (Color32{9, 9, 9, 255}));
    EXPECT_EQ(rgb.GetPixel32(1, 1), (Color32{1, 2, 3, 255}));
    EXPECT_EQ(rgb.GetPixel32(0, 0), (Color32{0, 0, 0, 255}));
    // A rectangle hanging off the source is clipped, not wrapped.
    Texture rgba(2, 2);
    // Only pixel (5, 3) of the 2 x 2 rectangle exists in the source. It lands at (0, 0), and the
    // other three destination texels keep their clear start value.
    RenderTexture::ReadPixels(rgba, RectInt{5, 3, 2, 2}, 0, 0);
    EXPECT_EQ(rgba.GetPixel32(0, 0), (Color32{9, 9, 9, 9}));
    EXPECT_EQ(rgba.GetPixel32(1, 1), (Color32{0, 0, 0, 0}));
}

// Releasing gives up the pixels, and the next draw creates them again without being asked. The
// pixel beside the drawn quad shows the old white is gone, so callers must redraw a target after
// releasing it.
TEST_F(GraphicsTest, ReleasedTargetComesBackCleared) {
    target.Clear(Color::white());
    target.Release();
    EXPECT_FALSE(target.IsCreated());
    Graphics::DrawTexture(Rect(0, 0, 1, 1), nullptr, Color::red());
    EXPECT_TRUE(target.IsCreated());
    EXPECT_EQ(target.GetPixel32(1, 0), (Color32{0, 0, 0, 0}));
}

TEST_F(GraphicsTest, DepthReadsOneAfterEveryClear) {
    RenderTexture deep(3, 2, 24);
    ASSERT_NE(deep.depthBuffer(), nullptr);
    // Index 5 is the last of the 3 x 2 depth values. A value of 1 before any clear shows that a
    // new target starts out with its depth already reset.
    EXPECT_EQ(deep.depthBuffer()[5], 1.0f);
    deep.depthBuffer()[5] = 0.25f;
    // The second argument decides whether depth is cleared along with colour. Passing false has to
    // leave the 0.25 in place, and leaving the argument out resets it to 1.
    deep.Clear(Color::red(), false);  // colour only
    EXPECT_EQ(deep.depthBuffer()[5], 0.25f);
    deep.Clear(Color::red());
    EXPECT_EQ(deep.depthBuffer()[5], 1.0f);
    deep.depthBuffer()[0] = 0.5f;
    deep.ClearDepth();
    EXPECT_EQ(deep.depthBuffer()[0], 1.0f);
    deep.depthBuffer()[0] = 0.5f;
    deep.Release();
    // Asking for the buffer after a release brings it back at 1, not at the 0.5 written just
    // before. The pointer is fetched anew for each access, since one kept from before the release
    // could not be relied on.
    EXPECT_EQ(deep.depthBuffer()[0], 1.0f);
    EXPECT_EQ(target.depthBuffer(), nullptr);  // made without depth
}

TEST_F(GraphicsTest, ScissorAndMaskLimitWhatIsDrawn) {
    Graphics::SetScissor(RectInt{1, 1, 3, 2});
    Graphics::DrawTexture(Rect(0, 0, 6, 4), nullptr, Color::white());
    // The triangle's long edge passes through (6, 4), the target's far corner, so without the
    // scissor it would cover every pixel. The picture below then shows that triangles are held to
    // the same rectangle as quads.
    std::vector<Vertex> tri = {
        {{0, 0}, {}, Color::white()}, {{12, 0}, {}, Color::white()}, {{0, 8}, {}, Color::white()}};
    Graphics::DrawTriangles(tri, {0, 1, 2}, nullptr, nullptr);
    EXPECT_EQ(Coverage(),
              "......\n"
              ".###..\n"
              ".###..\n"
              "......\n");
    Graphics::ClearScissor();
    target.Fill({0, 0, 0, 255});
    // The mask's alpha is the coverage: full, none, half; beyond the mask nothing is drawn.
    Texture mask(3, 4);
    mask.SetPixel32(0, 0, {0, 0, 0, 255});
    mask.SetPixel32(1, 0, {0, 0, 0, 0});
    mask.SetPixel32(2, 0, {0, 0, 0, 51});
    Graphics::SetMask(&mask);
    Graphics::DrawTexture(Rect(0, 0, 6, 1), nullptr, Color(1, 1, 1, 1), BlendMode::Replace);
    EXPECT_EQ(target.GetPixel32(0, 0), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(target.GetPixel32(1, 0), (Color32{0, 0, 0, 255}));
    // The mask decides how much of the blended result replaces the old pixel, even under Replace.
    // Alpha 51 is a fifth, so white over opaque black gives 51 in colour while alpha stays at 255.
    EXPECT_EQ(target.GetPixel32(2, 0), (Color32{51, 51, 51, 255}));
    // Column 4 is past the mask's width of 3, so it stays black although the quad covers it. Once
    // the mask is cleared, the same draw reaches it.
    EXPECT_EQ(target.GetPixel32(4, 0), (Color32{0, 0, 0, 255}));
    Graphics::ClearMask();
    Graphics::DrawTexture(Rect(0, 0, 6, 1), nullptr, Color::white(), BlendMode::Replace);
    EXPECT_EQ(target.GetPixel32(4, 0), (Color32{255, 255, 255, 255}));
}

// The two triangles have the quad's corners, uvs and a single tint. The comparison is exact, with
// no tolerance for rounding, so such a pair has to sample and blend just as the quad does.
// Fractional corners, unequal texels and a translucent tint leave little room for a difference to
// hide.
TEST_F(GraphicsTest, QuadShapedTrianglePairsDrawLikeTheQuad) {
    Texture tex(3, 2);
    for (int i = 0; i < 6; ++i)
        tex.SetPixel32(i % 3, i / 3, Color32(40 * i, 255 - 30 * i, 7 * i, 100 + 30 * i));
    Color tint(1, 0.5f, 0.25f, 0.8f);
    RenderTexture expect(6, 4);
    expect.Clear(Color::clear());
    RenderTexture::SetActive(&expect);
    Graphics::DrawTexture(Rect(0.3f, 0.2f, 5.1f, 3.4f), &tex, tint);
    RenderTexture::SetActive(&target);
    // Corners in the order a mesh builder lists them: bottom left, top left, top right, bottom right.
    std::vector<Vertex> v = {{{0.3f, 3.6f}, {0, 1}, tint},
                             {{0.3f, 0.2f}, {0, 0}, tint},
                             {{5.4f, 0.2f}, {1, 0}, tint},
                             {{5.4f, 3.6f}, {1, 1}, tint}};
    Graphics::DrawTriangles(v, {0, 1, 2, 2, 3, 0}, &tex, nullptr);
    EXPECT_EQ(target.GetPixels32(), expect.GetPixels32());
}

TEST_F(GraphicsTest, HugeNanAndTiledQuadsStayInBounds) {
    // The corners lie far beyond what an int can hold, so the rectangle has to be clipped to the
    // target before its edges become pixel indices. It still covers the whole target.
    Graphics::DrawTexture(Rect(-1e12f, -1e12f, 2e12f, 2e12f), nullptr, Color::white());
    EXPECT_EQ(Coverage(), "######\n######\n######\n######\n");
    target.Clear(Color::clear());
    // A quad with a NaN corner has no usable position and must draw nothing. The next one is a
    // valid quad, but lies wholly to the right of the target.
    Graphics::DrawTexture(Rect(NAN, 0, 3, 3), nullptr, Color::white());
    Graphics::DrawTexture(Rect(1e12f, 0, 3, 3), nullptr, Color::white());
    EXPECT_EQ(Coverage(), "......\n......\n......\n......\n");
    // A texture repeated a million times across the quad still lands texel by texel.
    Texture tex(2, 1);
    tex.filterMode = FilterMode::Point;
    tex.wrapMode = WrapMode::Repeat;
    tex.SetPixel32(0, 0, {255, 0, 0, 255});
    tex.SetPixel32(1, 0, {0, 0, 255, 255});
    Quad q;
    q.p0 = {0, 0};
    q.p1 = {6, 0};
    q.p3 = {0, 1};
    // Three repeats of a two-texel texture over six pixels give one texel per pixel, so the
    // colours alternate. The uvs start at 1000000, where neighbouring floats are 0.0625 apart; the
    // whole repeats have to be taken off without losing the half-texel steps that choose the
    // texel.
    q.uv = Rect(1000000, 0, 3, 1);
    Graphics::DrawQuad(q, &tex, nullptr, BlendMode::Replace);
    for (int x = 0; x < 6; ++x) EXPECT_EQ(target.GetPixel32(x, 0).r, x % 2 == 0 ? 255 : 0) << x;
}

// Blue is 128 in every texel, so at half alpha over black a pixel drawn once holds about 64. Drawn
// twice it would hold about 96, and missed it would hold 0, both far outside the tolerance of 1.
// That margin lets this test catch fill rule mistakes while allowing the two routes to round
// differently.
TEST_F(GraphicsTest, TrianglesShareEdgesWithoutGapsOrOverlap) {
    // A quad cut along its diagonal (not in quad order), half transparent: a pixel drawn twice
    // or not at all would differ by far more than rounding.
    Texture tex(4, 4);
    for (int i = 0; i < 16; ++i) tex.SetPixel32(i % 4, i / 4, Color32(i * 16, 255 - i * 16, 128, 255));
    Color tint(1, 1, 1, 0.5f);
    RenderTexture expect(6, 4);
    // The square puts pixel centres exactly on the diagonal.
    for (Rect r : {Rect(0, 0, 6, 4), Rect(1, 0, 4, 4), Rect(0.5f, 0.25f, 4.75f, 3.5f)}) {
        expect.Clear(Color::black());
        target.Clear(Color::black());
        RenderTexture::SetActive(&expect);
        Graphics::DrawTexture(r, &tex, tint);
        RenderTexture::SetActive(&target);
        std::vector<Vertex> v = {{{r.x, r.y}, {0, 0}, tint},
                                 {{r.xMax(), r.y}, {1, 0}, tint},
                                 {{r.xMax(), r.yMax()}, {1, 1}, tint},
                                 {{r.x, r.yMax()}, {0, 1}, tint}};
        // Both triangles use corners 0 and 2, the diagonal. Centres lying exactly on it belong to
        // both outlines, yet only one triangle may draw them. In the square, pixel (1, 0) is such
        // a case, with its centre at (1.5, 0.5).
        Graphics::DrawTriangles(v, {0, 1, 2, 0, 2, 3}, &tex, nullptr);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) {
                Color32 a = target.GetPixel32(x, y), b = expect.GetPixel32(x, y);
                EXPECT_NEAR(a.r, b.r, 1) << x << "," << y;
                EXPECT_NEAR(a.g, b.g, 1) << x << "," << y;
                EXPECT_NEAR(a.b, b.b, 1) << x << "," << y;
            }
    }
}

TEST_F(GraphicsTest, TrianglesInterpolateVertexColours) {
    std::vector<Vertex> v = {{{0, 0}, {0, 0}, Color::red()},
                             {{6, 0}, {1, 0}, Color::red()},
                             {{0, 4}, {0, 1}, Color::blue()},
                             {{6, 4}, {1, 1}, Color::blue()}};
    // The triangles share the edge from corner 1 to corner 2. The top corners are both red and the
    // bottom ones both blue, so colour changes with y only.
    Graphics::DrawTriangles(v, {0, 1, 2, 1, 3, 2}, nullptr, nullptr);
    EXPECT_EQ(Coverage(), "######\n######\n######\n######\n");
    Color32 top = target.GetPixel32(2, 0), bottom = target.GetPixel32(2, 3);
    // Row 0 has its centre an eighth of the way down, so red is about 255 * 7 / 8 = 223 there, and
    // blue is the same in row 3. The limit of 200 leaves room for rounding.
    EXPECT_GT(top.r, 200);
    EXPECT_GT(bottom.b, 200);
}

}  // namespace

namespace {

// Soft round coverage, r == g == b == a (the renderer's one-channel path).
void FillSoftBrush(engine::Texture& t, int size) {
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Maps texel centres to the range -1 to 1 on both axes, which makes the brush
            // symmetric. With size 16 the first centre is at -0.9375 and the last at 0.9375.
            float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            // Full strength up to a third of the radius, then a straight fall to 0 at the rim.
            // Corners are clear, but the middle of each side is not quite: at size 16 it still
            // holds about 23. That is why the way edge texels are clamped can show in the tests
            // using this brush.
            auto a = static_cast<uint8_t>(std::lround(std::clamp(1.5f - 1.5f * d, 0.0f, 1.0f) * 255));
            t.SetPixel32(x, y, {a, a, a, a});
        }
}

TEST_F(GraphicsTest, CoverageFastPathMatchesTheFullColourPath) {
    constexpr int kSize = 16;
    Texture grey(kSize, kSize);
    FillSoftBrush(grey, kSize);
    // The same brush with two extra columns: a copy of the last one, then a colour texel that
    // is never sampled but keeps the texture off the one-channel path.
    Texture colour(kSize + 2, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) colour.SetPixel32(x, y, grey.GetPixel32(x, y));
        colour.SetPixel32(kSize, y, grey.GetPixel32(kSize - 1, y));
        colour.SetPixel32(kSize + 1, y, {255, 0, 0, 10});
    }
    // These hold the test to its purpose. If both textures took the same path, the comparison
    // would pass without showing anything, so the test stops here instead.
    ASSERT_NE(grey.CoverageData(0, false), nullptr);
    ASSERT_EQ(colour.CoverageData(0, false), nullptr);
    RenderTexture a(40, 40), b(40, 40);
    for (BlendMode blend : {BlendMode::PremultipliedOver, BlendMode::StraightOver, BlendMode::Additive}) {
        a.Clear(Color(0.2f, 0.4f, 0.6f, 0.5f));
        b.Clear(Color(0.2f, 0.4f, 0.6f, 0.5f));
        uint32_t seed = 7;
        // A small generator with a fixed seed, so a failure can be repeated. Its arithmetic wraps
        // at 32 bits, and the shift drops the lowest bits, which repeat after very few steps in a
        // generator of this kind.
        auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 8; };
        for (int i = 0; i < 60; ++i) {
            float size = 3 + (next() % 300) / 10.0f;
            // Positions run from -5 to 44.9 on a target 40 wide, so some stamps hang over an edge
            // and some miss. The rectangle and the tint are worked out once and used for both
            // draws, so the two targets always receive the same stamp.
            Rect r((next() % 500) / 10.0f - 5, (next() % 500) / 10.0f - 5, size, size);
            Color tint = Color32(next() & 255, next() & 255, next() & 255, 128 + (next() & 127)).ToColor();
            RenderTexture::SetActive(&a);
            Graphics::DrawTexture(r, &grey, tint, blend);
            RenderTexture::SetActive(&b);
            Quad q;
            q.p0 = {r.x, r.y};
            q.p1 = {r.x + r.width, r.y};
            q.p3 = {r.x, r.y + r.height};
            q.uv = Rect(0, 0, kSize / float(kSize + 2), 1);
            q.color = tint;
            Graphics::DrawQuad(q, &colour, nullptr, blend);
        }
        EXPECT_EQ(a.GetPixels32(), b.GetPixels32()) << static_cast<int>(blend);
    }
    // The local targets are destroyed when this body ends, before TearDown runs, so the active
    // pointer must not be left on one of them.
    RenderTexture::SetActive(&target);
}

TEST_F(GraphicsTest, WideSpansMatchOnePixelStrips) {
    // Wide spans run several pixels at a time; one-pixel strips run pixel by pixel. Scales are
    // exact in binary so both see the same texel coordinates.
    constexpr int kSize = 16;
    Texture grey(kSize, kSize), colour(kSize, kSize);
    FillSoftBrush(grey, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            Color32 g = grey.GetPixel32(x, y);
            // Unequal channels keep this copy off the one-channel path, so the loop below covers
            // both kinds of texture.
            colour.SetPixel32(x, y, Color32(g.r, g.g / 2, x * 16, g.a));
        }
    RenderTexture wide(40, 40), strips(40, 40);
    for (const Texture* tex : {&grey, &colour})
        for (BlendMode blend : {BlendMode::PremultipliedOver, BlendMode::StraightOver, BlendMode::Additive}) {
            wide.Clear(Color(0.1f, 0.7f, 0.3f, 0.6f));
            strips.Clear(Color(0.1f, 0.7f, 0.3f, 0.6f));
            Color tint(0.9f, 0.5f, 0.2f, 0.75f);
            for (Rect r : {Rect(2, 3, 32, 32), Rect(-3.25f, 5.5f, 8, 24), Rect(10.5f, -2.75f, 24, 16)}) {
                RenderTexture::SetActive(&wide);
                Graphics::DrawTexture(r, tex, tint, blend);
                RenderTexture::SetActive(&strips);
                // A strip is a quarter pixel wide, so it holds at most one pixel centre, and the
                // half-open edges give each centre to exactly one strip. Start and step are
                // multiples of 0.25, which floats hold exactly, so the sum does not drift: a 32
                // pixel rectangle takes 128 strips and ends on its right edge.
                for (float x = r.x; x < r.xMax(); x += 0.25f) {
                    Quad q;
                    q.p0 = {x, r.y};
                    q.p1 = {x + 0.25f, r.y};
                    q.p3 = {x, r.yMax()};
                    // Each strip gets the slice of the texture it would show in the full
                    // rectangle: its offset and its width, both divided by the rectangle's width.
                    q.uv = Rect((x - r.x) / r.width, 0, 0.25f / r.width, 1);
                    q.color = tint;
                    Graphics::DrawQuad(q, tex, nullptr, blend);
                }
            }
            EXPECT_EQ(wide.GetPixels32(), strips.GetPixels32())
                << (tex == &grey ? "grey " : "colour ") << static_cast<int>(blend);
        }
    RenderTexture::SetActive(&target);
}

}  // namespace

namespace {

using namespace engine;

// Pixels as varied as the blends can meet: every channel and alpha level somewhere.
void FillVaried(RenderTexture& t) {
    // The pixels depend on the position alone, so two targets of equal size start out identical.
    // The comparing tests need that, because the blends read what is already there.
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            t.SetPixel32(x, y,
                         Color32(x * 37 + y * 11, x * 5 + y * 71, 255 - x * 13, (x * 29 + y * 53) % 256));
}

// WidestKernelsDrawTheSamePixelsAsTheNarrowerOnes picks from this list with a remainder of 5, so
// that number has to follow if an entry is added or removed.
const BlendMode kAllBlends[] = {BlendMode::StraightOver, BlendMode::PremultipliedOver, BlendMode::Additive,
                                BlendMode::Multiply, BlendMode::Replace};
// No tint at all, a coloured translucent tint and a coloured opaque one, since white or full alpha
// may allow a shorter route.
const Color kTints[] = {Color::white(), Color(0.9f, 0.4f, 0.7f, 0.6f), Color(0.2f, 1, 0.5f, 1)};

// Used in failure messages only. It prints the channels as bytes, so white reads 255,255,255,255.
std::string Describe(Color c) {
    Color32 k = Color32::FromColor(c);
    return std::to_string(k.r) + "," + std::to_string(k.g) + "," + std::to_string(k.b) + "," +
           std::to_string(k.a);
}

TEST_F(GraphicsTest, SingleColourDrawsMatchTheFilteringPath) {
    // One colour: no texture, or a 1 x 1 texture (also a minified mip level); against textures
    // of one repeated texel, which take the filtering spans.
    Texture one(1, 1), two(2, 2), white(2, 2), big(8, 8, TextureFormat::RGBA32, true);
    one.SetPixel32(0, 0, {200, 90, 30, 140});
    two.Fill({200, 90, 30, 140});
    white.Fill({255, 255, 255, 255});
    big.Fill({200, 90, 30, 140});
    big.Apply();
    // The width of 23 is not a multiple of 4, 8 or 16, so wide spans leave some pixels over at the
    // end of a row.
    RenderTexture a(23, 5), b(23, 5);
    for (BlendMode blend : kAllBlends)
        for (Color tint : kTints)
            for (FilterMode filter : {FilterMode::Point, FilterMode::Bilinear}) {
                one.filterMode = two.filterMode = white.filterMode = filter;
                struct Pair {
                    const Texture *fast, *slow;
                    Rect dest;
                } pairs[] = {{nullptr, &white, Rect(1, 0, 21, 4)},
                             {&one, &two, Rect(0.5f, 1, 22, 3.5f)},
                             {&big, &two, Rect(2, 0, 1, 1)}};  // 8 texels into one pixel: the 1 x 1 level
                for (const Pair& p : pairs) {
                    FillVaried(a);
                    FillVaried(b);
                    RenderTexture::SetActive(&a);
                    Graphics::DrawTexture(p.dest, p.fast, tint, blend);
                    RenderTexture::SetActive(&b);
                    Graphics::DrawTexture(p.dest, p.slow, tint, blend);
                    // The last number in the message is the width of the fast texture: 0 for none,
                    // 1 for the single texel, 8 for the one with smaller levels.
                    EXPECT_EQ(a.GetPixels32(), b.GetPixels32())
                        << static_cast<int>(blend) << " " << Describe(tint) << " "
                        << (p.fast ? p.fast->width() : 0);
                }
            }
    RenderTexture::SetActive(&target);
}

TEST_F(GraphicsTest, OneTexelPerPixelDrawsMatchTheFilteringPath) {
    // A texture drawn at one texel per pixel on whole pixels reads its texels directly; the same
    // texture mirrored and drawn mirrored back takes the filtering spans at the same texels.
    constexpr int kW = 13, kH = 3;
    Texture grey(kW, kH), colour(kW, kH), opaque(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            uint8_t a = static_cast<uint8_t>((x * 41 + y * 97) % 256);
            grey.SetPixel32(x, y, {a, a, a, a});
            // Every fourth column is fully clear while its colour is not, so a run meets clear and
            // visible texels side by side. The other two textures cover equal channels and full
            // opacity.
            colour.SetPixel32(x, y, Color32(x * 19, 255 - y * 60, x * y * 7, x % 4 == 0 ? 0 : a));
            opaque.SetPixel32(x, y, Color32(x * 19, 255 - y * 60, x * y * 7, 255));
        }
    auto mirrored = [](const Texture& t) {
        auto m = std::make_unique<Texture>(t.width(), t.height());
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) m->SetPixel32(t.width() - 1 - x, y, t.GetPixel32(x, y));
        return m;
    };
    RenderTexture a(20, 6), b(20, 6);
    for (const Texture* tex : {&grey, &colour, &opaque}) {
        auto flip = mirrored(*tex);
        for (FilterMode filter : {FilterMode::Point, FilterMode::Bilinear})
            for (BlendMode blend : kAllBlends)
                for (Color tint : kTints) {
                    // The list holds const pointers, but the textures themselves are plain locals,
                    // so changing the mode through the cast is allowed. Both textures must have
                    // the same mode for the results to be comparable.
                    const_cast<Texture*>(tex)->filterMode = flip->filterMode = filter;
                    FillVaried(a);
                    FillVaried(b);
                    RenderTexture::SetActive(&a);
                    Graphics::DrawTexture(Rect(3, 2, kW, kH), tex, tint, blend);
                    RenderTexture::SetActive(&b);
                    Quad q;
                    q.p0 = {3, 2};
                    q.p1 = {3 + kW, 2};
                    q.p3 = {3, 2 + kH};
                    // The width is negative, so u runs from 1 down to 0 and undoes the mirroring
                    // of the texture. Every pixel sees the same texel as in the direct draw, while
                    // the texture is walked backwards.
                    q.uv = Rect(1, 0, -1, 1);
                    q.color = tint;
                    Graphics::DrawQuad(q, flip.get(), nullptr, blend);
                    EXPECT_EQ(a.GetPixels32(), b.GetPixels32())
                        << (tex == &grey     ? "grey "
                            : tex == &colour ? "colour "
                                             : "opaque ")
                        << static_cast<int>(filter) << " " << static_cast<int>(blend) << " "
                        << Describe(tint);
                }
    }
    RenderTexture::SetActive(&target);
}

TEST_F(GraphicsTest, NearlyWholePixelPositionsStayWithinOneStepAndOthersFilter) {
    Texture tex(9, 2);
    for (int x = 0; x < 9; ++x) {
        // Neighbouring texels in row 0 are black and white, the largest possible step, so a small
        // shift changes the colour as much as it ever can.
        tex.SetPixel32(x, 0, x % 2 ? Color32(255, 255, 255, 255) : Color32(0, 0, 0, 255));
        tex.SetPixel32(x, 1, Color32(x * 30, 0, 255 - x * 30, 255));
    }
    RenderTexture exact(12, 3), near(12, 3);
    RenderTexture::SetActive(&exact);
    exact.Clear(Color::clear());
    Graphics::DrawTexture(Rect(1, 0, 9, 2), &tex, Color::white(), BlendMode::Replace);
    // A transform's rounding leaves corners a hair off the pixel grid, either way.
    for (float dx : {1e-5f, -1e-5f}) {
        RenderTexture::SetActive(&near);
        near.Clear(Color::clear());
        Graphics::DrawTexture(Rect(1 + dx, 0, 9, 2), &tex, Color::white(), BlendMode::Replace);
        for (int y = 0; y < 2; ++y)
            for (int x = 1; x < 10; ++x) {
                Color32 e = exact.GetPixel32(x, y), n = near.GetPixel32(x, y);
                // A shift of 0.00001 pixel moves a black and white mix by about 0.003 of 255, so
                // one step covers rounding, whether or not the draw is treated as lying on the
                // grid. Columns 1 to 9 are the nine pixels the texture covers.
                EXPECT_NEAR(e.r, n.r, 1) << dx << " " << x << "," << y;
                EXPECT_NEAR(e.b, n.b, 1) << dx << " " << x << "," << y;
            }
    }
    // Half a pixel off is filtered: black and white texels meet as grey.
    near.Clear(Color::clear());
    // The loop left near active, so this draw goes there. Pixel 3 has its centre at 3.5, which is
    // 2.0 texels into the texture, the border between white texel 1 and black texel 2. Half of
    // each is 127.5, rounded to 128.
    Graphics::DrawTexture(Rect(1.5f, 0, 9, 2), &tex, Color::white(), BlendMode::Replace);
    EXPECT_EQ(near.GetPixel32(3, 0), (Color32{128, 128, 128, 255}));
    RenderTexture::SetActive(&target);
}

}  // namespace

namespace {

using namespace engine;

TEST_F(GraphicsTest, WidestKernelsDrawTheSamePixelsAsTheNarrowerOnes) {
    if (!spans::avx2::Available()) GTEST_SKIP() << "this processor has no AVX2";
    // Brushes of one channel and of colour, with clear margins, stamped at many sizes and
    // positions (rows long and short, ends inside and outside the target, minified and
    // magnified) under every blend, with and without a tint.
    constexpr int kSize = 48;
    Texture grey(kSize, kSize), colour(kSize, kSize);
    FillSoftBrush(grey, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            Color32 g = grey.GetPixel32(x, y);
            colour.SetPixel32(x, y, Color32(g.r, x < kSize / 2 ? g.g / 2 : g.g, (x * 5) % 256, g.a));
        }
    RenderTexture wide(120, 90), narrow(120, 90);
    auto draw = [&](RenderTexture& t, bool widest) {
        // Use returns the previous setting, which is put back after the stamps so that later tests
        // run with the kernels they would otherwise have had.
        const bool was = spans::avx2::Use(widest);
        FillVaried(t);
        RenderTexture::SetActive(&t);
        // The generator restarts with the same seed on each call, so both targets receive the same
        // 400 stamps in the same order.
        uint32_t seed = 11;
        auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 8; };
        for (int i = 0; i < 400; ++i) {
            const Texture* tex = i % 2 ? &grey : &colour;
            const float size = 3 + (next() % 1300) / 10.0f;
            // Stamps start up to 20 pixels left of or above the target, and the largest are wider
            // than it. The height is 0.75 to 1.24 times the width, so the two axes are scaled
            // differently.
            const Rect r((next() % 1400) / 10.0f - 20, (next() % 1100) / 10.0f - 20, size,
                         size * (0.75f + (next() % 50) / 100.0f));
            const Color tint =
                i % 3 == 0 ? Color::white()
                           : Color32(next() & 255, next() & 255, next() & 255, next() & 255).ToColor();
            Graphics::DrawTexture(r, tex, tint, kAllBlends[next() % 5]);
        }
        spans::avx2::Use(was);
    };
    draw(wide, true);
    draw(narrow, false);
    // The stamps overlap, and the targets are compared only once, after the last. A failure
    // therefore does not say which stamp differed; lowering the count of 400 step by step finds
    // it.
    EXPECT_EQ(wide.GetPixels32(), narrow.GetPixels32());
    RenderTexture::SetActive(&target);
}

TEST_F(GraphicsTest, ColourStampRunsOfEveryShapeMatchTheNarrowerKernels) {
    if (!spans::avx2::Available()) GTEST_SKIP() << "this processor has no AVX2";
    // A colour brush with clear margins (rows trimmed to their texels), an opaque middle and
    // translucent colour between, stamped as runs the widest kernels treat apart.
    constexpr int kSize = 48;
    Texture brush(kSize, kSize);
    FillSoftBrush(brush, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            Color32 g = brush.GetPixel32(x, y);
            // The middle becomes opaque white first, and the next line then tints it. The order
            // matters, because that line reads the changed alpha and green.
            if (g.a > 200) g = Color32(255, 255, 255, 255);
            // Taking the remainder by alpha + 1 keeps blue from exceeding alpha, so the texel
            // stays valid as premultiplied colour. The added 1 also avoids a division by zero: at
            // alpha 0 the remainder by 1 is 0.
            brush.SetPixel32(x, y, Color32(g.r, x < kSize / 2 ? g.g / 2 : g.g, (x * 5 + y) % (g.a + 1), g.a));
        }
    struct Case {
        const char* what;
        Rect dest;
    } cases[] = {
        {"runs under eight pixels", Rect(5.3f, 2.1f, 5, 12)},
        {"rows of eight", Rect(4, 3, 8, 8)},
        {"runs grown to the whole row", Rect(2.5f, 1.5f, 21, 9)},
        {"texel pairs wider than the windows", Rect(3.2f, 4.7f, 17, 17)},
        {"at one texel a pixel", Rect(7, 2, 48, 48)},
        {"magnified past the target", Rect(-6.4f, -3.3f, 120, 70)},
        {"rows on texel centres", Rect(1, 1, 48, 96)},
        {"minified about four times", Rect(5.5f, 3.25f, 12.5f, 12)},
        {"minified six times", Rect(2.7f, 1.4f, 8, 8)},
        {"rows over 128 pixels, trimmed to their texels", Rect(3.5f, 2.2f, 260, 40)},
        {"rows over 128 pixels past the target", Rect(-30.5f, 4.6f, 330, 30)},
    };
    // The widest forms (AVX-512 where the processor has it), AVX2 alone, and SSE2.
    RenderTexture widest(300, 60), wide(300, 60), narrow(300, 60);
    for (const Case& c : cases)
        for (BlendMode blend : {BlendMode::PremultipliedOver, BlendMode::StraightOver, BlendMode::Additive})
            for (Color tint :
                 {Color::white(), Color(0.5f, 0.5f, 0.5f, 0.5f), Color(0.9f, 0.3f, 0.6f, 0.8f)}) {
                for (RenderTexture* t : {&widest, &wide, &narrow}) {
                    // The two switches give three set-ups: both on for widest, only the first for
                    // wide, both off for narrow. Each draw saves and restores them, so one
                    // target's choice does not reach the next.
                    const bool was = spans::avx2::Use(t != &narrow);
                    const bool wasWide = spans::avx2::UseWide(t == &widest);
                    FillVaried(*t);
                    RenderTexture::SetActive(t);
                    Graphics::DrawTexture(c.dest, &brush, tint, blend);
                    spans::avx2::Use(was);
                    spans::avx2::UseWide(wasWide);
                }
                EXPECT_EQ(widest.GetPixels32(), narrow.GetPixels32())
                    << c.what << " " << static_cast<int>(blend) << " " << Describe(tint);
                // Both wider forms are compared with the narrow one, so a failure shows which of
                // them differs.
                EXPECT_EQ(wide.GetPixels32(), narrow.GetPixels32())
                    << c.what << " " << static_cast<int>(blend) << " " << Describe(tint);
            }
    RenderTexture::SetActive(&target);
}

TEST_F(GraphicsTest, ClampedEdgeTexelsReachPixelsOutsideTheTexture) {
    // Only the first (then the last) column is drawn; a quad whose uvs run past that edge reads
    // the clamped column on every pixel beyond it, so those pixels are drawn, not skipped.
    for (bool widest : {true, false}) {
        // The same checks run with the wider kernels switched on and off, since each has its own
        // way of deciding which pixels of a row can be skipped.
        const bool was = spans::avx2::Use(widest);
        for (int edge : {0, 7}) {
            Texture tex(8, 2);
            tex.Fill(Color32(0, 0, 0, 0));
            for (int y = 0; y < 2; ++y) tex.SetPixel32(edge, y, {200, 40, 10, 255});
            RenderTexture t(40, 2);
            RenderTexture::SetActive(&t);
            t.Clear(Color::clear());
            Quad q;
            q.p0 = {0, 0};
            q.p1 = {40, 0};
            q.p3 = {0, 2};
            // The uvs span 2.5 texture widths over 40 pixels, so one texture takes 16 pixels and
            // one texel takes 2. For the first column the texture starts at pixel 24, leaving the
            // pixels before it beyond the left edge. For the last column it ends at pixel 16, and
            // the rest lie beyond the right edge.
            q.uv = edge == 0 ? Rect(-1.5f, 0, 2.5f, 1) : Rect(0, 0, 2.5f, 1);
            Graphics::DrawQuad(q, &tex, nullptr, BlendMode::PremultipliedOver);
            // Pixels wholly beyond the edge column's centre read it alone.
            for (int x : edge == 0 ? std::vector<int>{0, 10, 22} : std::vector<int>{20, 30, 39})
                EXPECT_EQ(t.GetPixel32(x, 1), (Color32{200, 40, 10, 255}))
                    << "edge " << edge << " pixel " << x << (widest ? " widest" : "");
            // And the middle of the texture stays clear.
            EXPECT_EQ(t.GetPixel32(edge == 0 ? 35 : 2, 0).a, 0) << edge;
        }
        spans::avx2::Use(was);
    }
    RenderTexture::SetActive(&target);
}

}  // namespace
