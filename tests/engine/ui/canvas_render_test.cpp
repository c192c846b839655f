// Overlay canvases drawn into the frame: placement, scaling, sorting, groups, masks and text.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "ui_fixture.h"

namespace engine {
namespace {

class CanvasRenderTest : public UITest {
  protected:
    // Pixel of the finished frame; (x, y) from the top left.
    Color32 At(int x, int y) {
        auto& fb = Screen::frameBuffer();
        size_t i = (static_cast<size_t>(y) * Screen::width() + x) * 4;
        return {fb[i], fb[i + 1], fb[i + 2], fb[i + 3]};
    }
    Image* Box(const char* name, Vector2 pos, Vector2 size, Color c, Transform* parent = nullptr) {
        Image* img = Rect(name, pos, size, parent)->gameObject()->AddComponent<Image>();
        img->SetColor(c);
        return img;
    }
    static constexpr Color32 kRed{255, 0, 0, 255};
    static constexpr Color32 kBlue{0, 0, 255, 255};
};

TEST_F(CanvasRenderTest, ImagesLandWhereTheirRectanglesAreWithYFlipped) {
    Box("red", {-100, 50}, {40, 20}, Color::red());  // screen x 80..120, y-up 190..210
    Step();
    EXPECT_EQ(At(100, 100), kRed);  // top-left y = 300 - 200
    EXPECT_EQ(At(80, 90), kRed);    // the corner pixel
    EXPECT_NE(At(79, 100), kRed);
    EXPECT_NE(At(100, 89), kRed);
    EXPECT_NE(At(120, 100), kRed);
    EXPECT_NE(At(100, 110), kRed);
}

TEST_F(CanvasRenderTest, ScalerMatchesTheReferenceResolution) {
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {800, 600};
    scaler->matchWidthOrHeight = 0.5f;
    Image* img = Box("red", {0, 0}, {200, 100}, Color::red());  // 100 x 50 pixels at half scale
    Step();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_EQ(root->rect().size(), Vector2(800, 600));
    EXPECT_EQ(At(151, 126), kRed);
    EXPECT_NE(At(149, 126), kRed);
    EXPECT_NE(At(200, 176), kRed);
    // Width and height weigh in by log: 400 x 150 against 800 x 600 gives 2^-1.5 at 0.5.
    EXPECT_NEAR(scaler->ScaleFor({400, 150}), std::pow(2.0f, -1.5f), 1e-5f);
    scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    EXPECT_FLOAT_EQ(scaler->ScaleFor({400, 150}), 0.25f);
    (void)img;
}

TEST_F(CanvasRenderTest, HigherSortingOrderDrawsOnTopAndGroupsFade) {
    Object* top = Object::CreateWith<RectTransform>("Top");
    Canvas* c2 = top->AddComponent<Canvas>();
    c2->sortingOrder = 5;
    Box("blue", {0, 0}, {40, 40}, Color::blue(), top->transform());
    Box("red", {0, 0}, {40, 40}, Color::red());
    Step();
    EXPECT_EQ(At(200, 150), kBlue);
    c2->sortingOrder = -1;
    Step();
    EXPECT_EQ(At(200, 150), kRed);
    auto* g = root->GetChild(0)->gameObject()->AddComponent<UIGroup>();
    g->alpha = 0;
    Step();
    EXPECT_EQ(At(200, 150), kBlue);
}

TEST_F(CanvasRenderTest, RectMaskClipsChildrenAndAlphaMaskUsesTheGraphic) {
    RectTransform* clip = Rect("clip", {0, 0}, {20, 20});
    clip->gameObject()->AddComponent<RectMask2D>();
    Box("inside", {0, 0}, {100, 100}, Color::red(), clip);
    Step();
    EXPECT_EQ(At(200, 150), kRed);
    EXPECT_EQ(At(190, 140), kRed);
    EXPECT_NE(At(188, 150), kRed);
    EXPECT_NE(At(200, 162), kRed);

    // Alpha mask: only the left half of the mask texture is opaque.
    clip->gameObject()->SetActive(false);
    auto tex = std::make_shared<Texture>(2, 1);
    tex->filterMode = FilterMode::Point;
    tex->SetPixel32(0, 0, {255, 255, 255, 255});
    tex->SetPixel32(1, 0, {255, 255, 255, 0});
    Image* maskImage = Box("mask", {0, 60}, {40, 20}, Color::white());  // screen x 180..220, top y 80..100
    maskImage->sprite = Sprite::Create(tex);
    auto* mask = maskImage->gameObject()->AddComponent<Mask>();
    mask->showMaskGraphic = false;
    Box("content", {0, 0}, {200, 200}, Color::blue(), maskImage->transform());
    Step();
    EXPECT_EQ(At(185, 90), kBlue);
    EXPECT_NE(At(215, 90), kBlue);
    EXPECT_NE(At(185, 75), kBlue);  // outside the mask's rectangle
}

// A sliced image leaves no gap between its nine parts, also where the cuts between them fall
// exactly on pixel centres or between pixels, at odd canvas scales.
TEST_F(CanvasRenderTest, SlicedImageHasNoSeamBetweenItsParts) {
    auto tex = std::make_shared<Texture>(16, 16);
    tex->filterMode = FilterMode::Point;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) tex->SetPixel32(x, y, {255, 0, 0, 255});
    auto sprite = Sprite::Create(tex, {0, 0, 16, 16}, {0.5f, 0.5f}, 100, {4, 4, 4, 4});
    struct Case {
        Vector2 at, size;
        float scale;
    } cases[] = {
        {{0.5f, 0.5f}, {40, 40}, 1},        // every cut on a pixel centre
        {{0, 0}, {41, 37}, 1},              // cuts between pixels and on centres
        {{0.25f, -0.75f}, {33, 29}, 1.5f},  // scaled: cuts land on centres through the transform
        {{0.5f, 0.5f}, {27, 27}, 3},
        {{-0.1f, 0.3f}, {50.2f, 30.6f}, 0.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.at.x << "," << c.at.y << " size " << c.size.x << "x"
                                        << c.size.y << " scale " << c.scale);
        RectTransform* holder = Rect("holder", {0, 0}, {0, 0});
        holder->SetLocalScale({c.scale, c.scale, 1});
        Image* img = Box("sliced", c.at, c.size, Color::white(), holder);
        img->sprite = sprite;
        img->type = Image::Type::Sliced;
        Step();
        // The rectangle's pixels: centres inside [min, max) on both axes (y from the top).
        const float cx = 200 + c.at.x * c.scale, cy = 150 - c.at.y * c.scale;
        const float hw = c.size.x * c.scale / 2, hh = c.size.y * c.scale / 2;
        const int x0 = static_cast<int>(std::ceil(cx - hw - 0.5f)),
                  x1 = static_cast<int>(std::ceil(cx + hw - 0.5f));
        const int y0 = static_cast<int>(std::ceil(cy - hh - 0.5f)),
                  y1 = static_cast<int>(std::ceil(cy + hh - 0.5f));
        int holes = 0;
        for (int y = y0 + 1; y < y1 - 1; ++y)
            for (int x = x0 + 1; x < x1 - 1; ++x)
                if (!(At(x, y) == kRed)) ++holes;
        EXPECT_EQ(holes, 0);
        Object::DestroyImmediate(holder->gameObject());
    }
}

TEST_F(CanvasRenderTest, RawImageShowsARenderTargetAsItChanges) {
    RenderTexture rt(4, 4);
    rt.Create();
    rt.Clear(Color::red());
    auto* raw = Rect("raw", {0, 0}, {20, 20})->gameObject()->AddComponent<RawImage>();
    raw->SetTexture(&rt);
    Step();
    EXPECT_EQ(At(200, 150), kRed);
    rt.Clear(Color::blue());
    Step();
    EXPECT_EQ(At(200, 150), kBlue);
}

TEST_F(CanvasRenderTest, TextDrawsInsideItsRectangleAndMeasures) {
    Text* t = Rect("text", {0, 0}, {200, 40})->gameObject()->AddComponent<Text>();
    t->fontSize = 20;
    t->SetColor(Color::white());
    t->SetText("Hello");
    Step();
    int lit = 0, outside = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            if (At(x, y).r > 128) {
                bool in = x >= 100 && x < 300 && y >= 130 && y < 170;
                (in ? lit : outside)++;
            }
    EXPECT_GT(lit, 30);
    EXPECT_EQ(outside, 0);
    float w = t->preferredWidth();
    EXPECT_GT(w, 20);
    t->SetText("HelloHello");
    EXPECT_NEAR(t->preferredWidth(), 2 * w, 2);
    // Auto-size picks the largest size that fits between the limits.
    t->SetText("A fairly long line of text");
    t->resizeTextForBestFit = true;
    t->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    t->resizeTextMinSize = 6;
    t->resizeTextMaxSize = 40;
    int best = t->cachedFontSize();
    EXPECT_GE(best, 6);
    EXPECT_LT(best, 20);
    TextLayout fit = TextLayout::Build(t->text(), t->SettingsFor(best, 1));
    TextLayout over = TextLayout::Build(t->text(), t->SettingsFor(best + 1, 1));
    EXPECT_LE(fit.width(), 200.5f);
    EXPECT_TRUE(over.width() > 200.5f || over.height() > 40.5f);
}

}  // namespace
}  // namespace engine
