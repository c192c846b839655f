/*
 * Checks curve evaluation, wrap modes and key editing, then colour gradients, against values
 * worked out by hand. The curve tests build keys in memory and evaluate single times, covering
 * plain Hermite segments, stepped ones and weighted ones, where the time must first be turned into
 * a Bezier parameter. The gradient tests cover blended and fixed lookup, with colour keys and
 * alpha keys treated as two independent tracks. There is no world or clock here; each result
 * depends on the keys, the modes and the time passed in.
 */
#include "engine/anim/curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/anim/gradient.h"

namespace engine {
namespace {

struct CurveCase {
    const char* name;
    Curve curve;
    float time;
    float expected;
};

Curve Weighted(Keyframe a, Keyframe b) {
    return Curve({a, b});
}

// The weights alone change nothing: weightedMode has to be set as well, since a key built with
// just the constructor evaluates as plain Hermite.
Keyframe Key(float t, float v, float in, float out, float inW, float outW, WeightedMode m) {
    Keyframe k(t, v, in, out, inW, outW);
    k.weightedMode = m;
    return k;
}

TEST(CurveTest, EvaluatesAgainstHandComputedValues) {
    const float inf = std::numeric_limits<float>::infinity();
    // 0.4375 is used for the weighted cases because it tells the two formulas apart. Plain Hermite
    // gives 3 * 0.4375^2 - 2 * 0.4375^3 = 0.40673828, while full weights give 0.15625. In the line
    // case, taking 0.5 as the Bezier parameter would give 0.5625 if the unweighted side used 1/3.
    const CurveCase cases[] = {
        {"no keys", Curve(), 3, 0},
        {"one key", Curve({Keyframe(2, 7)}), -5, 7},
        {"flat", Curve::Constant(0, 1, 5), 0.37f, 5},
        {"linear middle", Curve::Linear(0, 0, 2, 4), 0.5f, 1},
        {"linear late", Curve::Linear(0, 0, 2, 4), 1.5f, 3},
        // Zero tangents: -2u^3 + 3u^2 at u = 0.25.
        {"ease in out", Curve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        // dt 2, m0 = 2*2: 0.125*4 + 0.5*1.
        {"hermite with tangent", Curve({Keyframe(0, 0, 0, 2), Keyframe(2, 1, 0, 0)}), 1, 1},
        {"stepped", Curve({Keyframe(0, 3, 0, inf), Keyframe(1, 9, 0, 0)}), 0.99f, 3},
        // Weights given but weighting off: plain Hermite.
        {"weights ignored when off", Curve({Keyframe(0, 0, 0, 0, 0, 1), Keyframe(1, 1, 0, 0, 1, 0)}), 0.4375f,
         0.40673828f},
        // Weights 1/3 on both sides reproduce the Hermite segment.
        {"weighted thirds",
         Weighted(Key(0, 0, 0, 0, 1, 1.0f / 3, WeightedMode::Both),
                  Key(1, 1, 0, 0, 1.0f / 3, 1, WeightedMode::Both)),
         0.4375f, 0.40673828f},
        // Weights 1: Bezier (0,0) (1,0) (0,1) (1,1); s = 0.25 gives x 0.4375, y 0.15625.
        {"weighted full",
         Weighted(Key(0, 0, 0, 0, 0, 1, WeightedMode::Out), Key(1, 1, 0, 0, 1, 0, WeightedMode::In)), 0.4375f,
         0.15625f},
        // Control points on the line y = x: the time must be solved, not taken as the Bezier parameter.
        {"weighted on a line",
         Weighted(Key(0, 0, 1, 1, 0, 0.5f, WeightedMode::Out), Key(1, 1, 1, 1, 0, 0, WeightedMode::None)),
         0.5f, 0.5f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
}

TEST(CurveTest, BounceCurveStartsAndEndsAtOneAndPeaksAtItsKey) {
    // No weighted mode is set, so the weights have no effect. At 0.15, about halfway to the second
    // key, the Hermite value is roughly 1.155.
    Curve bounce({Keyframe(0, 1, 1.485121f, 1.485121f, 0, 0.1287549f),
                  Keyframe(0.2984212f, 1.200003f, 0.01557483f, 0.01557483f, 0.3333333f, 0.05951206f),
                  Keyframe(1, 1, -0.5665656f, -0.5665656f, 0.09043368f, 0)});
    EXPECT_FLOAT_EQ(bounce.Evaluate(0), 1);
    EXPECT_FLOAT_EQ(bounce.Evaluate(0.2984212f), 1.200003f);
    EXPECT_FLOAT_EQ(bounce.Evaluate(1), 1);
    EXPECT_GT(bounce.Evaluate(0.15f), 1.1f);
}

TEST(CurveTest, WrapModes) {
    // The pre mode acts before the first key and the post mode after the last, so the mixed rows
    // show that the other side's mode is not used. For example, -0.25 loops to 0.75 but ping-pongs
    // to 0.25.
    struct WrapCase {
        AnimWrapMode pre, post;
        float time, expected;
    } cases[] = {
        {AnimWrapMode::Clamp, AnimWrapMode::Clamp, 5, 1},
        {AnimWrapMode::Clamp, AnimWrapMode::Clamp, -1, 0},
        {AnimWrapMode::Loop, AnimWrapMode::Loop, 1.25f, 0.25f},
        {AnimWrapMode::Loop, AnimWrapMode::Loop, -0.25f, 0.75f},
        {AnimWrapMode::PingPong, AnimWrapMode::PingPong, 1.25f, 0.75f},
        {AnimWrapMode::PingPong, AnimWrapMode::PingPong, 2.5f, 0.5f},
        {AnimWrapMode::PingPong, AnimWrapMode::PingPong, -0.25f, 0.25f},
        {AnimWrapMode::Clamp, AnimWrapMode::Loop, -3, 0},
        {AnimWrapMode::Loop, AnimWrapMode::Clamp, 3, 1},
    };
    for (const auto& c : cases) {
        // Value equals time on this curve, so the expected number is the wrapped time itself.
        Curve curve = Curve::Linear(0, 0, 1, 1);
        curve.preWrapMode = c.pre;
        curve.postWrapMode = c.post;
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f) << "t=" << c.time;
    }
}

TEST(CurveTest, KeysStaySortedAndDurationFollowsThem) {
    Curve c;
    // AddKey returns the index where the key landed: 0.5 goes in front of 2 and so gets 0 too. A
    // time that already has a key yields -1.
    EXPECT_EQ(c.AddKey(2, 1), 0);
    EXPECT_EQ(c.AddKey(0.5f, 0), 0);
    EXPECT_EQ(c.AddKey(2, 5), -1);
    // Duration is last time minus first, 2 - 0.5, not the last time. With one key left it becomes
    // 0.
    EXPECT_FLOAT_EQ(c.duration(), 1.5f);
    EXPECT_FLOAT_EQ(c.firstTime(), 0.5f);
    c.RemoveKey(0);
    EXPECT_EQ(c.length(), 1);
    EXPECT_FLOAT_EQ(c.duration(), 0);
}

TEST(GradientTest, BlendInterpolatesColourAndAlphaSeparately) {
    Gradient g({{Color::red(), 0}, {Color::blue(), 1}}, {{1, 0}, {0, 1}});
    Color c = g.Evaluate(0.25f);
    EXPECT_NEAR(c.r, 0.75f, 1e-6f);
    EXPECT_NEAR(c.b, 0.25f, 1e-6f);
    EXPECT_NEAR(c.a, 0.75f, 1e-6f);
    EXPECT_EQ(g.Evaluate(-1), Color(1, 0, 0, 1));
    EXPECT_EQ(g.Evaluate(2), Color(0, 0, 1, 0));
}

TEST(GradientTest, FixedTakesTheKeyAtOrAfterTheTime) {
    // Each track looks up its own next key. At 0.3 that is green at 0.5 and alpha 0.5 at 0.6; at 1
    // the alpha track has run out and holds its last key.
    Gradient g({{Color::red(), 0}, {Color::green(), 0.5f}, {Color::blue(), 1}}, {{1, 0}, {0.5f, 0.6f}});
    g.mode = GradientMode::Fixed;
    struct {
        float t;
        Color expected;
    } cases[] = {{0, {1, 0, 0, 1}},
                 {0.3f, {0, 1, 0, 0.5f}},
                 {0.5f, {0, 1, 0, 0.5f}},
                 {0.51f, {0, 0, 1, 0.5f}},
                 {1, {0, 0, 1, 0.5f}}};
    for (const auto& c : cases) EXPECT_EQ(g.Evaluate(c.t), c.expected) << "t=" << c.t;
}

TEST(GradientTest, KeysInsideTheRangeHoldOutsideThem) {
    // The keys are given in reverse time order and must be sorted first. Midway between 0.2 and
    // 0.8 lies 0.5, hence the grey. Without alpha keys alpha is 1, and without any keys the result
    // is white.
    Gradient g({{Color::black(), 0.8f}, {Color::white(), 0.2f}}, {});
    EXPECT_EQ(g.Evaluate(0.1f), Color::white());
    EXPECT_EQ(g.Evaluate(0.9f), Color::black());
    EXPECT_EQ(g.Evaluate(0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Gradient().Evaluate(0.4f), Color::white());
}

}  // namespace
}  // namespace engine
