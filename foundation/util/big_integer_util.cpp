/*
 * Converts between big integers and short texts with a letter unit. Writing works on the decimal
 * string and turns its length into a unit number; reading collects up to three digits, turns the
 * letters back into that number and pads with zeros. Rejected text is logged and gives 0, so a
 * caller cannot tell it from a real zero by the result alone.
 */
#include "foundation/util/big_integer_util.h"

#include "engine/core/log.h"
#include "foundation/util/math_util.h"

namespace Orbisk::Util {

namespace {
void Warn(const char* what, const std::string& text) {
    engine::Log::Warning(std::string("[ParseFromDigitString] ") + what + "\n\nValue: " + text);
}
}  // namespace

// Subtracts 1 at each step because these letters have no zero digit. For 28, a = 27 gives 'B' and
// leaves 1, which gives 'A' in front: "AB".
std::string BigIntegerUtil::UnitLetters(long u) {
    std::string out;
    while (u > 0) {
        long a = u - 1;
        out.insert(out.begin(), static_cast<char>(ALPHABET_START_CHAR + a % ALPHABET_COUNT));
        u = a / ALPHABET_COUNT;
        if (a < ALPHABET_COUNT) break;
    }
    return out;
}

std::string BigIntegerUtil::ToUnitString(const mpz_class& self) {
    if (sgn(self) < 0) return "-" + ToUnitString(mpz_class(-self));
    std::string s = self.get_str(10);
    if (s.size() < 4) return s;
    size_t len = s.size();
    long u = static_cast<long>((len - 1) / 3);
    // Digits before the point, 1 to 3. For 12345 the length 5 gives unit 1 and d = 2, so "12.3A";
    // 1234567 gives unit 2 and d = 1, so "1.23B".
    size_t d = (len - 1) % 3 + 1;
    std::string unit = UnitLetters(u);
    switch (d) {
        case 3:
            return s.substr(0, 3) + unit;
        case 2:
            return s.substr(0, 2) + "." + s.substr(2, 1) + unit;
        default:
            return s.substr(0, 1) + "." + s.substr(1, 2) + unit;
    }
}

mpz_class BigIntegerUtil::ParseFromUnitString(const char* str) {
    return str ? ParseFromUnitString(std::string(str)) : mpz_class(0);
}

mpz_class BigIntegerUtil::ParseFromUnitString(const std::string& str) {
    // Empty text, like a null pointer, gives 0 without a warning.
    if (str.empty()) return 0;
    std::string digits;
    bool point = false;
    int afterPoint = 0;
    size_t unitBegin = std::string::npos;
    for (size_t i = 0; i < str.size(); ++i) {
        char c = str[i];
        if (c >= 'A' && c <= 'Z') {
            if (i == 0) {
                Warn("Is Not Unit String!", str);
                return 0;
            }
            unitBegin = i;
            break;
        }
        if (c == '.') {
            point = true;
        } else if (c >= '0' && c <= '9') {
            digits.push_back(c);
            // A fourth digit is refused, which also keeps afterPoint at 3 or less.
            if (digits.size() >= 4) {
                Warn("Is Not Unit String!", str);
                return 0;
            }
            if (point) ++afterPoint;
        } else {
            Warn("Is Not Unit String!", str);
            return 0;
        }
    }
    long zeros = 0;  // groups of "000" appended after the unit's padding
    if (unitBegin != std::string::npos) {
        // Every character of the unit part counts by its code ("5A5" is unit 15). The part is
        // bounded in length and its unit number by that of ZZZZ, so the value stays a few MB.
        size_t n = str.size() - unitBegin;
        if (n > static_cast<size_t>(MAX_UNIT_LETTERS)) {
            Warn("Is Not Unit String!", str);
            return 0;
        }
        // Reads the letters from the last to the first with A as 1: "AB" is 2 + 26 * 1 = 28. The
        // length check above keeps this sum within an int.
        int u = 0;
        for (size_t k = 0; k < n; ++k) {
            int code = static_cast<unsigned char>(str[str.size() - 1 - k]);
            u += MathUtil::PowInt(ALPHABET_COUNT, static_cast<int>(k)) * (code - 64);
        }
        if (u > MAX_UNIT_NUMBER) {
            Warn("Is Not Unit String!", str);
            return 0;
        }
        if (u >= 1) {
            // Padding completes the first factor of 1000 and the remaining units become `zeros`.
            // "1.23A" gives "123" + "0" = 1230; "12.3B" gives "12300" and one more factor of 1000,
            // so 12300000.
            static const char* pad[] = {"000", "00", "0", ""};
            digits += pad[afterPoint < 3 ? afterPoint : 3];
            zeros = u - 1;
        }
    }
    mpz_class out;
    if (digits.empty() || out.set_str(digits, 10) != 0) {
        Warn("Failed to Parse!", str);
        return 0;
    }
    // Zero skips the scaling, which could otherwise build a number of over a million digits for
    // nothing.
    if (zeros > 0 && sgn(out) != 0) {
        mpz_class scale;
        mpz_ui_pow_ui(scale.get_mpz_t(), 1000, static_cast<unsigned long>(zeros));
        out *= scale;
    }
    return out;
}

}  // namespace Orbisk::Util
