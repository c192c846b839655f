/*
 * Draws the shared screen pictures by layering signed-distance shapes on a fresh canvas, from back
 * to front. Most pieces define a distance as a lambda and pass it to Shadow and Fill, so a shadow,
 * a body and its rim lines follow the same outline; Glow sets its pixels directly. Each layer
 * blends over the earlier ones, so the order of the calls is part of the look.
 */
#include "kit/screen_pieces.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kit::screen {

Canvas Button(Color face, Color lip, int size, float radius) {
    Canvas c(size, size);
    const float m = 6, hx = size / 2.0f - m, cx = size / 2.0f;
    const float top = m, bottom = size - m - 4;
    // The 8 pixels taken off the bottom are where the lip shows. At size 128 the face spans y 6 to
    // 110 and the lip, the same shape 8 lower, 14 to 118, which leaves room for the shadow.
    const float cyFace = (top + bottom - 8) / 2, hyFace = (bottom - 8 - top) / 2;
    auto face_d = [=](float x, float y) { return RoundRect(x, y, cx, cyFace, hx, hyFace, radius); };
    auto lip_d = [=](float x, float y) { return RoundRect(x, y, cx, cyFace + 8, hx, hyFace, radius); };
    Shadow(c, lip_d, 3, 6, 0.22f);
    Fill(c, lip_d, lip);
    // The white tint fades out by the middle of the face; the lower half is plain `face`.
    Fill(c, face_d,
         [=](float, float y) { return Mix(Mix(face, kWhite, 0.28f), face, Smooth(top, top + hyFace, y)); });
    // A soft shine along the top.
    Fill(
        c, [=](float x, float y) { return RoundRect(x, y, cx, top + 14, hx - 18, 6, 6); },
        Alpha(kWhite, 0.35f), 2);
    return c;
}

Canvas PhotoFrame(int w, int h, int b, Color wood, Color dark, float gemSize) {
    Canvas c(w, h);
    auto outer = [=](float x, float y) {
        return RoundRect(x, y, w / 2.0f, h / 2.0f, w / 2.0f - 6, h / 2.0f - 6, 10);
    };
    auto inner = [=](float x, float y) {
        return RoundRect(x, y, w / 2.0f, h / 2.0f, w / 2.0f - b, h / 2.0f - b, 4);
    };
    auto body = [&](float x, float y) { return Subtract(outer(x, y), inner(x, y)); };
    Shadow(c, body, 4, 8, 0.3f);
    // Noise is stretched along x, about 20 pixels per cell against under 2 in y, which gives
    // horizontal grain. The share of `dark` stays between 0.25 and 0.7.
    Fill(c, body,
         [=](float x, float y) { return Mix(wood, dark, 0.25f + 0.45f * Noise(x * 0.05f, y * 0.6f)); });
    // The ring is centred 3 pixels outside the window, so the dark line lies on the wood, from 0.5
    // to 5.5 pixels off the opening.
    Fill(
        c, [&](float x, float y) { return Ring(inner(x, y) - 3, 2.5f); }, Alpha(dark, 0.9f));
    Fill(
        c, [&](float x, float y) { return Ring(outer(x, y) + 3, 2); }, Alpha(kWhite, 0.35f));
    if (gemSize > 0)
        for (auto [gx, gy] : {std::pair{b / 2.0f, b / 2.0f}, std::pair{w - b / 2.0f, b / 2.0f},
                              std::pair{b / 2.0f, h - b / 2.0f}, std::pair{w - b / 2.0f, h - b / 2.0f}})
            Fill(
                c, [=](float x, float y) { return Star(x, y, gx, gy, b * gemSize); }, kWhite);
    return c;
}

Canvas Card(Color fill, int size, float radius) {
    Canvas c(size, size);
    // The centre sits 3 pixels high to leave space for the shadow: at size 160 the card spans y 14
    // to 140, and the shadow dropped by 5 ends at 145.
    const float m = 14, cx = size / 2.0f, cy = size / 2.0f - 3;
    auto d = [=](float x, float y) { return RoundRect(x, y, cx, cy, cx - m, cy - m, radius); };
    Shadow(c, d, 5, 12, 0.25f);
    Fill(c, d, fill);
    return c;
}

Canvas Glow(int size) {
    Canvas c(size, size);
    const float cx = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float r = std::hypot(x + 0.5f - cx, y + 0.5f - cx) / cx;
            // The clamp keeps the corners, where r exceeds 1, at zero; a negative base with a
            // fractional power would give NaN. Halfway out the alpha is about 0.33.
            c.at(x, y) = Color(1, 1, 1, std::pow(std::clamp(1 - r, 0.0f, 1.0f), 1.6f));
        }
    return c;
}

Canvas Pill(Color fill, int w, int h, Color edge) {
    Canvas c(w, h);
    auto d = [=](float x, float y) {
        return RoundRect(x, y, w / 2.0f, h / 2.0f, w / 2.0f - 1, h / 2.0f - 1, h / 2.0f - 1);
    };
    Fill(c, d, fill);
    if (edge.a > 0)
        Fill(
            c, [&](float x, float y) { return Ring(d(x, y) + 2, 2); }, edge);
    return c;
}

Canvas Sparkle(int size) {
    Canvas c(size, size);
    const float cx = size / 2.0f;
    Fill(
        c,
        [=](float x, float y) {
            const float dx = std::fabs(x - cx) / cx, dy = std::fabs(y - cx) / cx;
            // The square roots bend the sides inwards, leaving four points on the axes. Tips reach
            // 0.81 of the half-size, since sqrt(0.81) = 0.9. This is no true distance; the factor
            // only brings it near pixel scale for the soft edge.
            return (std::sqrt(dx) + std::sqrt(dy) - 0.9f) * cx * 0.5f;
        },
        kWhite, 2);
    return c;
}

Canvas StarEmpty(int size) {
    Canvas c(size, size);
    const float cx = size / 2.0f, r = size * 0.46f;
    // Subtracting 4 grows the star by 4 pixels, so the soft shadow shows around the grey star
    // painted next.
    Fill(
        c, [=](float x, float y) { return Star(x, y, cx, cx + 4, r) - 4; }, Alpha(kInk, 0.18f), 6);
    Fill(
        c, [=](float x, float y) { return Star(x, y, cx, cx, r); }, Rgb(214, 218, 230));
    Fill(
        c, [=](float x, float y) { return Star(x, y, cx, cx + 3, r * 0.72f); }, Rgb(196, 201, 216));
    return c;
}

Canvas StarFull(int size) {
    Canvas c(size, size);
    const float cx = size / 2.0f, r = size * 0.46f;
    Fill(
        c, [=](float x, float y) { return Star(x, y, cx, cx, r); }, kSunDark);
    // The smaller star leaves the dark one visible as a rim, thicker below because this one sits 2
    // higher. `r` - 7 must stay positive, which needs a size of at least 16.
    Fill(
        c, [=](float x, float y) { return Star(x, y, cx, cx - 2, r - 7); },
        [=](float, float y) { return Mix(Rgb(255, 232, 120), kSun, Smooth(cx - r, cx + r, y)); });
    Fill(
        c,
        [=](float x, float y) {
            return Segment(x, y, cx - r * 0.35f, cx - r * 0.2f, cx - r * 0.1f, cx - r * 0.45f, r * 0.06f);
        },
        Alpha(kWhite, 0.8f), 1.5f);
    return c;
}

}  // namespace kit::screen
