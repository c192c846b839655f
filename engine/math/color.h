/*
 * Holds the two colour forms and the arithmetic on them. Blending and maths happen on the float
 * form, whose operators let channels leave 0..1; `Color32::FromColor` clamps at the point of
 * conversion to bytes. `Color32::ToColor` goes back by dividing by 255. Comparison differs too:
 * floats compare within a tolerance, bytes exactly.
 */
#pragma once
// Colours: `Color` has float channels in 0..1 (not clamped), `Color32` has 8-bit channels.
#include <cstdint>

#include "engine/math/mathf.h"

namespace engine {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    // The operators treat alpha like the other channels, so adding two opaque colours gives alpha
    // 2 and scaling by 0.5 also halves the opacity.
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    bool operator==(Color o) const {
        Color d = *this - o;
        // Compares squared distance over four channels, so the tolerance is about 3.2e-5. One byte
        // step, 1/255 or about 0.0039, is far larger, so colours converted from different bytes
        // stay unequal.
        return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-9f;
    }
    bool operator!=(Color o) const { return !(*this == o); }

    static Color Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // With t outside 0..1 this extrapolates: from 0.2 to 0.6 at t = 2 a channel becomes 1.0.
    static Color LerpUnclamped(Color a, Color b, float t) { return a + (b - a) * t; }
    // Parses "#RRGGBB" or "#RRGGBBAA" (the "#" is optional); false on anything else.
    static bool TryParseHtml(const char* text, Color& out);
};

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    // Rounds each clamped channel to the nearest of 0..255.
    static Color32 FromColor(Color c);
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    constexpr bool operator==(const Color32&) const = default;
};

}  // namespace engine
