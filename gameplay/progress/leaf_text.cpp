/*
 * Parses and writes numbers by rules that ignore the locale, and reads bool words. Number parsing
 * trims white space, splits off the sign and accepts the text only if from_chars consumes all of
 * it; anything else gives none. Formatting has to_chars produce rounded or shortest scientific
 * text, which is split into digits and exponent and laid out again in fixed or scientific form.
 * NaN and infinities are written as words before that path.
 */
#include "gameplay/progress/leaf_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Script::Cache::LeafText {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Splits off one leading sign; false when what remains is empty or starts with another sign.
bool TakeSign(std::string_view& s, bool& negative) {
    negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    return !s.empty() && s.front() != '+' && s.front() != '-';
}

template <class T>
std::optional<T> ParseInteger(std::string_view text) {
    std::string_view s = Trim(text);
    bool negative = false;
    if (!TakeSign(s, negative)) return std::nullopt;
    for (char c : s)
        if (c < '0' || c > '9') return std::nullopt;
    // Parse with the sign attached so the most negative value fits.
    std::string signedDigits = negative ? "-" + std::string(s) : std::string(s);
    T value{};
    auto [ptr, ec] = std::from_chars(signedDigits.data(), signedDigits.data() + signedDigits.size(), value);
    // An out-of-range value sets ec, so "2147483648" gives none as int32_t while "-2147483648"
    // parses.
    if (ec != std::errc() || ptr != signedDigits.data() + signedDigits.size()) return std::nullopt;
    return value;
}

template <class T>
std::optional<T> ParseReal(std::string_view text) {
    std::string_view s = Trim(text);
    bool negative = false;
    if (!TakeSign(s, negative)) return std::nullopt;
    // Digits or a decimal point first: no "inf", "nan" or hex forms.
    if (!((s.front() >= '0' && s.front() <= '9') || s.front() == '.')) return std::nullopt;
    T value{};
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // Text left over after the number fails the whole parse: "1.5x" stops at the x and "1e" at the
    // e. Values that are too large, such as "1e999", report an error in ec.
    if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    // Negating afterwards keeps the sign of zero, so "-0" gives negative zero, which Layout writes
    // as "-0" again.
    return negative ? -value : value;
}

std::string NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

// Lays out significant digits d1 d2 ... with the value d1.d2... x 10^exp: scientific
// ("d.ddE+XX", two exponent digits at least) when exp < -4 or exp >= threshold, else fixed.
std::string Layout(bool negative, std::string digits, int exp, int threshold) {
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    if (digits == "0") return negative ? "-0" : "0";
    std::string out = negative ? "-" : "";
    // With threshold 15, 1e14 is written as "100000000000000" and 1e15 as "1E+15"; 0.0001 stays
    // fixed and 0.00001 becomes "1E-05".
    if (exp < -4 || exp >= threshold) {
        out += digits[0];
        if (digits.size() > 1) out += "." + digits.substr(1);
        out += exp < 0 ? "E-" : "E+";
        std::string e = std::to_string(std::abs(exp));
        if (e.size() < 2) e = "0" + e;
        return out + e;
    }
    // For 0.0025 the digits are 25 and exp is -3, so two zeros go between the point and the
    // digits.
    if (exp < 0) return out + "0." + std::string(static_cast<size_t>(-exp - 1), '0') + digits;
    size_t intDigits = static_cast<size_t>(exp) + 1;
    // Digits 12 with exp 3 need four integer places and are padded to "1200"; digits 125 with exp
    // 1 are split into "12.5" below.
    if (digits.size() <= intDigits) return out + digits + std::string(intDigits - digits.size(), '0');
    return out + digits.substr(0, intDigits) + "." + digits.substr(intDigits);
}

// Splits a to_chars scientific text ("-1.25e+03") into sign, digits and exponent.
std::string LayoutScientific(const char* begin, const char* end, int threshold) {
    std::string_view s(begin, static_cast<size_t>(end - begin));
    bool negative = !s.empty() && s.front() == '-';
    if (negative) s.remove_prefix(1);
    // Callers handle NaN and infinities first, so the text has an 'e'. "1.25e+03" gives digits 125
    // and exponent 3, laid out as "1250".
    size_t e = s.find('e');
    std::string digits;
    for (char c : s.substr(0, e))
        if (c != '.') digits += c;
    int exp = 0;
    std::string_view es = s.substr(e + 1);
    // from_chars takes a minus sign but not a plus.
    if (!es.empty() && es.front() == '+') es.remove_prefix(1);
    std::from_chars(es.data(), es.data() + es.size(), exp);
    return Layout(negative, digits, exp, threshold);
}

}  // namespace

std::optional<int32_t> ParseInt32(std::string_view text) {
    return ParseInteger<int32_t>(text);
}
std::optional<int64_t> ParseInt64(std::string_view text) {
    return ParseInteger<int64_t>(text);
}
std::optional<float> ParseFloat(std::string_view text) {
    return ParseReal<float>(text);
}
std::optional<double> ParseDouble(std::string_view text) {
    return ParseReal<double>(text);
}

std::optional<bool> ParseBool(std::string_view text) {
    std::string_view s = Trim(text);
    auto equalsNoCase = [&](std::string_view word) {
        if (s.size() != word.size()) return false;
        for (size_t i = 0; i < s.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(s[i])) != word[i]) return false;
        return true;
    };
    if (equalsNoCase("true")) return true;
    if (equalsNoCase("false")) return false;
    return std::nullopt;
}

std::string FormatGeneral(double value, int precision) {
    if (!std::isfinite(value)) return NonFinite(value);
    char buf[64];
    // Scientific precision counts digits after the point, hence one less. The exponent is the one
    // after rounding: 9.996 with precision 3 becomes 1.00e+01 and is written "10".
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision - 1);
    return LayoutScientific(buf, r.ptr, precision);
}

std::string FormatShortest(double value) {
    if (!std::isfinite(value)) return NonFinite(value);
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    return LayoutScientific(buf, r.ptr, 15);
}

// Floats need their own overload: 0.1f widened to double would be written as 0.10000000149011612
// instead of 0.1. The threshold is lower too, so 10000000 is written "1E+07" here.
std::string FormatShortest(float value) {
    if (!std::isfinite(value)) return NonFinite(value);
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    return LayoutScientific(buf, r.ptr, 7);
}

}  // namespace Script::Cache::LeafText
