// Rotations follow the Z, X, Y order and read back in [0, 360).
#include <gtest/gtest.h>

#include "engine/math/color.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"

using namespace engine;

// Checks rotation conventions, scalar helpers and colour parsing with fixed inputs and hand-worked
// results; comparisons allow for float rounding where it matters.
TEST(Math, EulerRoundTripAndReadoutRange) {
    struct Case {
        Vector3 in, out;
    };
    // Angles wrap into range: -90 reads as 270, 370 as 10 and 720 as 0.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},        {{0, 0, -90}, {0, 0, 270}}, {{30, 45, 60}, {30, 45, 60}},
        {{-10, 370, 0}, {350, 10, 0}}, {{0, 720, 0}, {0, 0, 0}},   {{10, 200, 300}, {10, 200, 300}},
    };
    for (const Case& c : cases) {
        Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        EXPECT_NEAR(e.x, c.out.x, 1e-3) << c.in.x << "," << c.in.y << "," << c.in.z;
        EXPECT_NEAR(e.y, c.out.y, 1e-3);
        EXPECT_NEAR(e.z, c.out.z, 1e-3);
    }
}

TEST(Math, EulerAppliesZThenXThenY) {
    Quaternion q = Quaternion::Euler(90, 90, 0);
    // x first would send forward to down; then yaw 90 keeps it down.
    Vector3 f = q * Vector3::forward();
    // With yaw first, forward would turn to the right and the pitch would leave it there, giving y
    // = 0.
    EXPECT_NEAR(f.y, -1, 1e-5);
    Quaternion zx = Quaternion::Euler(0, 0, 90);
    Vector3 r = zx * Vector3::right();
    EXPECT_NEAR(r.y, 1, 1e-5);
    // The rightmost factor acts first, so this product turns about z, then x, then y.
    EXPECT_EQ(Quaternion::Euler(10, 20, 30), Quaternion::AngleAxis(20, Vector3::up()) *
                                                 Quaternion::AngleAxis(10, Vector3::right()) *
                                                 Quaternion::AngleAxis(30, Vector3::forward()));
}

TEST(Math, ScalarHelpers) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 2), 20);
    // An empty range gives 0 instead of dividing by zero.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5, 5, 1), 0);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
    // Halves go to the even neighbour.
    EXPECT_FLOAT_EQ(Mathf::Round(2.5f), 2);
    EXPECT_FLOAT_EQ(Mathf::Round(3.5f), 4);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    Color c;
    EXPECT_TRUE(Color::TryParseHtml("#FF8000", c));
    EXPECT_EQ(Color32::FromColor(c), Color32(255, 128, 0, 255));
    EXPECT_FALSE(Color::TryParseHtml("#GG0000", c));
}
