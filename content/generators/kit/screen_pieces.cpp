#include "kit/screen_pieces.h"

#include <algorithm>
#include <cmath>

namespace kit::screen {

Canvas Card(Color fill, int size, float radius) {
    Canvas c(size, size);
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
            return (std::sqrt(dx) + std::sqrt(dy) - 0.9f) * cx * 0.5f;
        },
        kWhite, 2);
    return c;
}

Canvas StarEmpty(int size) {
    Canvas c(size, size);
    const float cx = size / 2.0f, r = size * 0.46f;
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
