/*
 * Paints, blends and saves straight-alpha pictures. The Paint functions build a new canvas by
 * averaging several shader samples per pixel in Supersample, while Fill, Shadow, Blit and Stamp
 * draw onto an existing one and reach its pixels through Canvas::Over, which clips and blends.
 * Where colours are averaged or blended they are weighted by alpha first and divided by the
 * resulting alpha afterwards, so the colour of transparent pixels does not bleed in. TextMask
 * turns text into coverage that Blit can tint, and Save encodes a finished canvas.
 */
#include "kit/canvas.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/render/font.h"
#include "engine/render/render_texture.h"
#include "engine/render/text_layout.h"
#include "engine/render/texture.h"
#include "kit/shapes.h"

namespace kit {

namespace fs = std::filesystem;

void Canvas::Over(int x, int y, Color c) {
    if (!inside(x, y) || c.a <= 0) return;
    Color& d = at(x, y);
    // Combined coverage. Half-opaque white over half-opaque black gives a = 0.5 + 0.5 * 0.5 = 0.75
    // and a red of 0.5 / 0.75 = 0.67.
    const float a = c.a + d.a * (1 - c.a);
    if (a <= 0) return;
    d = Color((c.r * c.a + d.r * d.a * (1 - c.a)) / a, (c.g * c.a + d.g * d.a * (1 - c.a)) / a,
              (c.b * c.a + d.b * d.a * (1 - c.a)) / a, a);
}

Color Canvas::Sample(float u, float v) const {
    // Pixel centres lie at half coordinates, hence the 0.5: with w = 4, u = 0.5 gives x = 1.5, an
    // even mix of pixels 1 and 2.
    const float x = u * w - 0.5f, y = v * h - 0.5f;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    Color sum = Color::clear();
    float alpha = 0;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const float wgt = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
            const int sx = x0 + i, sy = y0 + j;
            // Skipped neighbours still keep their share of the weight, so alpha fades out across
            // the border: at u = 0 half of it is lost.
            if (!inside(sx, sy)) continue;
            const Color c = at(sx, sy);
            sum = sum + Color(c.r * c.a, c.g * c.a, c.b * c.a, 0) * wgt;
            alpha += c.a * wgt;
        }
    if (alpha <= 0) return Color::clear();
    return Color(sum.r / alpha, sum.g / alpha, sum.b / alpha, alpha);
}

void Canvas::Stamp(const Canvas& s, float cx, float cy, float size, Color tint, float degrees,
                   const std::function<Color(int, int)>& colorAt) {
    const float sw = size, sh = size * s.h / s.w;
    const float ca = std::cos(degrees * kPi / 180), sa = std::sin(degrees * kPi / 180);
    // Half the diagonal, so the square searched holds the stamp at any angle, plus a pixel for the
    // faded border. A 30 x 40 stamp gives 25 + 1 = 26.
    const float reach = 0.5f * std::hypot(sw, sh) + 1;
    for (int y = static_cast<int>(cy - reach); y <= static_cast<int>(cy + reach); ++y)
        for (int x = static_cast<int>(cx - reach); x <= static_cast<int>(cx + reach); ++x) {
            if (!inside(x, y)) continue;
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            // Turns the offset back into the stamp's own axes, so each target pixel looks up its
            // source and rotation leaves no holes. With y down, positive degrees turn the stamp
            // clockwise.
            const float lx = dx * ca + dy * sa, ly = -dx * sa + dy * ca;
            const Color t = s.Sample(lx / sw + 0.5f, ly / sh + 0.5f);
            if (t.a <= 0) continue;
            const Color base = colorAt ? colorAt(x, y) : tint;
            Over(x, y, Color(t.r * base.r, t.g * base.g, t.b * base.b, t.a * tint.a * base.a));
        }
}

namespace {
// n x n samples per pixel, averaged with their alpha; `at` maps the sample in pixels to the point
// the shader takes.
template <class Map>
Canvas Supersample(int w, int h, int n, const Shader& fn, Map at) {
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    // Samples sit at the centres of an n x n grid inside the pixel: for n = 4 at
                    // 0.125, 0.375, 0.625 and 0.875.
                    const Color s = at(fn, x + (i + 0.5f) / n, y + (j + 0.5f) / n);
                    r += s.r * s.a;
                    g += s.g * s.a;
                    b += s.b * s.a;
                    a += s.a;
                }
            // Colour is divided by the summed alpha but alpha by the sample count: 8 opaque red
            // samples of 16 give full red at alpha 0.5, not a darkened red.
            c.at(x, y) = a > 0 ? Color(r / a, g / a, b / a, a / (n * n)) : Color::clear();
        }
    return c;
}
}  // namespace

Canvas Paint(int w, int h, const Shader& fn, int n) {
    return Supersample(w, h, n, fn, [](const Shader& f, float x, float y) { return f(x, y); });
}

Canvas PaintUV(int w, int h, const Shader& fn) {
    return Supersample(w, h, 4, fn, [w, h](const Shader& f, float x, float y) { return f(x / w, y / h); });
}

Canvas PaintCentred(int w, int h, const Shader& fn) {
    // One scale serves both axes, so circles stay round. A 200 x 100 picture runs from -1 to 1 in
    // x but only from -0.5 to 0.5 in y.
    const float scale = 2.0f / w;
    return Supersample(w, h, 4, fn, [scale, h](const Shader& f, float x, float y) {
        return f(x * scale - 1, y * scale - h * scale / 2);
    });
}

void Fill(Canvas& c, const Sdf& d, const Shader& paint, float soft) {
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const float fx = x + 0.5f, fy = y + 0.5f;
            // Half coverage on the edge itself, full at soft / 2 inside and none at soft / 2
            // outside, so `soft` must be above 0. With soft = 1, d = -0.25 covers 0.75.
            const float cover = std::clamp(0.5f - d(fx, fy) / soft, 0.0f, 1.0f);
            if (cover <= 0) continue;
            const Color col = paint(fx, fy);
            c.Over(x, y, Alpha(col, cover));
        }
}

void Fill(Canvas& c, const Sdf& d, Color col, float soft) {
    Fill(
        c, d, [col](float, float) { return col; }, soft);
}

// Adding half the blur cancels the 0.5 in Fill, so the shadow starts at nothing on the moved
// shape's edge and reaches `alpha` only `blur` pixels inside. It blends over what is there, so
// call it before filling the shape.
void Shadow(Canvas& c, const Sdf& d, float drop, float blur, float alpha) {
    Fill(
        c, [&](float x, float y) { return d(x, y - drop) + blur * 0.5f; },
        [alpha](float, float) { return Color(0.1f, 0.12f, 0.2f, alpha); }, blur);
}

void Blit(Canvas& c, const Canvas& mask, float cx, float cy, Color col) {
    // Rounds to whole pixels so the mask is copied one to one and stays sharp. Only its alpha is
    // read; parts beyond the canvas are dropped by Over.
    const int x0 = static_cast<int>(std::round(cx - mask.w / 2.0f)),
              y0 = static_cast<int>(std::round(cy - mask.h / 2.0f));
    for (int y = 0; y < mask.h; ++y)
        for (int x = 0; x < mask.w; ++x) c.Over(x0 + x, y0 + y, Alpha(col, mask.at(x, y).a));
}

Canvas TextMask(const std::string& text, int size, bool bold, int pad) {
    engine::TextSettings s;
    s.font = engine::Font::Default();
    s.fontSize = size;
    s.bold = bold;
    s.richText = false;
    s.wrap = false;
    const engine::TextLayout layout = engine::TextLayout::Build(text, s);
    const int w = static_cast<int>(std::ceil(layout.width())) + 2 * pad;
    const int h = static_cast<int>(std::ceil(layout.height())) + 2 * pad;
    // At least one pixel each way, even when empty text and no padding would give a size of 0.
    engine::RenderTexture rt(std::max(1, w), std::max(1, h));
    rt.Create();
    rt.Clear(Color::clear());
    engine::RenderTexture::SetActive(&rt);
    layout.Draw({static_cast<float>(pad), static_cast<float>(pad)}, Color::white());
    // `rt` is a local, so it must stop being the active target before the function returns.
    engine::RenderTexture::SetActive(nullptr);
    Canvas c(rt.width(), rt.height());
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) c.at(x, y) = Color(1, 1, 1, rt.GetPixel(x, y).a);
    return c;
}

bool Save(const Canvas& c, const fs::path& file) {
    engine::Texture t(c.w, c.h);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            Color p = c.at(x, y);
            if (p.a <= 0) p = Color::clear();  // no stray colour under transparent pixels
            t.SetPixel(x, y, p);
        }
    const std::string bytes = t.EncodeToPNG();
    std::error_code ec;
    // With `ec` a failure does not throw; a folder that could not be made shows up below, when the
    // file fails to open.
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return !bytes.empty() && static_cast<bool>(out);
}

}  // namespace kit
