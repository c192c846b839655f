/*
 * Checks number helpers at the points where integer and floating forms differ or where plain C++
 * arithmetic would be undefined. Expected values fix the rounding direction, the clamping and the
 * results for zero divisors, reversed ranges and overflow. Each case is a pure call, so the tests
 * share no state.
 */
#include "foundation/util/math_util.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using Orbisk::Util::MathUtil;

TEST(MathUtilTest, LerpsTruncateTowardZeroAndClampT) {
    EXPECT_EQ(MathUtil::Lerp(0, 10, 0.99f), 9);
    EXPECT_EQ(MathUtil::Lerp(0, 10, 2.0f), 10);
    // The exact value is -5.5. Truncation gives -5, where flooring would give -6.
    EXPECT_EQ(MathUtil::Lerp(0, -10, 0.55f), -5);
    EXPECT_EQ(MathUtil::Lerp(0, 10, -1.0), 0);
    EXPECT_EQ(MathUtil::Lerp(int64_t{0}, int64_t{1000}, 0.5), 500);
    EXPECT_DOUBLE_EQ(MathUtil::Lerp(1.0, 3.0, 0.25), 1.5);
    EXPECT_EQ(MathUtil::Clamp(5, 6, 4), 6);  // lower bound tested first
    EXPECT_DOUBLE_EQ(MathUtil::Clamp01(1.5), 1.0);
}

TEST(MathUtilTest, DivRemForms) {
    int r = 0;
    EXPECT_EQ(MathUtil::DivRem(-7, 2, r), -3);
    EXPECT_EQ(r, -1);
    // A zero divisor yields quotient 0 and hands the whole dividend back as the remainder.
    EXPECT_EQ(MathUtil::DivRem(7, 0, r), 0);
    EXPECT_EQ(r, 7);
    EXPECT_EQ(MathUtil::DivRem(INT_MIN, -1, r), INT_MIN);  // wraps instead of trapping
    EXPECT_EQ(r, 0);
    uint32_t ur = 0;
    EXPECT_EQ(MathUtil::DivRem(7u, 0u, ur), 0u);
    EXPECT_EQ(ur, 7u);
    float fr = 0;
    // The float form floors, unlike the integer one: -3.5 becomes -4, leaving -7 - (-4 * 2) = 1.
    EXPECT_FLOAT_EQ(MathUtil::DivRem(-7.0f, 2.0f, fr), -4.0f);
    EXPECT_FLOAT_EQ(fr, 1.0f);
}

TEST(MathUtilTest, RepeatAndPingPong) {
    EXPECT_EQ(MathUtil::Repeat(-1, 3, false), 2);
    EXPECT_EQ(MathUtil::Repeat(4, 3, true), 2);
    EXPECT_EQ(MathUtil::Repeat(7, 3, false), 1);
    // Going out to 3 and back, 5 lies two steps past the turn, so 3 - 2 = 1.
    EXPECT_DOUBLE_EQ(MathUtil::PingPong(5.0, 3.0), 1.0);
    EXPECT_DOUBLE_EQ(MathUtil::Repeat(3.0, 3.0), 0.0);
}

TEST(MathUtilTest, PercentBetween) {
    // With equal ends there is no width to divide by: a value below them gives 0, one that reaches
    // them gives 1.
    EXPECT_FLOAT_EQ(MathUtil::Calc_Percent_Between_A_and_B(2, 2, 1), 0);
    EXPECT_FLOAT_EQ(MathUtil::Calc_Percent_Between_A_and_B(2, 2, 2), 1);
    // A reversed range works too: (10 - 2.5) / 10 = 0.75.
    EXPECT_FLOAT_EQ(MathUtil::Calc_Percent_Between_A_and_B(10, 0, 2.5f), 0.75f);
    EXPECT_FLOAT_EQ(MathUtil::Calc_Percent_Between_A_and_B(0, 10, 20), 1);
    EXPECT_FLOAT_EQ(MathUtil::Lerp_Percent_Between_A_and_B(0, 10, 5, 100, 200), 150);
}

TEST(MathUtilTest, PowIntAndMisc) {
    EXPECT_EQ(MathUtil::PowInt(3, 0), 1);
    EXPECT_EQ(MathUtil::PowInt(3, -2), 1);
    EXPECT_EQ(MathUtil::PowInt(-2, 3), -8);
    EXPECT_EQ(MathUtil::PowInt(2, 32), 0);  // wraps
    // In C++ -3 % 2 is -1, so a comparison with 1 alone would miss negative odd numbers.
    EXPECT_TRUE(MathUtil::IsOdd(-3));
    EXPECT_FALSE(MathUtil::IsOdd(uint64_t{4}));
    EXPECT_FLOAT_EQ(MathUtil::SqrDistance({0, 0, 0}, {1, 2, 2}), 9);
    engine::Vector3 mid = MathUtil::Calc_Bezier({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 0.5f);
    EXPECT_FLOAT_EQ(mid.x, 1);
    EXPECT_FLOAT_EQ(mid.y, 1);
    EXPECT_NEAR(MathUtil::PHI, 1.6180339887, 1e-9);
    EXPECT_NEAR(MathUtil::TAU, 2 * 3.14159265358979, 1e-12);
}

}  // namespace
