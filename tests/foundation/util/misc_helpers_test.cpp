/*
 * Covers three small helpers: random enum picks that can leave members out, a value wrapper that
 * remembers whether its last assignment changed it, and colour functions. The enum helper learns
 * the members of a type through an EnumMembersOf overload declared beside that enum. Its failures
 * go to the captured log, which is why only the enum tests need the headless world.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "foundation/util/buffered_value.h"
#include "foundation/util/color_extensions.h"
#include "foundation/util/enum_util.h"
#include "support/headless_world.h"

namespace {

using Orbisk::Util::BufferedValue;
using Orbisk::Util::ColorExtensions;
using Orbisk::Util::EnumMember;
using Orbisk::Util::EnumUtil;

enum class Solo { Only = 3 };
constexpr EnumMember<Solo> kSolo[] = {{"Only", Solo::Only}};
// The unnamed parameter only selects the overload by type. Being in the enum's own namespace lets
// argument-dependent lookup find it.
std::span<const EnumMember<Solo>> EnumMembersOf(Solo) {
    return kSolo;
}

enum class Suit { Hearts, Spades, Clubs };
constexpr EnumMember<Suit> kSuits[] = {
    {"Hearts", Suit::Hearts}, {"Spades", Suit::Spades}, {"Clubs", Suit::Clubs}};
std::span<const EnumMember<Suit>> EnumMembersOf(Suit) {
    return kSuits;
}

// Has neither enumerators nor an EnumMembersOf overload, and a draw from it must still compile and
// report an error.
enum class Empty {};

class EnumUtilTest : public testing_support::HeadlessWorld {};

TEST_F(EnumUtilTest, IgnoringTheOnlyMemberGivesDefaultAndError) {
    // Solo{} is 0, which is not a declared member, since the only one is 3.
    EXPECT_EQ(EnumUtil::GetRandomValueWithIgnoreValue(Solo::Only), Solo{});
    EXPECT_EQ(
        log->Messages(engine::LogLevel::Error),
        std::vector<std::string>{"[EnumUtil.GetRandomValue] 해당 enum 은 값이 하나도 없습니다. enum: Solo"});
    log->Clear();
    EXPECT_EQ(EnumUtil::GetRandomValue<Empty>(), Empty{});
    EXPECT_EQ(log->Messages(engine::LogLevel::Error).size(), 1u);
}

TEST_F(EnumUtilTest, DrawsAvoidIgnoredMembers) {
    // A fixed seed keeps the draws repeatable, so the check that both remaining suits appear
    // within 60 rounds cannot fail by chance from run to run.
    engine::Random::InitState(11);
    bool seen[3] = {};
    for (int i = 0; i < 60; ++i) {
        Suit s = EnumUtil::GetRandomValueWithIgnoreValues({Suit::Spades});
        EXPECT_NE(s, Suit::Spades);
        seen[static_cast<int>(s)] = true;
        EXPECT_NE(EnumUtil::GetRandomValueWithIgnoreValue(Suit::Clubs), Suit::Clubs);
    }
    EXPECT_TRUE(seen[0] && seen[2]);
    EXPECT_TRUE(log->Messages(engine::LogLevel::Error).empty());
}

TEST(BufferedValueTest, ChangedFlag) {
    BufferedValue<int> v(5);
    // A new wrapper counts as changed until Confirm is called.
    EXPECT_TRUE(v.IsChanged);
    EXPECT_EQ(v.Confirm(), 5);
    v = 5;
    EXPECT_FALSE(v.IsChanged);
    v = 6;
    EXPECT_TRUE(v.IsChanged);
    EXPECT_EQ(v.ToString(), "6, True");
    BufferedValue<bool> b(false);
    EXPECT_EQ(b.ToString(), "False, True");
}

TEST(ColorExtensionsTest, NamedColoursLeaveTextAndArithmetic) {
    EXPECT_EQ(ColorExtensions::Orange("[A] x"), "[A] x");
    EXPECT_EQ(ColorExtensions::SkyBlue(""), "");
    EXPECT_EQ(ColorExtensions::WithColor("t", "#fff"), "t");
    engine::Color32 c{10, 20, 30, 40};
    EXPECT_EQ(ColorExtensions::Complementary(c), (engine::Color32{245, 235, 225, 40}));
    // Half of 255 is 127.5, truncated to 127. With the last argument false alpha is not blended
    // and comes out as 255.
    EXPECT_EQ(
        ColorExtensions::Lerp(engine::Color32{0, 0, 0, 0}, engine::Color32{255, 255, 255, 255}, 0.5f, false),
        (engine::Color32{127, 127, 127, 255}));
    // The flag decides whether alpha competes: 40 is the alpha, 30 the largest colour channel.
    EXPECT_EQ(ColorExtensions::MaxChannel(c, true), 40);
    EXPECT_EQ(ColorExtensions::MaxChannel(c, false), 30);
    // Lightness is the mean of the largest and smallest channels: (0.8 + 0.2) / 2 = 0.5.
    EXPECT_FLOAT_EQ(ColorExtensions::GetLightness(engine::Color(0.2f, 0.8f, 0.5f)), 0.5f);
    // False leaves alpha alone, so 3 survives while the colour channels are clamped.
    engine::Color cl = ColorExtensions::Clamp01(engine::Color(-1, 2, 0.5f, 3), false);
    EXPECT_EQ(cl, engine::Color(0, 1, 0.5f, 3));
}

}  // namespace
