// The pen classes in their renderers: each renderer finds its extra values on the real pen class,
// and a prepared pen hands it its own coloured materials.
#include <gtest/gtest.h>

#include "drawing_fixture.h"
#include "gameplay/drawing/color_changing_pen.h"
#include "gameplay/drawing/drawing_space_color_changing.h"
#include "gameplay/drawing/drawing_space_glitter.h"
#include "gameplay/drawing/drawing_space_gradation.h"
#include "gameplay/drawing/drawing_space_multi_tone.h"
#include "gameplay/drawing/drawing_space_rake.h"
#include "gameplay/drawing/drawing_space_two_tone.h"
#include "gameplay/drawing/glitter_pen.h"
#include "gameplay/drawing/gradation_pen.h"
#include "gameplay/drawing/multi_tone_pen.h"
#include "gameplay/drawing/neon_pen.h"
#include "gameplay/drawing/rake_pen.h"
#include "gameplay/drawing/two_tone_pen.h"

namespace drawing_test {
namespace {

using engine::Color;
using namespace Script;

using GlitterSpace = DrawingFixture<DrawingSpace_Glitter>;
using ColorChangingSpace = DrawingFixture<DrawingSpace_ColorChanging>;
using GradationSpace = DrawingFixture<DrawingSpace_Gradation>;
using MultiToneSpace = DrawingFixture<DrawingSpace_MultiTone>;
using RakeSpace = DrawingFixture<DrawingSpace_Rake>;
using TwoToneSpace = DrawingFixture<DrawingSpace_TwoTone>;

TEST_F(GlitterSpace, ReadsTheGlitterPensSpreadLength) {
    auto* pen = MakePen<GlitterPen>(Color::white());
    pen->spreadLength = 2.5f;
    // Initialize is not called first: the spread length is read straight from the pen's field and
    // needs no prepared material.
    space->UpdatePenResource(pen);
    EXPECT_FLOAT_EQ(space->spreadLength, 2.5f);
    space->UpdatePenResource(MakePen<NeonPen>(Color::white()));  // another class keeps the value
    EXPECT_FLOAT_EQ(space->spreadLength, 2.5f);
}

TEST_F(ColorChangingSpace, KeepsTheColourChangingPenAndItsLength) {
    auto* pen = MakePen<ColorChangingPen>(Color::white());
    pen->changingLength = 3;
    space->UpdatePenResource(pen);
    EXPECT_FLOAT_EQ(space->changingLength, 3);
    EXPECT_EQ(space->colorChangingPen.get(), pen);
    // The gradation pen is of another class, so the kept reference must become empty. Without that
    // the renderer would go on asking the previous pen for its colours.
    space->UpdatePenResource(MakePen<GradationPen>(Color::white()));
    EXPECT_FALSE(space->colorChangingPen);
}

TEST_F(GradationSpace, KeepsTheGradationPenAndItsLength) {
    auto* pen = MakePen<GradationPen>(Color::white());
    pen->changingLength = 4;
    space->UpdatePenResource(pen);
    EXPECT_FLOAT_EQ(space->changingLength, 4);
    EXPECT_EQ(space->gradationPen.get(), pen);
}

TEST_F(MultiToneSpace, TakesThePreparedPensColouredTones) {
    auto* pen = MakePen<MultiTonePen>(Color(1, 0, 0, 1));
    // Two additional tones and the main brush make three stamps side by side: an odd count, with 3
    // / 2 = 1 on either side of the middle one, as the last checks expect.
    pen->additionalBrushMat = {StampMaterial(Color::white()), StampMaterial(Color::white())};
    pen->additionalMatMainColor = {Color(0, 1, 0, 1), Color(0, 0, 1, 1)};
    pen->brushMainColor = Color(1, 0, 0, 1);
    pen->distancePixel = 4;
    // Initialize has to run before the pen is handed over. It replaces the additional materials
    // with coloured copies, and the renderer takes whatever the pen holds at that moment.
    pen->Initialize();
    space->UpdatePenResource(pen);
    ASSERT_EQ(space->additionalBrushMat.size(), 2u);
    // Compares pointers, not colours: the renderer must share the pen's own material, not make a
    // further copy.
    EXPECT_EQ(space->additionalBrushMat[0], pen->AdditionalBrushMat()[0]);
    EXPECT_EQ(space->additionalBrushMat[1]->color(), Color(0, 0, 1, 1));
    EXPECT_EQ(space->brushMat, pen->BrushMat());
    EXPECT_EQ(space->brushMat->color(), Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(space->distancePixel, 4);
    EXPECT_TRUE(space->hasOddCount);
    EXPECT_EQ(space->halfCount, 1);
    // The test sets no direction, so this is a default; changing that default breaks the check.
    EXPECT_EQ(space->direction, engine::Vector2(-0.77f, 0.77f));
}

TEST_F(RakeSpace, ReadsTinesSpacingAndPlacement) {
    auto* pen = MakePen<RakePen>(Color::white());
    // An even count has no middle tine: 4 / 2 = 2 on each side and hasOddCount is false.
    pen->rakeCount = 4;
    pen->distancePixel = 2;
    pen->type = RakePen::DrawingType::Left;
    space->UpdatePenResource(pen);
    EXPECT_EQ(space->rakeCount, 4);
    EXPECT_EQ(space->halfCount, 2);
    EXPECT_FALSE(space->hasOddCount);
    EXPECT_FLOAT_EQ(space->distancePixel, 2);
    // Written as RakePen::DrawingType and read back as RakeDrawingType, so Left must mean the same
    // placement in both.
    EXPECT_EQ(space->drawingType, RakeDrawingType::Left);
}

TEST_F(TwoToneSpace, ReadsSpacingAndDirection) {
    auto* pen = MakePen<TwoTonePen>(Color::white());
    pen->distancePixel = 6;
    pen->direction = {1, 0};
    // Spacing and direction are plain fields, so unlike the multi-tone test this one needs no
    // Initialize before the hand-over.
    space->UpdatePenResource(pen);
    EXPECT_FLOAT_EQ(space->distancePixel, 6);
    EXPECT_EQ(space->direction, engine::Vector2(1, 0));
}

}  // namespace
}  // namespace drawing_test
