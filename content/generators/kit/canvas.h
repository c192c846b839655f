#pragma once
// `kit::Canvas`: the picture the generators paint, straight-alpha RGBA pixels with the top row
// first, and the ways to paint one (per pixel with 4 x 4 supersampling, or by filling a signed
// distance), to draw masks and stamps onto it and to save it as PNG.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/color.h"

namespace kit {

using engine::Color;

struct Canvas {
    int w = 0, h = 0;
    std::vector<Color> px;
    Canvas() = default;
    Canvas(int width, int height, Color fill = Color::clear())
        : w(width), h(height), px(static_cast<size_t>(width) * height, fill) {}
    Color& at(int x, int y) { return px[static_cast<size_t>(y) * w + x]; }
    Color at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }

    // Source-over of one straight-alpha colour; outside the canvas nothing.
    void Over(int x, int y, Color c);
    // Bilinear sample with u, v in 0..1; outside is transparent.
    Color Sample(float u, float v) const;
    // Draws `s` centred at (cx, cy), `size` pixels wide (height by aspect), tinted, rotated by
    // `degrees`; `colorAt` (optional) replaces the tint's colour per target pixel.
    void Stamp(const Canvas& s, float cx, float cy, float size, Color tint, float degrees = 0,
               const std::function<Color(int, int)>& colorAt = nullptr);
};

// The colour of a picture at a point; what the point means depends on the painter.
using Shader = std::function<Color(float x, float y)>;
// A signed distance in pixels, negative inside.
using Sdf = std::function<float(float x, float y)>;

// Each pixel averages 4 x 4 (or n x n) samples of `fn`, which takes the point in pixels of the
// w x h picture.
Canvas Paint(int w, int h, const Shader& fn, int n = 4);
// The same with the point as u, v in 0..1 (v down).
Canvas PaintUV(int w, int h, const Shader& fn);
// The same with the point in -1..1 across the picture's width (y down, centred).
Canvas PaintCentred(int w, int h, const Shader& fn);

// Fills where `d` is negative over what is there, anti-aliased over a pixel (`soft` widens it).
void Fill(Canvas& c, const Sdf& d, const Shader& paint, float soft = 1);
void Fill(Canvas& c, const Sdf& d, Color col, float soft = 1);
// A soft dark shadow of the shape, moved down by `drop`.
void Shadow(Canvas& c, const Sdf& d, float drop, float blur, float alpha);
// Draws a white mask centred at (cx, cy) in `col`.
void Blit(Canvas& c, const Canvas& mask, float cx, float cy, Color col);

// The text's coverage in the default font as a white picture, `pad` pixels of room on every side.
Canvas TextMask(const std::string& text, int size, bool bold, int pad);

// Writes the canvas as PNG (making its folder); fully transparent pixels carry no colour.
bool Save(const Canvas& c, const std::filesystem::path& file);

}  // namespace kit
