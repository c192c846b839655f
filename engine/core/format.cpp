/*
 * Turns floating-point numbers into their shortest exact text, with fixed words for NaN and the
 * infinities.
 */
#include "engine/core/format.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {
template <class T>
std::string Shortest(T v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
}  // namespace

std::string FormatNumber(double v) {
    return Shortest(v);
}
// Kept apart from the double version because widening 0.1f first would print 0.10000000149011612.
std::string FormatNumber(float v) {
    return Shortest(v);
}

}  // namespace engine
