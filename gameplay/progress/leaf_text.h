#pragma once
// Locale-free text forms of leaf values: the parse and format rules that decide how a leaf is
// written ("en-US" numbers, general format) and how its text reads back.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Script::Cache::LeafText {

// Integer style: surrounding white space and one leading sign allowed; none on overflow.
std::optional<int32_t> ParseInt32(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
// Float style ("en-US"): white space, sign, decimal point and exponent; none for inf/nan.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
// "true"/"false" in any case, surrounding white space allowed.
std::optional<bool> ParseBool(std::string_view text);

// General format with at most `precision` significant digits ("2.5", "3", "1E+20", "1E-05").
std::string FormatGeneral(double value, int precision);
// The shortest general text that parses back to the same value.
std::string FormatShortest(double value);
std::string FormatShortest(float value);

}  // namespace Script::Cache::LeafText
