/*
 * Checks the collection and text helpers: emptiness tests, number and list parsing, bounds and
 * lookups, and shuffles. Parsing takes a fallback that is returned when the text is not
 * acceptable, so most tables use a fallback that differs from the expected good value. Float
 * parsing runs under a global locale with a decimal comma to show that the result does not depend
 * on it. The shuffles draw from the engine's shared random generator, so the tests also compare
 * its state or next number before and after.
 */
#include "foundation/util/collection_extensions.h"

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cmath>
#include <locale>
#include <map>

#include "engine/core/random.h"

namespace {

using Orbisk::Util::CollectionExtensions;

TEST(CollectionExtensionsTest, IsNullOrEmptyTextAndCollections) {
    EXPECT_TRUE(CollectionExtensions::IsNullOrEmpty(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(CollectionExtensions::IsNullOrEmpty(""));
    // Only the exact lower-case word counts as empty. Other capitals or a leading space make it
    // ordinary text, because nothing is trimmed or folded here.
    EXPECT_TRUE(CollectionExtensions::IsNullOrEmpty(std::string("null")));
    EXPECT_FALSE(CollectionExtensions::IsNullOrEmpty("NULL"));
    EXPECT_FALSE(CollectionExtensions::IsNullOrEmpty("Null"));
    EXPECT_FALSE(CollectionExtensions::IsNullOrEmpty(" null"));
    std::vector<int> none, some{1};
    EXPECT_TRUE(CollectionExtensions::IsNullOrEmpty(none));
    EXPECT_FALSE(CollectionExtensions::IsNullOrEmpty(some));
    EXPECT_TRUE(CollectionExtensions::IsNullOrEmpty(static_cast<std::vector<int>*>(nullptr)));
}

// The whole text must be a decimal integer. Surrounding white space and one sign are allowed,
// while fractions, exponents, hex and inner spaces give the fallback 7. A value past the type's
// range also falls back instead of wrapping, as 2147483648 shows by being one above the int
// maximum.
TEST(CollectionExtensionsTest, IntegerParsing) {
    struct Case {
        const char* text;
        int expected;
    } cases[] = {{"12", 12},
                 {" -3 ", -3},
                 {"+4", 4},
                 {"12.5", 7},
                 {"", 7},
                 {"1 2", 7},
                 {"2147483647", 2147483647},
                 {"2147483648", 7},
                 {"-2147483648", INT32_MIN},
                 {"0x10", 7},
                 {"1e3", 7},
                 {"-", 7},
                 {"\t9\n", 9}};
    for (const auto& c : cases) EXPECT_EQ(CollectionExtensions::IntValue(c.text, 7), c.expected) << c.text;
    // Each width has its own limits: 256 is one too many for a byte, and an unsigned type refuses
    // -1 rather than wrapping it.
    EXPECT_EQ(CollectionExtensions::ByteValue("256", 1), 1);
    EXPECT_EQ(CollectionExtensions::ByteValue("255", 1), 255);
    EXPECT_EQ(CollectionExtensions::UintValue("-1", 5u), 5u);
    EXPECT_EQ(CollectionExtensions::SbyteValue("-128", 0), -128);
    EXPECT_EQ(CollectionExtensions::LongValue("-9223372036854775808", 0), INT64_MIN);
    EXPECT_EQ(CollectionExtensions::UlongValue("18446744073709551615", 0), UINT64_MAX);
}

// Parsing must not follow the process locale: switch to German where it is installed, and
// always install a global C++ locale whose decimal mark is a comma.
struct CommaDecimal : std::numpunct<char> {
    // With this facet a stream would read "12,5" as 12.5, so a parser that used the global locale
    // would fail the float table.
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
};

class LocaleGuard {
  public:
    // Both old settings are saved before the body changes anything. The C name is copied into a
    // string because later setlocale calls may overwrite the buffer it points to.
    LocaleGuard() : cName_(std::setlocale(LC_ALL, nullptr)), global_(std::locale()) {
        for (const char* name : {"de_DE.UTF-8", "de_DE"})
            if (std::setlocale(LC_ALL, name)) break;
        // The locale takes ownership of the new facet, so nobody deletes it by hand. A locale
        // combined this way has no name, so making it global leaves the C locale chosen above in
        // place.
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    }
    ~LocaleGuard() {
        std::setlocale(LC_ALL, cName_.c_str());
        std::locale::global(global_);
    }

  private:
    std::string cName_;
    std::locale global_;
};

TEST(CollectionExtensionsTest, FloatParsingIsCultureFixed) {
    // Must stand before the first parse, and its destructor restores both locales even when an
    // assertion fails.
    LocaleGuard german;
    struct Case {
        const char* text;
        float expected;
    } cases[] = {{"12.5", 12.5f}, {"12,5", -1},  {" -0.5 ", -0.5f},  {"+1e3", 1000}, {"1E-2", 0.01f},
                 {".5", 0.5f},    {"5.", 5},     {"1,000", -1},      {"", -1},       {"1e", -1},
                 {"abc", -1},     {"0x1p3", -1}, {"1e999", INFINITY}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(CollectionExtensions::FloatValue(c.text, -1), c.expected) << c.text;
    EXPECT_DOUBLE_EQ(CollectionExtensions::DoubleValue("2.25", 0), 2.25);
    EXPECT_TRUE(CollectionExtensions::BoolValue(" TRUE ", false));
}

// Past the range the sign of the true decimal exponent decides: infinity or zero.
TEST(CollectionExtensionsTest, OutOfRangeNumbersBecomeInfinityOrZero) {
    const std::string zeros(400, '0');
    struct Case {
        std::string text;
        double expected;
    } cases[] = {
        {"1e400", INFINITY},
        {"-1e400", -INFINITY},
        {"1" + zeros + "e-5", INFINITY},
        {"1" + zeros + ".5e-3", INFINITY},
        {"1e-400", 0},
        {"0." + zeros + "1e20", 0},
        {"0.00001e-320", 0},
        {"1" + zeros + "e-401", 1e-1},
        {"1e-99999999999999999999", 0},
        {"1e+99999999999999999999", INFINITY},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(CollectionExtensions::DoubleValue(c.text, -1), c.expected) << c.text;
    // A float has a smaller range: 1e60 * 1e-10 = 1e50 is far above its maximum of about 3.4e38,
    // though a double could hold it.
    EXPECT_FLOAT_EQ(CollectionExtensions::FloatValue("1" + std::string(60, '0') + "e-10", -1), INFINITY);
    EXPECT_FLOAT_EQ(CollectionExtensions::FloatValue("1e-60", -1), 0);
}

TEST(CollectionExtensionsTest, BoolParsing) {
    // The fallback here and on the next line is the opposite of the expected answer, so the result
    // must come from the text.
    EXPECT_TRUE(CollectionExtensions::BoolValue(" TRUE ", false));
    EXPECT_FALSE(CollectionExtensions::BoolValue("False", true));
    EXPECT_TRUE(CollectionExtensions::BoolValue("1", true));
}

TEST(CollectionExtensionsTest, ListsSkipEmptyAndNullParts) {
    // Empty and "null" parts are skipped, but an unreadable part such as "x" stays as 0, so five
    // parts give three numbers.
    EXPECT_EQ(CollectionExtensions::ToIntList("3,,x,null, 7", ','), (std::vector<int>{3, 0, 7}));
    EXPECT_TRUE(CollectionExtensions::ToIntList("", ',').empty());
    EXPECT_TRUE(CollectionExtensions::ToIntList("null", ',').empty());
    EXPECT_EQ(CollectionExtensions::ToFloatList("1.5;2", ';'), (std::vector<float>{1.5f, 2}));
    // String lists keep empty parts, including the one after the last comma, so positions still
    // match the text.
    EXPECT_EQ(CollectionExtensions::ToStringList("a,,b,", ','), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_TRUE(CollectionExtensions::ToStringList("null", ',').empty());
}

TEST(CollectionExtensionsTest, RangesAndLookups) {
    std::vector<int> v{5, 6};
    const std::vector<int>* none = nullptr;
    EXPECT_TRUE(CollectionExtensions::IsWithinRange(v, 1));
    EXPECT_FALSE(CollectionExtensions::IsWithinRange(v, 2));
    EXPECT_FALSE(CollectionExtensions::IsWithinRange(v, -1));
    EXPECT_TRUE(CollectionExtensions::IsOutOfRange(v, -1));
    // For a null collection both questions answer false, so one is not simply the negation of the
    // other.
    EXPECT_FALSE(CollectionExtensions::IsWithinRange(none, 0));
    EXPECT_FALSE(CollectionExtensions::IsOutOfRange(none, 0));
    int got = 9;
    EXPECT_TRUE(CollectionExtensions::TryGetValue(v, 1, got));
    EXPECT_EQ(got, 6);
    EXPECT_FALSE(CollectionExtensions::TryGetValue(v, 3, got));
    // A failed lookup resets the output to the default value; the 6 from the earlier success does
    // not remain.
    EXPECT_EQ(got, 0);
    std::map<std::string, std::vector<int>> m;
    CollectionExtensions::GetOrNewArray(m, "a", 3).at(2) = 4;
    // The length counts only when the array is first made. Asking again with 9 returns the
    // existing array of 3.
    EXPECT_EQ(CollectionExtensions::GetOrNewArray(m, "a", 9).size(), 3u);
    CollectionExtensions::GetOrNew(m, "b").push_back(1);
    EXPECT_EQ(m["b"], std::vector<int>{1});
}

// Elements of the first half trade places with the second half, and an odd last element stays put.
// With two or three elements there is only one possible partner, so each seed gives the same
// result.
TEST(CollectionExtensionsTest, ShuffleMovesOnlyAcrossHalvesAndRestoresGenerator) {
    std::vector<char> two{'a', 'b'}, three{'a', 'b', 'c'};
    for (int seed : {0, 1, 42, -7}) {
        auto t2 = two, t3 = three;
        CollectionExtensions::Shuffle(t2, seed);
        CollectionExtensions::Shuffle(t3, seed);
        EXPECT_EQ(t2, (std::vector<char>{'b', 'a'}));
        EXPECT_EQ(t3, (std::vector<char>{'b', 'a', 'c'}));
    }
    std::array<int, 9> msgs{0, 1, 2, 3, 4, 5, 6, 7, 8};
    engine::Random::InitState(5);
    auto before = engine::Random::GetState();
    // Draws the next number in advance and then rewinds, so the same number must come up after
    // both shuffles if they put the generator back.
    uint32_t expectedNext = engine::Random::NextUInt();
    engine::Random::SetState(before);
    auto a = msgs, b = msgs;
    CollectionExtensions::Shuffle(a, 99);
    CollectionExtensions::ShuffleIntArray(b);
    EXPECT_EQ(engine::Random::NextUInt(), expectedNext);  // the stream goes on as if nothing ran
    auto c = msgs;
    CollectionExtensions::Shuffle(c, 99);
    EXPECT_EQ(a, c);
    // Nine elements make halves of four, so index 8 belongs to neither and keeps its value.
    EXPECT_EQ(a[8], 8);
    EXPECT_EQ(b[8], 8);
    // Sorting a copy shows that nothing was lost or doubled by the swaps.
    std::vector<int> sorted(a.begin(), a.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(CollectionExtensionsTest, FisherYatesIsAPermutationAndRestoresGenerator) {
    engine::Random::InitState(1);
    auto before = engine::Random::GetState();
    std::vector<int> v{0, 1, 2, 3, 4, 5, 6};
    auto w = v;
    CollectionExtensions::FisherYatesShuffle(v, 3);
    CollectionExtensions::FisherYatesShuffle(w, 3);
    EXPECT_EQ(v, w);
    EXPECT_EQ(engine::Random::GetState(), before);
    std::sort(v.begin(), v.end());
    EXPECT_EQ(v, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    // A single element has nothing to swap with and must come through unchanged.
    std::vector<int> one{1};
    CollectionExtensions::FisherYatesShuffle(one);
    EXPECT_EQ(one, std::vector<int>{1});
}

}  // namespace
