// The pen renderers: delayed baking of animated looks, colour by share and by place, tones,
// tines, two-tone offsets and the masked picture's cover.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <typeinfo>

#include "drawing_fixture.h"
#include "engine/ui/image.h"
#include "gameplay/drawing/drawing_space_brush.h"
#include "gameplay/drawing/drawing_space_color_changing.h"
#include "gameplay/drawing/drawing_space_glitter.h"
#include "gameplay/drawing/drawing_space_gradation.h"
#include "gameplay/drawing/drawing_space_masking.h"
#include "gameplay/drawing/drawing_space_multi_tone.h"
#include "gameplay/drawing/drawing_space_rake.h"
#include "gameplay/drawing/drawing_space_star.h"
#include "gameplay/drawing/drawing_space_two_tone.h"
#include "gameplay/drawing/pen_looks.h"

namespace drawing_test {
namespace {

using engine::Color;
using engine::Color32;
using engine::Vector2;
using namespace Script;

/* PENS (each with the looks of one pen class) */

// Grows from 1 to 3 times over `spread` seconds.
class GlitterTestPen : public TestPen, public IMaskingPen, public IGlitterPen {
  public:
    float spread = 1;
    std::shared_ptr<engine::Sprite> masked;
    float SpreadLength() const override { return spread; }
    // Null unless a test sets it; the glitter tests run without a masked picture.
    std::shared_ptr<engine::Sprite> MaksedTexture() const override { return masked; }
    // A jump instead of a ramp, so a stamp is either 1 x 1 or 3 x 3 pixels and a picture shows at
    // once which age it was drawn at.
    float CalculateBrushScale(float elapsed) const override { return elapsed >= spread ? 3.0f : 1.0f; }
    // Same growth as the brush, so one expected picture serves for both layers.
    float CalculateOutlineScale(float elapsed) const override { return CalculateBrushScale(elapsed); }
};

class MaskingTestPen : public TestPen, public IMaskingPen {
  public:
    std::shared_ptr<engine::Sprite> masked;
    std::shared_ptr<engine::Sprite> MaksedTexture() const override { return masked; }
};

// Evaluate gives (start, factor, 0): red tells the share, green the age.
template <class Look>
class ChangingTestPen : public TestPen, public Look {
  public:
    float length = 2;
    float ChangingLength() const override { return length; }
    Color Evaluate(float start, float factor) const override {
        // Clamped, so that a stamp older than the changing length still gives full green.
        return {start, std::clamp(factor, 0.0f, 1.0f), 0, 1};
    }
    // The colour renderers draw at the age-0 scale.
    float CalculateBrushScale(float elapsed) const override { return elapsed > 0 ? 5.0f : 1.0f; }
};
using ColorChangingTestPen = ChangingTestPen<IColorChangingPen>;
using GradationTestPen = ChangingTestPen<IGradationPen>;

class MultiToneTestPen : public TestPen, public IMultiTonePen {
  public:
    std::vector<std::shared_ptr<engine::Material>> extra;
    // Pixels between neighbouring tones at scale 1.
    float distance = 2;
    Vector2 dir{1, 0};
    const std::vector<std::shared_ptr<engine::Material>>& AdditionalBrushMat() const override {
        return extra;
    }
    float DistancePixel() const override { return distance; }
    Vector2 Direction() const override { return dir; }
};

class RakeTestPen : public TestPen, public IRakePen {
  public:
    float distance = 1;
    int count = 3;
    RakeDrawingType type = RakeDrawingType::Center;
    float DistancePixel() const override { return distance; }
    int RakeCount() const override { return count; }
    RakeDrawingType Type() const override { return type; }
};

class TwoToneTestPen : public TestPen, public ITwoTonePen {
  public:
    // The distance between the two tones; each lies half of it, two pixels, from the stamp.
    float distance = 4;
    Vector2 dir{1, 0};
    float DistancePixel() const override { return distance; }
    Vector2 Direction() const override { return dir; }
};

const Color32 kRed{255, 0, 0, 255};
const Color32 kBlue{0, 0, 255, 255};

/* DELAYED BAKING (glitter, colour-changing, gradation) */

class GlitterTest : public DrawingFixture<DrawingSpace_Glitter> {};

// A stamp is baked only once it is as old as the spread length. Until then it stays queued and is
// redrawn at its current scale into the final layer alone, so the base never holds a half-grown
// mark.
TEST_F(GlitterTest, OldStampsBakeAtOnceYoungOnesGrowUntilTheyAreBaked) {
    space->Initialize(map, 1);
    auto* pen = MakePen<GlitterTestPen>(Color::red());
    pen->spread = 0.5f;
    space->UpdatePenResource(pen);
    EXPECT_FLOAT_EQ(space->spreadLength, 0.5f);
    Stamp(2, 2, -1, -10);  // pre-drawn: 10 s old
    Stamp(5, 2, 0);        // fresh
    space->OnUpdate();
    ASSERT_EQ(space->drawnList.size(), 1u);
    // Grown to three pixels, the stamp at (2, 2) covers columns 1 to 3; the fresh one at (5, 2) is
    // missing from the base.
    EXPECT_EQ(Picture(space->brushBaseTexture.get(), kRed), "........\n.aaa....\n.aaa....\n.aaa....\n");
    EXPECT_EQ(Picture(space->brushFinalTexture.get(), kRed), "........\n.aaa....\n.aaa.a..\n.aaa....\n");
    // Forty frames at the default sixtieth of a second are about 0.67 seconds, beyond the spread
    // of 0.5.
    Step(40);  // past the spread length: the stamp is baked grown
    space->OnUpdate();
    EXPECT_TRUE(space->drawnList.empty());
    EXPECT_EQ(Picture(space->brushFinalTexture.get(), kRed), "........\n.aaaaaa.\n.aaaaaa.\n.aaaaaa.\n");
}

// An edge may be accepted while its stamps are still growing. The caches then receive them at
// their final scale, so a later undo returns to a finished picture, while the base stays empty and
// the stamp goes on growing in the queue.
TEST_F(GlitterTest, AcceptingAnEdgeCachesItsFinishedLook) {
    space->Initialize(map, 1);
    const Color blue = Color::blue();
    auto* pen = MakePen<GlitterTestPen>(Color::red(), 1, &blue);
    space->UpdatePenResource(pen);
    Stamp(4, 2, 0);
    space->OnUpdate();
    space->ApplyBaseTexture();
    EXPECT_EQ(space->drawnList.size(), 1u);
    EXPECT_EQ(Picture(space->brushBaseTexture.get(), kRed), "........\n........\n........\n........\n");
    // The grown stamp at (4, 2): columns 3 to 5, rows 1 to 3.
    const std::string grown = "........\n...aaa..\n...aaa..\n...aaa..\n";
    EXPECT_EQ(Picture(space->brushCachedBaseTexture.get(), kRed), grown);
    EXPECT_EQ(Picture(space->outlineCachedBaseTexture.get(), kBlue), grown);
}

class ColorChangingTest : public DrawingFixture<DrawingSpace_ColorChanging> {};

TEST_F(ColorChangingTest, ColourFollowsShareAndAgeAtTheFirstScale) {
    space->Initialize(map, 1);
    auto* pen = MakePen<ColorChangingTestPen>(Color::white());
    space->UpdatePenResource(pen);
    EXPECT_EQ(space->colorChangingPen.get(), pen);
    EXPECT_FLOAT_EQ(space->changingLength, 2);
    // The age, not the edge index, decides about baking: ten seconds is past the changing length
    // of 2. Share 0 gives no red and the full age gives full green.
    space->AddBrushDrawn(AtPixel(4, 1), -1, 0, {1, 0, 0}, -10);  // old: baked finished
    // Share 1 at age 0: full red, no green yet.
    space->AddBrushDrawn(AtPixel(1, 1), 0, 1, {1, 0, 0}, 0);
    space->OnUpdate();
    EXPECT_EQ(space->brushBaseTexture->GetPixel32(4, 1), Color32(0, 255, 0, 255));
    EXPECT_EQ(space->brushFinalTexture->GetPixel32(1, 1), Color32(255, 0, 0, 255));
    EXPECT_EQ(space->brushFinalTexture->GetPixel32(0, 1), kClear);  // age-0 scale, not the grown one
    Step(60);                                                       // one second: half way
    space->OnUpdate();
    Color32 half = space->brushFinalTexture->GetPixel32(1, 1);
    // The share is fixed when the stamp is made, so red does not move while green follows the age:
    // 1 s of 2 s is 0.5, or about 128 of 255.
    EXPECT_EQ(half.r, 255);
    EXPECT_NEAR(half.g, 128, 1);
    // Accepting caches the finished colour; the stamp keeps animating until it is baked.
    space->ApplyBaseTexture();
    EXPECT_EQ(space->brushCachedBaseTexture->GetPixel32(1, 1), Color32(255, 255, 0, 255));
    EXPECT_EQ(space->drawnList.size(), 1u);
    // Together with the 60 frames before, 121 frames are about 2.02 seconds; the extra frame keeps
    // the test off the exact limit of 2.
    Step(61);
    space->OnUpdate();
    EXPECT_TRUE(space->drawnList.empty());
    EXPECT_EQ(space->brushBaseTexture->GetPixel32(1, 1), Color32(255, 255, 0, 255));
}

// Drawing goes through the colour-changing pen, so with a plain pen nothing is drawn, not even a
// stamp old enough to bake. A white mark would print as '?' and fail the comparison.
TEST_F(ColorChangingTest, APenOfAnotherClassKeepsTheLengthAndDropsThePen) {
    space->Initialize(map, 1);
    space->UpdatePenResource(MakePen<ColorChangingTestPen>(Color::white()));
    space->UpdatePenResource(MakePen(Color::white()));
    EXPECT_EQ(space->colorChangingPen.get(), nullptr);
    EXPECT_FLOAT_EQ(space->changingLength, 2);
    Stamp(1, 1, 0, -10);
    space->OnUpdate();
    EXPECT_EQ(Picture(space->brushFinalTexture.get(), kRed), "........\n........\n........\n........\n");
}

class GradationTest : public DrawingFixture<DrawingSpace_Gradation> {};

// The expected rates fit sqrt(d * d + q * q) / D, limited to 1, where d is the distance from the
// zero point and q the part of it along the diagonal. Halfway along, d = q = D / 2 gives 0.707;
// the same distance sideways has q = 0 and gives 0.5. Behind the zero point the rate rises again,
// because q counts by its size, not its sign.
TEST_F(GradationTest, RateGrowsAlongTheDiagonalFromTheZeroPoint) {
    space->Initialize(map, 1);
    EXPECT_EQ(space->zeroPoint, Vector2(2, 1.3f));
    EXPECT_EQ(space->borderPoint, Vector2(7.6f, 3.5f));
    const float D = space->zeroToBorderDistance;
    EXPECT_NEAR(D, std::hypot(5.6f, 2.2f), 1e-5f);
    const Vector2 n = space->zeroToBorderNormal;
    // The normal turned by a quarter, which gives points with no part along the diagonal.
    const Vector2 perp{-n.y, n.x};
    struct Case {
        Vector2 p;
        float rate;
    } cases[] = {
        {space->zeroPoint, 0},
        {space->zeroPoint + n * (D * 0.5f), std::sqrt(2.0f) * 0.5f},  // d = q
        {space->zeroPoint + perp * (D * 0.5f), 0.5f},                 // q = 0
        {space->borderPoint, 1},                                      // clamped
        {space->zeroPoint - n * (D * 0.25f), std::sqrt(2.0f) * 0.25f},
    };
    for (const auto& c : cases) EXPECT_NEAR(space->RateAt(c.p), c.rate, 1e-5f) << c.p.x << "," << c.p.y;
}

TEST_F(GradationTest, ColourComesFromThePlaceAndOldStampsBakeAtOnce) {
    space->Initialize(map, 1);
    space->UpdatePenResource(MakePen<GradationTestPen>(Color::white()));
    // The stored share of 0.1 would give a red of about 26. The expected 255 shows that the rate
    // is taken from the position near the border point instead.
    space->AddBrushDrawn(AtPixel(7, 3), -1, 0.1f, {1, 0, 0}, -10);  // rate by place: 1
    space->OnUpdate();
    EXPECT_TRUE(space->drawnList.empty());
    EXPECT_EQ(space->brushBaseTexture->GetPixel32(7, 3), Color32(255, 255, 0, 255));
}

/* MULTI-TONE */

class MultiToneTest : public DrawingFixture<DrawingSpace_MultiTone> {};

// Tones are spaced evenly about the stamp, the main one first. With two tones 2 pixels apart, the
// centre at 3.5 gives 2.5 and 4.5, columns 2 and 4; with three it gives 1.5, 3.5 and 5.5, columns
// 1, 3 and 5.
TEST_F(MultiToneTest, TonesLieCentredOnTheStampAlongThePenDirection) {
    const Color32 g{0, 255, 0, 255};
    struct Case {
        int extras;
        std::string row;  // main tone 'a' (red), extra tones 'b' (green)
    } cases[] = {
        {1, "..a.b..."},  // n = 2: -0.5 and +0.5 steps
        {2, ".a.b.b.."},  // n = 3: -1, 0, +1
        {0, "...a...."},  // only the main tone
    };
    for (const auto& c : cases) {
        // Initializing again clears the layers, so the marks of the previous case do not show in
        // this one.
        space->Initialize(map, 1);
        auto* pen = MakePen<MultiToneTestPen>(Color::red());
        for (int i = 0; i < c.extras; ++i) pen->extra.push_back(StampMaterial(Color::green()));
        space->UpdatePenResource(pen);
        // Whole-number division: 1, 2 and 3 tones give 0, 1 and 1. The odd flag tells 2 and 3
        // apart.
        EXPECT_EQ(space->halfCount, (c.extras + 1) / 2);
        EXPECT_EQ(space->hasOddCount, (c.extras + 1) % 2 == 1);
        // Stamp takes a pixel index and adds the half pixel itself, hence the subtraction.
        Stamp(3.5f - 0.5f, 1);  // centre at x = 3.5
        space->OnUpdate();
        // A printed row is eight characters and a line break, so row 1 starts at character 9.
        EXPECT_EQ(Picture(space->brushFinalTexture.get(), kRed, g).substr(9, 8), c.row) << c.extras;
    }
}

// A pen without tones replaces only the main material. The extra materials, their distance and
// their direction stay from the pen before, so the row has the same layout with blue in place of
// red.
TEST_F(MultiToneTest, APlainPenKeepsTheTones) {
    space->Initialize(map, 1);
    auto* pen = MakePen<MultiToneTestPen>(Color::red());
    pen->extra.push_back(StampMaterial(Color::green()));
    space->UpdatePenResource(pen);
    space->UpdatePenResource(MakePen(Color::blue()));
    EXPECT_EQ(space->additionalBrushMat.size(), 1u);
    EXPECT_FLOAT_EQ(space->distancePixel, 2);
    Stamp(3, 1);
    space->OnUpdate();
    EXPECT_EQ(Picture(space->brushFinalTexture.get(), kBlue, {0, 255, 0, 255}).substr(9, 8), "..a.b...");
}

/* RAKE */

class RakeTest : public DrawingFixture<DrawingSpace_Rake> {};

// Each number beside a case is a tine's offset in steps of one pixel along the direction. Right
// trails back from the stamp, Center spreads to both sides, and Left switches sides at edge 3. A
// type outside the enum draws no tine at all.
TEST_F(RakeTest, TinesFollowTheDrawingType) {
    struct Case {
        RakeDrawingType type;
        int count;
        int edge;
        // Odd counts start from a pixel's centre and the even count from a pixel's border, so that
        // each tine lands on the centre of a pixel: 4.0 with offsets of half a step gives 3.5 and
        // 4.5, columns 3 and 4.
        float x;  // stamp centre, pixels
        std::string row;
    } cases[] = {
        {RakeDrawingType::Right, 3, 0, 4.5f, "..aaa..."},   // 0, -1, -2
        {RakeDrawingType::Center, 3, 0, 4.5f, "...aaa.."},  // -1, 0, +1
        {RakeDrawingType::Center, 2, 0, 4.0f, "...aa..."},  // -0.5, +0.5
        {RakeDrawingType::Left, 3, 2, 4.5f, "..aaa..."},    // edges up to 2: 0, -1, -2
        {RakeDrawingType::Left, 3, -1, 4.5f, "..aaa..."},   // pre-drawn likewise
        {RakeDrawingType::Left, 3, 3, 4.5f, "....aaa."},    // from edge 3: 0, +1, +2
        {static_cast<RakeDrawingType>(7), 3, 0, 4.5f, "........"},
    };
    for (const auto& c : cases) {
        space->Initialize(map, 1);
        auto* pen = MakePen<RakeTestPen>(Color::red());
        pen->count = c.count;
        pen->type = c.type;
        space->UpdatePenResource(pen);
        Stamp(c.x - 0.5f, 1, c.edge);
        space->OnUpdate();
        EXPECT_EQ(Picture(space->brushFinalTexture.get(), kRed).substr(9, 8), c.row)
            << static_cast<int>(c.type) << " n=" << c.count << " edge " << c.edge;
    }
}

// The direction is used with its stored length and in pixel coordinates, without turning y round.
// For (0, -2) a step is 2 * 1.5 = 3 pixels, and the trailing offsets -1 and -2 move downwards:
// from 3.5 to 6.5 and 9.5, outside the four rows.
TEST_F(RakeTest, StepIsTheStoredDirectionTimesScaleAndDistance) {
    space->Initialize(map, 1);
    auto* pen = MakePen<RakeTestPen>(Color::red());
    pen->type = RakeDrawingType::Right;
    pen->distance = 1.5f;
    space->UpdatePenResource(pen);
    EXPECT_EQ(space->rakeCount, 3);
    EXPECT_EQ(space->halfCount, 1);
    EXPECT_TRUE(space->hasOddCount);
    // Direction (0, -2) as stored: tines 3 pixels apart, the trailing ones below the space.
    space->AddBrushDrawn(AtPixel(1, 3), 0, 0, {0, -2, 0}, 0);
    space->OnUpdate();
    EXPECT_EQ(Picture(space->brushFinalTexture.get(), kRed), "........\n........\n........\n.a......\n");
    space->Initialize(map, 1);
    space->UpdatePenResource(pen);
    // The tine centres are at 0.5, 2 and 3.5. The middle square spans 1.5 to 2.5 and takes the
    // pixel centre on its upper edge but not the one on its lower edge, so row 1 is filled and row
    // 2 stays empty.
    space->AddBrushDrawn(AtPixel(1, 0), 0, 0, {0, -1, 0}, 0);  // 1.5 pixels apart: rows 0, 1 and 3
    space->OnUpdate();
    EXPECT_EQ(Picture(space->brushFinalTexture.get(), kRed), ".a......\n.a......\n........\n.a......\n");
}

// Unlike the multi-tone renderer, this one keeps nothing of the earlier pen to draw with: without
// a rake pen even the stamp itself is left out.
TEST_F(RakeTest, NothingIsDrawnWithAPenOfAnotherClass) {
    space->Initialize(map, 1);
    space->UpdatePenResource(MakePen<RakeTestPen>(Color::red()));
    space->UpdatePenResource(MakePen(Color::red()));
    Stamp(3, 1);
    space->OnUpdate();
    EXPECT_EQ(Picture(space->brushFinalTexture.get(), kRed), "........\n........\n........\n........\n");
}

/* TWO-TONE */

class TwoToneTest : public DrawingFixture<DrawingSpace_TwoTone> {};

// With a distance of 4 along (1, 0), the brush moves by +2 from 3.5 to 5.5, column 5, and the
// outline by -2 to 1.5, column 1.
TEST_F(TwoToneTest, BrushAndOutlineSitHalfTheDistanceEitherSide) {
    space->Initialize(map, 1);
    const Color blue = Color::blue();
    auto* pen = MakePen<TwoToneTestPen>(Color::red(), 1, &blue);
    pen->outlineOriginScale = 3;  // ignored: both tones use the brush scale
    space->UpdatePenResource(pen);
    Stamp(3, 1);  // centre x = 3.5
    space->OnUpdate();
    EXPECT_EQ(Picture(space->brushFinalTexture.get(), kRed), "........\n.....a..\n........\n........\n");
    EXPECT_EQ(Picture(space->outlineFinalTexture.get(), kBlue), "........\n.a......\n........\n........\n");
}

/* MASKED PICTURE */

template <class Space>
class MaskedFixture : public DrawingFixture<Space> {
  protected:
    // Has to run before a pen is given, because the sprite is put on the image in
    // UpdatePenResource. Members are reached through this-> since the base class depends on the
    // template argument.
    engine::Image* AddMaskedImage() {
        auto* image = engine::Object::CreateWith<engine::RectTransform>("Masked", this->root->transform())
                          ->template AddComponent<engine::Image>();
        this->space->maskedImage = image;
        return image;
    }
    // The pixels are left unset; the tests look only at the sprite's identity and size.
    static std::shared_ptr<engine::Sprite> SpriteOf(int w, int h) {
        return engine::Sprite::Create(std::make_shared<engine::Texture>(w, h));
    }
};

using MaskingTest = MaskedFixture<DrawingSpace_Masking>;

// One scale serves both axes, so the larger of the two ratios to the 8 x 4 space decides: 20 x 40
// needs max(8 / 20, 4 / 40) = 0.4 and 10 x 100 needs 0.8. The 100 x 50 picture would be covered at
// 0.08 but is expected at 0.15.
TEST_F(MaskingTest, MaskedPictureCoversTheSpaceWhateverItsSize) {
    auto* image = AddMaskedImage();
    struct Case {
        int w, h;
        float k;
    } cases[] = {{100, 50, 0.15f}, {20, 40, 0.4f}, {40, 10, 0.4f}, {10, 100, 0.8f}};
    space->Initialize(map, 1);
    for (const auto& c : cases) {
        auto* pen = MakePen<MaskingTestPen>(Color::red());
        pen->masked = SpriteOf(c.w, c.h);
        space->UpdatePenResource(pen);
        EXPECT_EQ(image->sprite, pen->masked);
        Vector2 size = image->rectTransform()->size();
        EXPECT_EQ(size, Vector2(c.w, c.h));
        float k = image->transform()->localScale().x;
        EXPECT_FLOAT_EQ(k, c.k) << c.w << "x" << c.h;
        // The small allowance absorbs float rounding where the scaled side matches the space
        // exactly, as in 0.4 * 20.
        EXPECT_GE(k * size.x + 1e-4f, 8.0f);
        EXPECT_GE(k * size.y + 1e-4f, 4.0f);
    }
    // A pen that is not a masking pen leaves the picture alone.
    auto kept = image->sprite;
    space->UpdatePenResource(MakePen(Color::red()));
    EXPECT_EQ(image->sprite, kept);
}

using BrushSpaceTest = MaskedFixture<DrawingSpace_Brush>;

// This renderer swaps the sprite but leaves size and scale as laid out. The masking renderer would
// turn the same 10 x 100 sprite into an image of that size at scale 0.8.
TEST_F(BrushSpaceTest, BrushSpaceOnlySetsThePicture) {
    auto* image = AddMaskedImage();
    image->rectTransform()->SetSizeDelta({30, 30});
    space->Initialize(map, 1);
    auto* pen = MakePen<MaskingTestPen>(Color::red());
    pen->masked = SpriteOf(10, 100);
    space->UpdatePenResource(pen);
    EXPECT_EQ(image->sprite, pen->masked);
    EXPECT_EQ(image->rectTransform()->size(), Vector2(30, 30));
    EXPECT_FLOAT_EQ(image->transform()->localScale().x, 1);
}

}  // namespace
}  // namespace drawing_test

namespace drawing_test {
namespace {

/* COPIES (the capture camera copies the level's renderer) */

class RendererCopyTest : public testing_support::HeadlessWorld {};

// The copy is looked up through the base class, as the capture camera's test does, and typeid on
// the object then gives its real class. A copy reduced to the base would draw without the pen's
// look. A failed ASSERT leaves only this helper, so the other classes are still checked.
template <class Space>
void ExpectCopyKeepsType() {
    engine::Object* o = engine::Object::Create("Space");
    o->AddComponent<Space>();
    engine::Object* copy = engine::Object::Instantiate(o);
    auto* copied = copy->GetComponent<Script::DrawingSpace>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(typeid(*copied), typeid(Space));
}

// A new renderer class needs a line of its own here, since nothing lists the classes
// automatically.
TEST_F(RendererCopyTest, CopiesKeepTheRendererClass) {
    ExpectCopyKeepsType<Script::DrawingSpace>();
    ExpectCopyKeepsType<Script::DrawingSpace_Brush>();
    ExpectCopyKeepsType<Script::DrawingSpace_Masking>();
    ExpectCopyKeepsType<Script::DrawingSpace_Glitter>();
    ExpectCopyKeepsType<Script::DrawingSpace_ColorChanging>();
    ExpectCopyKeepsType<Script::DrawingSpace_Gradation>();
    ExpectCopyKeepsType<Script::DrawingSpace_MultiTone>();
    ExpectCopyKeepsType<Script::DrawingSpace_Rake>();
    ExpectCopyKeepsType<Script::DrawingSpace_TwoTone>();
    ExpectCopyKeepsType<Script::DrawingSpace_Star>();
}

// References inside the copied tree must lead to the copied children. If the copy kept the
// original image, giving a pen to the copy would change the picture in the level.
TEST_F(RendererCopyTest, CopiesPointAtTheirOwnMaskedImage) {
    engine::Object* o = engine::Object::CreateWith<engine::RectTransform>("Space");
    auto* space = o->AddComponent<Script::DrawingSpace_Glitter>();
    space->maskedImage = engine::Object::CreateWith<engine::RectTransform>("Masked", o->transform())
                             ->AddComponent<engine::Image>();
    auto* copy = engine::Object::Instantiate(o)->GetComponent<Script::DrawingSpace_Glitter>();
    ASSERT_NE(copy->maskedImage.get(), nullptr);
    EXPECT_NE(copy->maskedImage.get(), space->maskedImage.get());
    EXPECT_EQ(copy->maskedImage->transform()->parent(), copy->transform());
}

}  // namespace
}  // namespace drawing_test
