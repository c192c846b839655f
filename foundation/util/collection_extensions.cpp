/*
 * Reads numbers, booleans and separated lists from text without throwing on malformed input. The
 * public value methods trim the text, check its whole shape and return the caller's fallback when
 * it does not fit. The list methods cut the text at a separator and pass the pieces to those same
 * value methods, so both follow one set of parsing rules. The parsers work on views and compare
 * ASCII characters directly, so the locale plays no part.
 */
#include "foundation/util/collection_extensions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace Orbisk::Util {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Returns a narrower view of the same characters, so it is valid only as long as the caller's
// text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Sign and digits only, checked against the range of T.
template <class T>
bool ParseInteger(std::string_view o, T& out) {
    std::string_view s = Trim(o);
    bool negative = false;
    // The sign is taken off here because std::from_chars does not accept '+'. A second sign then
    // fails the digit check, and a sign alone fails the empty check.
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    unsigned long long magnitude = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
    // Catches digits that overflow even 64 bits, before the narrower range of T is tested.
    if (ec != std::errc() || ptr != s.data() + s.size()) return false;
    if constexpr (std::is_signed_v<T>) {
        const unsigned long long maxPos = static_cast<unsigned long long>(std::numeric_limits<T>::max());
        if (negative) {
            // The negative range reaches one further than the positive. For int8_t, maxPos is 127,
            // so "-128" passes and "-129" fails. The minimum is assigned directly because its
            // magnitude has no positive counterpart in T to negate.
            if (magnitude > maxPos + 1) return false;
            out = magnitude == maxPos + 1 ? std::numeric_limits<T>::min()
                                          : static_cast<T>(-static_cast<T>(magnitude));
        } else {
            if (magnitude > maxPos) return false;
            out = static_cast<T>(magnitude);
        }
    } else {
        // An unsigned type accepts "-0" but no other negative number.
        if (negative && magnitude != 0) return false;
        if (magnitude > static_cast<unsigned long long>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(magnitude);
    }
    return true;
}

// Folds only A to Z, so letters outside ASCII must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// The power of ten of the first non-zero digit of a checked number text (digits, an optional
// point and exponent), saturated far outside any floating-point range; a very low value for zero.
long long DecimalExponent(std::string_view s) {
    constexpr long long kFar = 1'000'000'000;
    long long lead = 0;
    bool found = false, afterPoint = false;
    size_t i = 0;
    for (; i < s.size() && s[i] != 'e' && s[i] != 'E'; ++i) {
        if (s[i] == '.') {
            afterPoint = true;
            continue;
        }
        if (!found && s[i] != '0') {
            found = true;
            // Zeros after the point have already lowered `lead`, and the first significant digit
            // lowers it once more: "0.05" ends at -2. Before the point each further digit raises
            // it, so "123.4" ends at 2.
            lead = afterPoint ? lead - 1 : 0;
        } else if (found && !afterPoint) {
            ++lead;
        } else if (!found && afterPoint) {
            --lead;
        }
    }
    if (!found) return -kFar;
    long long exp = 0;
    bool negative = false;
    if (i < s.size()) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
        // Capping at every step keeps a very long exponent from overflowing the multiplication by
        // ten.
        for (; i < s.size(); ++i) exp = std::min(kFar, exp * 10 + (s[i] - '0'));
    }
    return lead + (negative ? -exp : exp);
}

// Floating-point text in the "en-US" style: [blanks][sign](digits[.digits]|.digits)[e[sign]digits][blanks],
// or the words Infinity / NaN.
template <class T>
bool ParseFloating(std::string_view o, T& out) {
    std::string_view s = Trim(o);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return false;
    // The words are matched here because the digit scan below would reject them. NaN ignores the
    // sign.
    if (EqualsIgnoreCase(s, "Infinity")) {
        out = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return true;
    }
    if (EqualsIgnoreCase(s, "NaN")) {
        out = std::numeric_limits<T>::quiet_NaN();
        return true;
    }
    // Checks the full shape before converting, since std::from_chars would stop quietly at
    // trailing characters and also accepts forms such as "inf". One digit on either side of the
    // point is enough, so "5." and ".5" pass while "." does not.
    size_t i = 0, digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++expDigits;
        // An exponent mark needs at least one digit after it, so "1e" is refused.
        if (expDigits == 0) return false;
    }
    if (i != s.size()) return false;
    T value{};
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (ptr != s.data() + s.size()) return false;
    // On this error std::from_chars leaves `value` unchanged, so a result has to be chosen:
    // "1e999" has exponent 999 and becomes infinity, "1e-999" becomes zero.
    if (ec == std::errc::result_out_of_range) {
        // Too large becomes infinity, too small becomes zero, as the "en-US" parse does. Which
        // it is follows from the decimal exponent of the first significant digit.
        value = DecimalExponent(s) >= 0 ? std::numeric_limits<T>::infinity() : T(0);
    } else if (ec != std::errc()) {
        return false;
    }
    // Negating at the end also keeps the sign of zero, so "-0" gives negative zero.
    out = negative ? -value : value;
    return true;
}

// T comes from the type of the fallback, and with it the range check: "200" is a valid uint8_t but
// returns the fallback for int8_t.
template <class T>
T IntegerOr(std::string_view o, T fallback) {
    T v{};
    return ParseInteger(o, v) ? v : fallback;
}

}  // namespace

int CollectionExtensions::IntValue(std::string_view o, int fallback) {
    return IntegerOr(o, fallback);
}
int8_t CollectionExtensions::SbyteValue(std::string_view o, int8_t fallback) {
    return IntegerOr(o, fallback);
}
int16_t CollectionExtensions::ShortValue(std::string_view o, int16_t fallback) {
    return IntegerOr(o, fallback);
}
int64_t CollectionExtensions::LongValue(std::string_view o, int64_t fallback) {
    return IntegerOr(o, fallback);
}
uint8_t CollectionExtensions::ByteValue(std::string_view o, uint8_t fallback) {
    return IntegerOr(o, fallback);
}
uint16_t CollectionExtensions::UshortValue(std::string_view o, uint16_t fallback) {
    return IntegerOr(o, fallback);
}
uint32_t CollectionExtensions::UintValue(std::string_view o, uint32_t fallback) {
    return IntegerOr(o, fallback);
}
uint64_t CollectionExtensions::UlongValue(std::string_view o, uint64_t fallback) {
    return IntegerOr(o, fallback);
}

float CollectionExtensions::FloatValue(std::string_view o, float fallback) {
    float v = 0;
    return ParseFloating(o, v) ? v : fallback;
}

double CollectionExtensions::DoubleValue(std::string_view o, double fallback) {
    double v = 0;
    return ParseFloating(o, v) ? v : fallback;
}

// Accepts just the two words, in any letter case; "1" or "0" returns the fallback.
bool CollectionExtensions::BoolValue(std::string_view o, bool fallback) {
    std::string_view s = Trim(o);
    if (EqualsIgnoreCase(s, "true")) return true;
    if (EqualsIgnoreCase(s, "false")) return false;
    return fallback;
}

// Empty pieces are kept: "a,,b" gives "a", "" and "b", and empty text gives one empty piece. The
// pieces are views into `s`, so its characters must outlive them.
std::vector<std::string_view> CollectionExtensions::Split(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t at = s.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(s.substr(start));
            return parts;
        }
        parts.push_back(s.substr(start, at - start));
        // After a trailing separator this equals the length of `s`, which substr still allows,
        // yielding a last empty piece.
        start = at + 1;
    }
}

// Generates one list method per element type. The lambda supplies Type{} as the fallback, so a
// piece that cannot be read counts as 0 or false.
#define ORBISK_TO_LIST(Name, Type, Parse)                                              \
    std::vector<Type> CollectionExtensions::Name(std::string_view s, char separator) { \
        return ToList<Type>(                                                           \
            s, [](std::string_view p) { return Parse(p, Type{}); }, separator);        \
    }
ORBISK_TO_LIST(ToBoolList, bool, BoolValue)
ORBISK_TO_LIST(ToFloatList, float, FloatValue)
ORBISK_TO_LIST(ToDoubleList, double, DoubleValue)
ORBISK_TO_LIST(ToSbyteList, int8_t, SbyteValue)
ORBISK_TO_LIST(ToShortList, int16_t, ShortValue)
ORBISK_TO_LIST(ToIntList, int, IntValue)
ORBISK_TO_LIST(ToLongList, int64_t, LongValue)
ORBISK_TO_LIST(ToByteList, uint8_t, ByteValue)
ORBISK_TO_LIST(ToUshortList, uint16_t, UshortValue)
ORBISK_TO_LIST(ToUintList, uint32_t, UintValue)
ORBISK_TO_LIST(ToUlongList, uint64_t, UlongValue)
#undef ORBISK_TO_LIST

std::vector<std::string> CollectionExtensions::ToStringList(std::string_view s, char separator) {
    std::vector<std::string> out;
    // Needed because Split would return one empty piece here instead of none.
    if (IsNullOrEmpty(s)) return out;
    // Each piece is copied into its own string, so the result does not depend on the lifetime of
    // `s`. Unlike the number lists, the pieces are not trimmed.
    for (std::string_view part : Split(s, separator)) out.emplace_back(part);
    return out;
}

}  // namespace Orbisk::Util
