// Drawing an edge through the input layer: held strokes (release fill, overshoot, leaving the
// space), dot edges, arcs, the trace input, the magic pen's automatic strokes, pen changes, the
// magic-pen offer, refused stamp intervals and haptics.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/mathf.h"
#include "gameplay/progress/etc_helper.h"
#include "play_fixture.h"

namespace play_test {
namespace {

using engine::Vector3;
using Script::Helper::ETCHelper;

constexpr float kPi = engine::Mathf::PI;

class DrawingTest : public UnguidedPlayTest {
  protected:
    // Pixel column of world x in the fixture's space (10 pixels a world unit, centred).
    static float Px(float x) { return (x + 5) * 10; }
    void Play(const LevelSetup& setup) {
        AddLevel(2, 1, setup);
        BuildRig();
        ASSERT_TRUE(Start(2, 1));
        ToDrawing();
    }
};

TEST_F(DrawingTest, ReleasingJustShortFillsTheStampsToTheEndAndJudgesTheRealDistance) {
    LevelSetup setup;
    setup.map = StraightMap(2);
    Play(setup);
    Hold(60);  // 1.875 of 2: half a perfect band short
    EXPECT_EQ(gm->perfectCount, 1);
    auto stamps = Stamps(0);
    // Start stamp, 30 along the stroke, 2 filled up to the end, and the perfect end stamp.
    ASSERT_EQ(stamps.size(), 34u);
    EXPECT_FLOAT_EQ(stamps[0].DrawnPoint.x, Px(-1));
    EXPECT_FLOAT_EQ(stamps[32].DrawnPoint.x, Px(1));
    EXPECT_FLOAT_EQ(stamps[33].DrawnPoint.x, Px(1));
    // Rates run over the whole picture.
    EXPECT_FLOAT_EQ(stamps[0].NormalizedTotalRate, 0);
    EXPECT_FLOAT_EQ(stamps[16].NormalizedTotalRate, 0.5f);
}

TEST_F(DrawingTest, HoldingPastTheEndStampsOnlyBeyondThePerfectBandAllAtOnce) {
    LevelSetup setup;
    setup.map = StraightMap(2);
    Play(setup);
    Hold(68);  // 2.125: inside the band, no stamp beyond the end
    EXPECT_EQ(gm->perfectCount, 1);
    for (const auto& s : Stamps(0)) EXPECT_LE(s.DrawnPoint.x, Px(1) + 0.01f);

    ASSERT_TRUE(Start(2, 1));
    ToDrawing();
    Hold(76);  // 2.375: past 2.25 the missing stamps come along the edge's direction
    EXPECT_EQ(gm->perfectCount, 0);
    std::vector<Script::BrushDrawnData> beyond;
    for (const auto& s : Stamps(0))
        if (s.DrawnPoint.x > Px(1) + 0.01f) beyond.push_back(s);
    ASSERT_EQ(beyond.size(), 6u);  // 2.0625 .. 2.375
    for (size_t i = 1; i < 4; ++i)
        EXPECT_EQ(beyond[i].DrawnAt, beyond[0].DrawnAt);  // the frame that passed 2.25
    EXPECT_GT(beyond[4].DrawnAt, beyond[0].DrawnAt);
    EXPECT_FLOAT_EQ(beyond[5].DrawnPoint.x, Px(1.375f));
    EXPECT_FLOAT_EQ(beyond[5].Direction.x, 1);
}

TEST_F(DrawingTest, ADotEdgeGetsItsStartStampAndTenEndStampsWhenPerfect) {
    LevelSetup setup;
    setup.map.curves = {{{0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}}};
    setup.map.edges = {{0, 1, 2}};
    Play(setup);
    Hold(1);
    EXPECT_EQ(gm->perfectCount, 1);
    auto stamps = Stamps(0);
    ASSERT_EQ(stamps.size(), 11u);
    for (const auto& s : stamps) {
        EXPECT_FLOAT_EQ(s.DrawnPoint.x, Px(0.5f));
        EXPECT_FLOAT_EQ(s.DrawnPoint.y, Px(-0.5f));
    }
}

TEST_F(DrawingTest, AnArcWithEqualAnglesSweepsAndGuidesAWholeTurn) {
    LevelSetup setup;
    setup.map.curves = {{{0, 0, 0}, {1, 0, 0}}};
    setup.map.edges = {{0, 1, 2, true, 30, 30}};
    setup.groups = {{{{0, "Rake"}}}};
    setup.speed = kPi;  // radians a second: a whole turn in 128 frames
    AddLevel(2, 1, setup);
    BuildRig();
    ASSERT_TRUE(Start(2, 1));
    ToDrawing();
    const float radius = gm->pathDrawer->radius;
    ASSERT_GT(radius, 0);
    EXPECT_NEAR(gm->pathDrawer->targetDistance, 2 * kPi * radius, 1e-4);
    Hold(128);
    EXPECT_EQ(gm->perfectCount, 1);
    auto stamps = Stamps(0);
    // One stamp per 0.02 rad; the last frame may pass the end by a rounding and then only turns the pen.
    EXPECT_NEAR(static_cast<float>(stamps.size()), 2 * kPi / 0.02f, (kPi / 64) / 0.02f + 1);
    for (const auto& s : stamps) {
        EXPECT_FLOAT_EQ(s.DrawnPoint.x, Px(0));
        EXPECT_NEAR(std::hypot(s.Direction.x, s.Direction.y), 1, 1e-4);
    }
    // The first stamp points just past the start angle: 30 degrees clockwise from up.
    const float theta = (30 - 90) * engine::Mathf::Deg2Rad + 0.02f;
    EXPECT_NEAR(stamps.front().Direction.x, std::cos(theta), 1e-4);
    EXPECT_NEAR(stamps.front().Direction.y, std::sin(theta), 1e-4);
}

TEST_F(DrawingTest, AnArcReleasedPastItsEndButInsideTheBandOnlyTurnsThePen) {
    LevelSetup setup;
    setup.map.curves = {{{0, 0, 0}, {1, 0, 0}}};
    setup.map.edges = {{0, 1, 2, true, 0, 90}};
    setup.groups = {{{{0, "Rake"}}}};
    setup.speed = kPi / 2;  // the quarter turn in 64 frames; the band reaches 67.2
    Play(setup);
    Hold(66);
    EXPECT_EQ(gm->perfectCount, 1);
    const int stamps = StampsOfEdge(0);
    EXPECT_NEAR(stamps, (kPi / 2) / 0.02f, 1.0f);
    const float swept = 66 / 64.0f * kPi / 2;
    const float degrees = 60 - (-kPi / 2 + swept) * engine::Mathf::Rad2Deg;
    EXPECT_NEAR(gm->penRoot->rotation().eulerAngles().z, degrees, 0.05f);

    // A half of the quarter is outside every band but the last.
    ASSERT_TRUE(Start(2, 1));
    ToDrawing();
    Haptics();
    static_cast<sdk::LocalHapticPatterns&>(sdk::HapticPatterns::Instance()).Clear();
    Hold(32);
    EXPECT_EQ(gm->totalFailCount, 1);
    // A sweep buzzes every other 1/64 s frame (0.025 s apart), then once for the judgement.
    const auto& h = Haptics();
    ASSERT_FALSE(h.empty());
    for (const auto& r : h) EXPECT_EQ(r.kind, sdk::HapticRequest::Kind::Emphasis);
    EXPECT_NEAR(static_cast<float>(h.size()), 17, 1.5f);
    EXPECT_FLOAT_EQ(h.back().amplitude, 0.05f);
}

TEST_F(DrawingTest, AnArcOutsideEveryBandBuzzesHarder) {
    LevelSetup setup;
    setup.map.curves = {{{0, 0, 0}, {1, 0, 0}}};
    setup.map.edges = {{0, 1, 2, true, 0, 90}};
    setup.groups = {{{{0, "Rake"}}}};
    setup.speed = kPi / 2;
    Play(setup);
    Hold(4);  // a sixteenth of the sweep: a miss of 0.94
    EXPECT_EQ(gm->totalFailCount, 0);
    EXPECT_EQ(gm->perfectCombo, 0);
    EXPECT_FLOAT_EQ(Haptics().back().amplitude, 0.175f);
}

TEST_F(DrawingTest, HeldStrokesBuzzAtStartAndEndUnlessVibrationIsOff) {
    LevelSetup setup;
    setup.map = StraightMap(2);
    Play(setup);
    Hold(64);
    const auto h = Haptics();
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(sdk::Describe(h[0]), "Constant 0.35 0.25 0.1");
    EXPECT_EQ(sdk::Describe(h[1]), "Constant 0.7 0.25 0.01");

    ETCHelper::OnOffVibrationOptionOn(true);
    static_cast<sdk::LocalHapticPatterns&>(sdk::HapticPatterns::Instance()).Clear();
    ASSERT_TRUE(Start(2, 1));
    ToDrawing();
    Hold(64);
    EXPECT_TRUE(Haptics().empty());
}

class TraceTest : public DrawingTest {
  protected:
    void SetUp() override {
        DrawingTest::SetUp();
        ETCHelper::DrawingFlow = 2;
        LevelSetup setup;
        setup.map = StraightMap(2);
        Play(setup);
    }
    // Points from `from` along +x, `step` apart.
    static std::vector<Vector3> Along(Vector3 from, float step, int count) {
        std::vector<Vector3> out;
        for (int i = 0; i < count; ++i) out.push_back(from + Vector3(step * i, 0, 0));
        return out;
    }
};

TEST_F(TraceTest, TheFingerDrawsTheEdgeWhereItGoes) {
    Trace(Along({-1, 0, 0}, 0.0625f, 40));  // to past the end
    EXPECT_EQ(gm->perfectCount, 1);
    // The start stamp, one per interval of finger travel up to the end, and the end stamp.
    EXPECT_EQ(StampsOfEdge(0), 1 + 32 + 1);
    EXPECT_NEAR(gm->penRoot->position().x, 1, 1e-4);
}

TEST_F(TraceTest, AFingerAwayFromThePenOrBarelyMovingDrawsNothing) {
    Trace(Along({-1, 1, 0}, 0.0625f, 20));  // a unit above the edge
    EXPECT_EQ(StampsOfEdge(0), 1);          // the start stamp only
    EXPECT_EQ(gm->perfectCount, 0);

    ASSERT_TRUE(Start(2, 1));
    ToDrawing();
    Trace({{-1, 0, 0}, {-0.99f, 0, 0}});  // 0.01: below the smallest move
    EXPECT_EQ(StampsOfEdge(0), 1);
}

TEST_F(DrawingTest, TheMagicPenDrawsAtTwiceTheSpeedAndStopsTheFramePastTheEnd) {
    struct Case {
        const char* name;
        float length, speed;
        int perfect;
    } cases[] = {
        {"a small overshoot is perfect", 2, 2, 1},
        {"an overshoot wider than the band is not", 2.2f, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelSetup setup;
        setup.map = StraightMap(c.length);
        setup.speed = c.speed;
        AddLevel(2, 1, setup);
        if (!gm) BuildRig();
        ASSERT_TRUE(Start(2, 1));
        ToDrawing();
        gm->isAutoDrawing = true;
        const int before = static_cast<int>(Haptics().size());
        ASSERT_TRUE(StepUntil([&] { return !gm->penAnim->GetBool("Drawing"); }, 400));
        EXPECT_EQ(gm->perfectCount, c.perfect);
        EXPECT_EQ(static_cast<int>(Haptics().size()) - before, 2);
    }
}

TEST_F(DrawingTest, APenChangedWhileTheMagicPenDrawsPlaysItsParticle) {
    LevelSetup setup;
    setup.map = StraightMap(2, 0);
    setup.map.curves[0].push_back({2, 0, 0});
    setup.map.edges.push_back({0, 2, 3});
    setup.groups = {{{{0, "Neon"}, {1, "FeltTip"}}}};
    Play(setup);
    EXPECT_EQ(gm->selectedPen->PenType(), Script::DrawingPenType::Neon);
    gm->isAutoDrawing = true;
    ASSERT_TRUE(StepUntil([&] { return gm->targetEdgeIndex == 1; }, 400));
    ASSERT_EQ(gm->selectedPen->PenType(), Script::DrawingPenType::FeltTip);
    ASSERT_TRUE(gm->selectedPen->magicParticle);
    EXPECT_TRUE(gm->selectedPen->magicParticle->isPlaying());
    EXPECT_EQ(gm->usedPenIndex, 1);
    EXPECT_EQ(gm->drawingSpace->pen.get(), gm->selectedPen.get());
}

TEST_F(DrawingTest, TheMagicPenIsOfferedAtTheFifthPlayerEdgeOnly) {
    LevelSetup setup;
    setup.map.curves = {
        {{-2.5f, 0, 0}, {-1.5f, 0, 0}, {-0.5f, 0, 0}, {0.5f, 0, 0}, {1.5f, 0, 0}, {2.5f, 0, 0}}};
    for (int k = 1; k <= 5; ++k) setup.map.edges.push_back({0, k, k + 1});
    setup.speed = 4;
    Play(setup);
    std::vector<int> shownAt;
    for (int edge = 0; edge < 5; ++edge) {
        ASSERT_TRUE(WaitForFinger());
        if (gm->magicPen->RunningRoutineCount() > 0) shownAt.push_back(gm->targetEdgeIndex);
        Hold(16);
    }
    EXPECT_EQ(shownAt, std::vector<int>{4});
}

TEST_F(DrawingTest, ANonPositiveStampIntervalIsRefusedWithAnErrorLine) {
    LevelSetup setup;
    setup.map = StraightMap(2, 1);
    setup.intervalFactor = 0;  // what a failed load of the global settings gives
    Play(setup);
    EXPECT_TRUE(
        log->Contains("[GameManager - CoroutinePreDrawing] the stamp interval is not positive: 0.000000"));
    EXPECT_EQ(StampsOfEdge(-1), 1);  // the pre-drawn edge's start stamp only
    Hold(64);
    EXPECT_TRUE(
        log->Contains("[GameManager - CoroutineDrawingEdge] the stamp interval is not positive: 0.000000"));
    EXPECT_EQ(gm->perfectCount, 1);
    EXPECT_EQ(StampsOfEdge(0), 2);  // start and end
}

}  // namespace
}  // namespace play_test
