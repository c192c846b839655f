/*
 * Implements the colour arithmetic on float and 8-bit colours, plus setters that change one
 * channel of a UI graphic. The setters read the graphic's colour, replace a channel and write the
 * whole colour back. The arithmetic takes colours by value and returns a new result, so no state
 * is shared and calls can come in any order. Float blending goes through LerpUnclamped, while
 * 8-bit blending computes each channel in float and returns to a byte through the local Byte
 * helper.
 */
#include "foundation/util/color_extensions.h"

#include <algorithm>

namespace Orbisk::Util {
namespace {

using engine::Color;
using engine::Color32;

// Drops the fraction instead of rounding, so 12.9 gives 12. Both range tests must come before the
// cast, because converting a float outside the range of uint8_t is undefined behaviour in C++.
uint8_t Byte(float v) {
    // The negated test also catches NaN, which compares false with everything; written as v <= 0
    // it would let NaN reach the cast.
    if (!(v > 0)) return 0;
    if (v >= 255) return 255;
    return static_cast<uint8_t>(v);
}

}  // namespace

void ColorExtensions::SetRed(engine::Graphic* graphic, float value) {
    if (!graphic) return;
    // c is a local copy, so the new channel reaches the graphic only through SetColor.
    Color c = graphic->color();
    c.r = value;
    graphic->SetColor(c);
}
void ColorExtensions::SetGreen(engine::Graphic* graphic, float value) {
    if (!graphic) return;
    Color c = graphic->color();
    c.g = value;
    graphic->SetColor(c);
}
void ColorExtensions::SetBlue(engine::Graphic* graphic, float value) {
    if (!graphic) return;
    Color c = graphic->color();
    c.b = value;
    graphic->SetColor(c);
}
void ColorExtensions::SetAlpha(engine::Graphic* graphic, float value) {
    if (!graphic) return;
    Color c = graphic->color();
    c.a = value;
    graphic->SetColor(c);
}

Color ColorExtensions::Complementary(Color c) {
    return {1 - c.r, 1 - c.g, 1 - c.b, c.a};
}
Color32 ColorExtensions::Complementary(Color32 c) {
    // The subtraction is done in int, so each result needs a cast back to uint8_t to be allowed
    // inside the braces.
    return {static_cast<uint8_t>(255 - c.r), static_cast<uint8_t>(255 - c.g), static_cast<uint8_t>(255 - c.b),
            c.a};
}

Color ColorExtensions::Lerp(Color c1, Color c2, float t, bool isRGBA) {
    return LerpUnclamped(c1, c2, engine::Mathf::Clamp01(t), isRGBA);
}
Color32 ColorExtensions::Lerp(Color32 c1, Color32 c2, float t, bool isRGBA) {
    t = engine::Mathf::Clamp01(t);
    // The difference is signed, so blending downwards works: from 200 to 100 at t = 0.25 gives 200
    // - 25 = 175.
    auto ch = [t](uint8_t a, uint8_t b) { return Byte(a + (static_cast<float>(b) - a) * t); };
    return {ch(c1.r, c2.r), ch(c1.g, c2.g), ch(c1.b, c2.b), isRGBA ? ch(c1.a, c2.a) : uint8_t(255)};
}
Color ColorExtensions::LerpUnclamped(Color c1, Color c2, float t, bool isRGBA) {
    return {c1.r + (c2.r - c1.r) * t, c1.g + (c2.g - c1.g) * t, c1.b + (c2.b - c1.b) * t,
            isRGBA ? c1.a + (c2.a - c1.a) * t : 1.0f};
}

float ColorExtensions::GetLightness(Color c) {
    return (std::max({c.r, c.g, c.b}) + std::min({c.r, c.g, c.b})) / 2;
}
float ColorExtensions::GetLightness(Color32 c) {
    // The bytes are added as int, so 200 + 100 is 300 and does not wrap; dividing by 2.0f keeps a
    // half.
    return (std::max({c.r, c.g, c.b}) + std::min({c.r, c.g, c.b})) / 2.0f;
}
float ColorExtensions::GetAverage(Color c) {
    return (c.r + c.g + c.b) * Div3;
}
float ColorExtensions::GetAverage(Color32 c) {
    return static_cast<float>(c.r + c.g + c.b) * Div3;
}
float ColorExtensions::GetLuminosity(Color c) {
    return 0.21f * c.r + 0.72f * c.g + 0.07f * c.b;
}
float ColorExtensions::GetLuminosity(Color32 c) {
    return 0.21f * c.r + 0.72f * c.g + 0.07f * c.b;
}
float ColorExtensions::GetLuminosity_BT709(Color c) {
    return 0.2125f * c.r + 0.7154f * c.g + 0.0721f * c.b;
}
float ColorExtensions::GetLuminosity_BT709(Color32 c) {
    return 0.2125f * c.r + 0.7154f * c.g + 0.0721f * c.b;
}
float ColorExtensions::GetLuminosity_RMY(Color c) {
    return 0.5f * c.r + 0.419f * c.g + 0.081f * c.b;
}
float ColorExtensions::GetLuminosity_RMY(Color32 c) {
    return 0.5f * c.r + 0.419f * c.g + 0.081f * c.b;
}
float ColorExtensions::GetLuminosity_Y(Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}
float ColorExtensions::GetLuminosity_Y(Color32 c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

float ColorExtensions::MinChannel(Color c, bool isRGBA) {
    float m = std::min({c.r, c.g, c.b});
    return isRGBA ? std::min(m, c.a) : m;
}
int ColorExtensions::MinChannel(Color32 c, bool isRGBA) {
    int m = std::min({c.r, c.g, c.b});
    // m is an int and c.a a byte, so the template argument is spelled out; deduction would fail on
    // two different types.
    return isRGBA ? std::min<int>(m, c.a) : m;
}
float ColorExtensions::MaxChannel(Color c, bool isRGBA) {
    float m = std::max({c.r, c.g, c.b});
    return isRGBA ? std::max(m, c.a) : m;
}
int ColorExtensions::MaxChannel(Color32 c, bool isRGBA) {
    int m = std::max({c.r, c.g, c.b});
    return isRGBA ? std::max<int>(m, c.a) : m;
}

Color ColorExtensions::Min(Color a, Color b, bool isRGBA) {
    return {std::min(a.r, b.r), std::min(a.g, b.g), std::min(a.b, b.b), isRGBA ? std::min(a.a, b.a) : 1.0f};
}
Color32 ColorExtensions::Min(Color32 a, Color32 b, bool isRGBA) {
    // uint8_t(255) keeps both branches the same type; a plain 255 would make the expression an
    // int, which braces refuse to narrow.
    return {std::min(a.r, b.r), std::min(a.g, b.g), std::min(a.b, b.b),
            isRGBA ? std::min(a.a, b.a) : uint8_t(255)};
}
Color ColorExtensions::Max(Color a, Color b, bool isRGBA) {
    return {std::max(a.r, b.r), std::max(a.g, b.g), std::max(a.b, b.b), isRGBA ? std::max(a.a, b.a) : 1.0f};
}
Color32 ColorExtensions::Max(Color32 a, Color32 b, bool isRGBA) {
    return {std::max(a.r, b.r), std::max(a.g, b.g), std::max(a.b, b.b),
            isRGBA ? std::max(a.a, b.a) : uint8_t(255)};
}

Color ColorExtensions::Clamp(Color c, Color min, Color max, bool isRGBA) {
    // The lower bound is tested first, so it wins for small values even if the bounds are swapped:
    // with lo 0.8 and hi 0.2, 0.5 becomes 0.8.
    auto cl = [](float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); };
    return {cl(c.r, min.r, max.r), cl(c.g, min.g, max.g), cl(c.b, min.b, max.b),
            isRGBA ? cl(c.a, min.a, max.a) : c.a};
}
// 8-bit colours follow the same rule as float ones.
Color32 ColorExtensions::Clamp(Color32 c, Color32 min, Color32 max, bool isRGBA) {
    auto cl = [](uint8_t v, uint8_t lo, uint8_t hi) { return v < lo ? lo : (v > hi ? hi : v); };
    return {cl(c.r, min.r, max.r), cl(c.g, min.g, max.g), cl(c.b, min.b, max.b),
            isRGBA ? cl(c.a, min.a, max.a) : c.a};
}
Color ColorExtensions::Clamp01(Color c, bool isRGBA) {
    return Clamp(c, {0, 0, 0, 0}, {1, 1, 1, 1}, isRGBA);
}

}  // namespace Orbisk::Util
