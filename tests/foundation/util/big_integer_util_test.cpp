/*
 * Checks the conversion between big integers and short texts such as "1.23A", where the trailing
 * letters count groups of three digits. Values go out through ToUnitString and come back through
 * ParseFromUnitString, and the captured log shows whether a text was refused. Writing cuts digits
 * off, so a round trip may give a smaller number than it began with.
 */
#include "foundation/util/big_integer_util.h"

#include <gtest/gtest.h>

#include "support/headless_world.h"

using Orbisk::Util::BigIntegerUtil;

namespace {

class BigIntegerUtilTest : public testing_support::HeadlessWorld {};

mpz_class Pow10(unsigned n) {
    mpz_class v;
    mpz_ui_pow_ui(v.get_mpz_t(), 10, n);
    return v;
}

// Three leading digits survive and the rest are cut, not rounded: 12345 becomes "12.3A" and reads
// back as 12300. The large cases sit where the letters change: unit 52 is AZ (26 * 1 + 26), 53 is
// BA (26 * 2 + 1) and 703 is AAA (676 + 26 + 1).
TEST_F(BigIntegerUtilTest, UnitTextsAndTheirRoundTrips) {
    struct Case {
        mpz_class value;
        const char* text;
        mpz_class readBack;
    } cases[] = {
        {0, "0", 0},
        {999, "999", 999},
        {1000, "1.00A", 1000},
        {1234, "1.23A", 1230},
        {12345, "12.3A", 12300},
        {123456, "123A", 123000},
        {1234567, "1.23B", 1230000},
        {Pow10(78), "1.00Z", Pow10(78)},
        {Pow10(81), "1.00AA", Pow10(81)},
        {mpz_class(52) * 0 + Pow10(3 * 52), "1.00AZ", Pow10(3 * 52)},
        {Pow10(3 * 53), "1.00BA", Pow10(3 * 53)},
        {Pow10(3 * 703), "1.00AAA", Pow10(3 * 703)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BigIntegerUtil::ToUnitString(c.value), c.text);
        EXPECT_EQ(BigIntegerUtil::ParseFromUnitString(std::string(c.text)), c.readBack) << c.text;
    }
    EXPECT_TRUE(log->Lines().empty());
}

// There is no zero digit, so unit 0 has no letters and Z carries into AA. ZZ is 26 * 26 + 26 =
// 702.
TEST_F(BigIntegerUtilTest, LettersAreBijectiveBase26) {
    struct Case {
        long u;
        const char* letters;
    } cases[] = {{0, ""}, {1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {702, "ZZ"}, {703, "AAA"}};
    for (auto c : cases) EXPECT_EQ(BigIntegerUtil::UnitLetters(c.u), c.letters);
}

// Without a unit the dot is simply dropped, so "1.5" reads as 15. In "5A!" the unit is 26 * 1 +
// (33 - 64) = -5, which leaves the 5 as it is.
TEST_F(BigIntegerUtilTest, ReadingEdgeCases) {
    struct Case {
        const char* text;
        mpz_class value;
        const char* warning;  // nullptr: no warning
    } cases[] = {
        {"", 0, nullptr},
        {".A", 0, nullptr},
        {"1.5", 15, nullptr},
        {"12", 12, nullptr},
        {"1000", 0, "Is Not Unit String!"},
        {"A", 0, "Is Not Unit String!"},
        {"1a5A", 0, "Is Not Unit String!"},
        {"-5A", 0, "Is Not Unit String!"},
        {"5A5", mpz_class(5) * Pow10(45), nullptr},  // A5 counts 26 * 1 + ('5' - 64) = 15
        {"5A!", 5, nullptr},                         // a unit below 1 appends nothing
        {"5AAAAAA", 0, "Is Not Unit String!"},       // six letters: never expanded
        {"5ZZZZZ", 0, "Is Not Unit String!"},
        {"5\xff\xff\xff\xff", 0, "Is Not Unit String!"},  // four characters past ZZZZ's unit
        {".", 0, "Failed to Parse!"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the count of one warning below belongs to this text alone.
        log->Clear();
        EXPECT_EQ(BigIntegerUtil::ParseFromUnitString(std::string(c.text)), c.value) << c.text;
        auto warnings = log->Messages(engine::LogLevel::Warning);
        if (!c.warning) {
            EXPECT_TRUE(warnings.empty()) << c.text;
        } else {
            ASSERT_EQ(warnings.size(), 1u) << c.text;
            EXPECT_EQ(warnings[0],
                      std::string("[ParseFromDigitString] ") + c.warning + "\n\nValue: " + c.text);
        }
    }
    EXPECT_EQ(BigIntegerUtil::ParseFromUnitString(static_cast<const char*>(nullptr)), 0);
    // ZZZZ is unit 26 * (17576 + 676 + 26 + 1) = 475254. The two decimals of 1.23 use up two of
    // its 3 * 475254 zeros.
    EXPECT_EQ(BigIntegerUtil::ParseFromUnitString(std::string("1.23ZZZZ")),
              mpz_class("123") * Pow10(3 * 475254 - 2));
}

TEST_F(BigIntegerUtilTest, NegativeValuesKeepTheirSignInFront) {
    EXPECT_EQ(BigIntegerUtil::ToUnitString(-1234), "-1.23A");
    EXPECT_EQ(BigIntegerUtil::ToUnitString(-999), "-999");
}

}  // namespace
