// gen_pictures: paints the game's generated pictures and writes the pen data beside them.
//
//   gen_pictures OUT_DIR    writes under OUT_DIR (the resources folder):
//     Pen/Stamps/*.png        brush and outline stamps (white, tinted by the pen's colours)
//     Pen/Masked/*.png        the pictures that masking pens reveal
//     Pen/Looks/*.json        one pen template each: class, stamps, colours, scales, extras
//     Pen/Preview/*.png       what each offered pen draws, for the pen cards
//     Skin/...                pen bodies, accessories, photo frames and their shop icons
//     Country/*.png           the language picker's badges
//     Fonts/Special_*.png, Fonts/Magic_*.png   the two picture labels in each language
//     Loading/Messages*/*.png the loading screen's messages (general, Korean, Japanese)
//
// Shapes are painted per pixel with supersampling; text is set with the engine's fonts.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "kit/canvas.h"
#include "kit/generator_run.h"
#include "kit/shapes.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

using namespace kit;

/* COLOUR AND SHAPE HELPERS */

Color Hue(float h, float s = 1, float v = 1) {
    // Wraps any hue into 0 to 1, so callers can add offsets freely: 1.2 gives the same colour as
    // 0.2.
    h -= std::floor(h);
    // Each channel is a clamped ramp round the colour circle, two sixths apart from the next. For
    // h = 0 the unclamped values are 2, 0 and -2, which give 1, 0, 0: red.
    const float r = std::clamp(std::fabs(h * 6 - 3) - 1, 0.0f, 1.0f);
    const float g = std::clamp(2 - std::fabs(h * 6 - 2), 0.0f, 1.0f);
    const float b = std::clamp(2 - std::fabs(h * 6 - 4), 0.0f, 1.0f);
    // s blends between white and the pure hue and v scales the result, so s = 0 gives a grey of
    // brightness v.
    auto mix = [&](float c) { return v * (1 - s + s * c); };
    return {mix(r), mix(g), mix(b), 1};
}
Color Shade(Color c, float k) {
    // Clamped, so a factor above 1 can lighten only until a channel is full: 0.9 x 1.2 gives 1,
    // not 1.08. Alpha is passed through.
    return {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f), std::clamp(c.b * k, 0.0f, 1.0f),
            c.a};
}
float Fbm(float x, float y) {
    // Three layers of finer and weaker noise. The weights add up to 1, so the sum stays in the
    // range of Noise itself, and the uneven factors 2.1 and 4.3 keep the layers from lining up.
    return 0.5f * Noise(x, y) + 0.3f * Noise(x * 2.1f, y * 2.1f) + 0.2f * Noise(x * 4.3f, y * 4.3f);
}
// Is (x, y) inside a five-pointed star of outer radius 1 (point up)?
bool InStar(float x, float y, float inner = 0.45f) {
    const float r = std::hypot(x, y);
    if (r > 1) return false;
    float a = std::atan2(x, -y);  // 0 up, clockwise
    const float sector = 2 * kPi / 5;
    a = std::fmod(std::fmod(a, sector) + sector, sector) - sector / 2;  // -half..half around a point
    // The edge runs from the point (radius 1, angle 0) to the notch (inner, half a sector).
    const float px = 0, py = 1, qx = inner * std::sin(sector / 2), qy = inner * std::cos(sector / 2);
    // The absolute angle folds both halves of a sector onto one, so a single straight edge decides
    // for both.
    const float lx = r * std::sin(std::fabs(a)), ly = r * std::cos(a);
    // Tells on which side of the edge the point lies. The centre gives -qx, which is negative, so
    // zero and below mean inside.
    return (qx - px) * (ly - py) - (qy - py) * (lx - px) <= 0;
}
// A rounded rectangle of half-size (hx, hy) and corner radius rad, in the same units as x, y.
bool InRoundRect(float x, float y, float hx, float hy, float rad) {
    // q measures how far the point lies beyond the inner rectangle left after taking off the
    // corner radius. For half sizes 0.95 and 0.42 with radius 0.3, the point (0.95, 0) gives qx =
    // 0.3 and is just inside. rad must not exceed either half size.
    const float qx = std::fabs(x) - (hx - rad), qy = std::fabs(y) - (hy - rad);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) <= rad;
}

/* TEXT */

// The mask grown by `radius` pixels (a round brush), for outlines.
Canvas Grow(const Canvas& m, float radius) {
    // The result is as large as the mask, so growth past its edge is lost; the caller has to leave
    // enough empty margin. The search looks at a square of pixels round each one, so the cost
    // rises with the square of the radius.
    Canvas out(m.w, m.h);
    const int r = static_cast<int>(std::ceil(radius));
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            float best = 0;
            // Once a fully covered neighbour is found nothing can raise the value further, so the
            // remaining rows are skipped.
            for (int j = -r; j <= r && best < 1; ++j)
                for (int i = -r; i <= r; ++i) {
                    if (!m.inside(x + i, y + j)) continue;
                    const float d = std::hypot(static_cast<float>(i), static_cast<float>(j));
                    // The brush is full up to half a pixel inside the radius and fades to 0 half a
                    // pixel outside it. With radius 5 a neighbour at distance 5 counts half, which
                    // keeps the outline's edge smooth.
                    const float k = std::clamp(radius + 0.5f - d, 0.0f, 1.0f);
                    // The strongest neighbour wins; values are not added, so overlapping letter
                    // strokes do not thicken the edge.
                    best = std::max(best, m.at(x + i, y + j).a * k);
                }
            out.at(x, y) = Color(1, 1, 1, best);
        }
    return out;
}

// A title word: a soft shadow, an outline and a gradient fill from `top` to `bottom`.
Canvas Title(const std::string& text, int size, Color top, Color bottom, Color outline, float outlineWidth,
             bool sparkles) {
    // Room round the text for the outline and for the shadow, which lies 3 right and 4 down. An
    // outline of 5 gives a margin of 15.
    const int pad = static_cast<int>(outlineWidth) + 10;
    Canvas mask = TextMask(text, size, true, pad);
    // The grown mask covers the letters as well as their surroundings. The fill is painted over it
    // afterwards, so only the rim stays visible as an outline.
    Canvas ring = Grow(mask, outlineWidth);
    Canvas out(mask.w, mask.h);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            // The shadow is taken from the outlined shape, not from the bare letters, and goes
            // down first so that outline and fill lie on top. The check keeps the shifted read
            // inside the canvas.
            if (out.inside(x - 3, y - 4)) out.Over(x, y, Color(0, 0, 0, 0.25f * ring.at(x - 3, y - 4).a));
            out.Over(x, y, WithAlpha(outline, ring.at(x, y).a));
            // Runs from 0 at the top of the text area to 1 at its bottom, leaving out the margin.
            // The lower limit of 1 prevents a division by zero for a mask with no inner height.
            const float t = static_cast<float>(y - pad) / std::max(1, mask.h - 2 * pad);
            Color fill = Color::Lerp(top, bottom, t);
            // At t = 0 the fill is 45% white; at t = 0.45 its share reaches 1, so the gloss ends
            // without a visible step.
            if (t < 0.45f) fill = Color::Lerp(Color::white(), fill, 0.55f + t);  // a glossy top
            out.Over(x, y, WithAlpha(fill, mask.at(x, y).a));
        }
    if (sparkles) {
        Canvas star = PaintUV(24, 24, [](float u, float v) {
            const float x = std::fabs(u - 0.5f) * 2, y = std::fabs(v - 0.5f) * 2;
            return Color(1, 1, 1, std::clamp(1 - (std::sqrt(x) + std::sqrt(y)) * 0.85f, 0.0f, 1.0f) * 2);
        });
        // Each row is a position as a share of the word's width and height, then a size in pixels.
        // The sparkles therefore stay near the corners for long and short words alike.
        const float spots[][3] = {
            {0.06f, 0.22f, 22}, {0.94f, 0.2f, 18}, {0.88f, 0.85f, 14}, {0.12f, 0.84f, 12}};
        for (const auto& s : spots) out.Stamp(star, s[0] * out.w, s[1] * out.h, s[2], Rgb(255, 250, 200));
    }
    return out;
}

/* STAMPS */

struct StampDef {
    // Used three ways: as the file name, as the key in StampCanvases and as the name a pen's brush
    // or outline refers to. Renaming a stamp means changing the pens too.
    const char* name;
    // Side length in pixels. Preview multiplies it by the pen's scale, so changing it alters the
    // stroke width there, not just the sharpness.
    int size;
    std::function<Color(float x, float y)> shape;  // x, y in -1..1
};

Color Round(float x, float y, float hard) {
    // Full strength up to radius hard, then a straight fade to 0 at radius 1. With hard = 0.55 a
    // point at 0.775 gets half.
    const float d = std::hypot(x, y);
    return Color(1, 1, 1, d <= hard ? 1 : std::clamp((1 - d) / (1 - hard), 0.0f, 1.0f));
}

const std::vector<StampDef>& Stamps() {
    static const std::vector<StampDef> stamps = {
        {"stamp_round", 32, [](float x, float y) { return Round(x, y, 0.55f); }},
        {"stamp_outline", 44, [](float x, float y) { return Round(x, y, 0.7f); }},
        {"stamp_tine", 12, [](float x, float y) { return Round(x, y, 0.5f); }},
        {"stamp_glow", 64,
         [](float x, float y) {
             const float d = std::hypot(x, y);
             // The bell curve still has about 1% left at the edge of the tile. The second factor
             // takes it to 0 between 0.85 and 1, so repeated stamps do not build up a visible
             // square.
             return Color(1, 1, 1, std::exp(-d * d * 4.5f) * Smooth(1.0f, 0.85f, d));
         }},
        // A four-pointed sparkle for glitter.
        {"stamp_glitter", 128,
         [](float x, float y) {
             const float ax = std::fabs(x), ay = std::fabs(y);
             // Adding square roots gives hollow sides and four long points: along an axis the
             // shape reaches the tile's edge, while on the diagonal it ends at about 0.31.
             const float a = std::clamp(1 - (std::sqrt(ax) + std::sqrt(ay)) * 0.9f, 0.0f, 1.0f);
             return Color(1, 1, 1, std::min(1.0f, a * 2.5f + 0.6f * Round(x, y, 0.1f).a * 0.3f));
         }},
        {"stamp_glitter_outline", 128, [](float x, float y) { return Round(x, y, 0.6f); }},
        {"stamp_sparkle", 16,
         [](float x, float y) {
             const float a =
                 std::clamp(1 - (std::sqrt(std::fabs(x)) + std::sqrt(std::fabs(y))) * 0.9f, 0.0f, 1.0f);
             return Color(1, 1, 1, std::min(1.0f, a * 2.5f));
         }},
        // A five-pointed star with a lighter middle.
        {"stamp_star", 40,
         [](float x, float y) {
             if (!InStar(x, y * 1.05f + 0.05f, 0.47f)) return Color::clear();
             // Grey instead of a colour, since the pen's colour tints the stamp: full brightness
             // in the middle, down to 0.85 at radius 1.
             const float k = 0.85f + 0.15f * (1 - std::hypot(x, y));
             return Color(k, k, k, 1);
         }},
        // A cut gem: six facets around a table, shaded so the tint reads as a stone.
        {"stamp_jewel", 36,
         [](float x, float y) {
             const float ax = std::fabs(x), ay = std::fabs(y);
             // Folding both axes with fabs lets two edge tests describe a whole hexagon. The next
             // test repeats them with 0.45 for the flat middle.
             if (ax * 0.866f + ay * 0.5f > 0.92f || ay > 0.92f) return Color::clear();
             if (ax * 0.866f + ay * 0.5f < 0.45f && ay < 0.45f) return Color(1, 1, 1, 1);  // the table
             const float a = std::atan2(y, x);
             // Divides the circle into six parts. An angle of exactly pi gives 6, and the
             // remainder brings it back to 0 so that tones is not read past its end.
             const int facet = static_cast<int>(std::floor((a + kPi) / (kPi / 3))) % 6;
             const float tones[] = {0.55f, 0.75f, 0.95f, 0.65f, 0.85f, 0.6f};
             return Color(tones[facet], tones[facet], tones[facet], 1);
         }},
        // Felt: a round tip with a fibrous edge.
        {"stamp_felt", 28,
         [](float x, float y) {
             // The noise shifts the distance and not the opacity, so the tip's outline becomes
             // uneven while its inside stays smooth.
             const float d = std::hypot(x, y) + (Noise(x * 6 + 10, y * 6) - 0.5f) * 0.18f;
             return Color(1, 1, 1, 0.92f * Smooth(1.0f, 0.8f, d));
         }},
        // A chisel marker: a soft-cornered slab.
        {"stamp_marker", 34,
         [](float x, float y) {
             // Turns the coordinates by 45 degrees, so the slab lies diagonally in its tile and
             // the stroke's width depends on the direction drawn.
             const float rx = (x - y) * 0.7071f, ry = (x + y) * 0.7071f;
             return InRoundRect(rx, ry, 0.95f, 0.42f, 0.3f) ? Color(1, 1, 1, 0.9f) : Color::clear();
         }},
        // Bristles: a round brush with streaks of more and less paint.
        {"stamp_bristle", 44,
         [](float x, float y) {
             const float d = std::hypot(x, y);
             // The noise changes seven times faster along y than along x, which stretches it into
             // streaks running along x.
             const float streak = 0.65f + 0.35f * Noise(x * 2, y * 14 + 3);
             return Color(1, 1, 1, Smooth(1.0f, 0.7f, d) * streak);
         }},
    };
    return stamps;
}

// Filled by main before any pen is previewed. Preview looks names up with [], which would quietly
// add a default canvas for one that is not there yet, so that order must be kept.
std::map<std::string, Canvas>& StampCanvases() {
    static std::map<std::string, Canvas> canvases;
    return canvases;
}

/* MASKED PICTURES */

struct PictureDef {
    const char* name;
    // u and v run from 0 to 1 across the picture.
    std::function<Color(float u, float v)> fn;
};

const std::vector<PictureDef>& MaskedPictures() {
    static const std::vector<PictureDef> pictures = {
        // Warm gold to rose, dusted with white glints.
        {"glitter_picture",
         [](float u, float v) {
             Color base = Color::Lerp(Rgb(255, 205, 95), Rgb(248, 130, 200), (u + v) / 2);
             base = Shade(base, 0.9f + 0.2f * Fbm(u * 8, v * 8));
             // The hash is taken per cell of a 90 by 90 grid, so a glint is a small square of
             // about 3 pixels in the 256-pixel picture, and the same cells light up in each run.
             return Hash(static_cast<int>(u * 90), static_cast<int>(v * 90)) > 0.88f ? Rgb(255, 255, 245)
                                                                                     : base;
         }},
        // Scratch art: rainbow bands that swirl gently under the black.
        {"scratch_picture",
         [](float u, float v) {
             // The swirl may push the hue past 1; Hue wraps it, so the bands continue without a
             // jump.
             const float swirl = 0.12f * std::sin(v * 9 + u * 3) + 0.1f * Fbm(u * 5, v * 5);
             return Hue(u * 0.55f + v * 0.35f + swirl, 0.75f, 1.0f);
         }},
        // Watercolour: a sky wash from blue to peach with soft blooms.
        {"brush_picture",
         [](float u, float v) {
             Color wash = Color::Lerp(Rgb(95, 160, 250), Rgb(255, 160, 120), v * 0.8f + u * 0.2f);
             const float bloom = Fbm(u * 4 + 7, v * 4);
             // Blooms appear only where the noise rises above 0.55 and mix in at most half of the
             // yellow, so the wash beneath stays visible.
             return Color::Lerp(wash, Rgb(250, 230, 140), Smooth(0.55f, 0.8f, bloom) * 0.5f);
         }},
    };
    return pictures;
}

// Like the stamp canvases, this has to be filled before the first Preview call.
std::map<std::string, Canvas>& PictureCanvases() {
    static std::map<std::string, Canvas> canvases;
    return canvases;
}

/* PEN LOOKS */

enum class Look { Plain, Glitter, Masked, ColorChanging, Gradation, MultiTone, TwoTone, Rake };

// Pens() sets these with designated initialisers, which have to follow the order of declaration,
// so a field cannot simply be moved. Fields left out keep the defaults given here.
struct PenDef {
    std::string name = "";  // the template is "Pens/<name>", its data "Pen/Looks/<name>"
    std::string cls = "";
    // Chooses the branch in Preview and is not written to the pen's data file; there the class
    // name stands for the behaviour.
    Look look = Look::Plain;
    std::string brush = "";
    Color brushColor = Color::white();
    float brushScale = 1;
    std::string outline = "";  // empty: no outline
    Color outlineColor = Color::white();
    float outlineScale = 1;
    // The distance between stamps in units of the drawing space. Preview converts it at 129 pixels
    // per unit.
    float interval = 0.07f;
    std::string body = "skin_classic";
    // Settings that only some kinds of pen need. PenJson copies them into the data file and
    // Preview reads several of them, so both depend on these key names.
    json extras = json::object();
};

json ColorJson(Color c) {
    // Rounds to three decimals: 120 / 255 = 0.4706 becomes 0.471.
    auto r = [](float v) { return std::round(v * 1000) / 1000; };
    return json::array({r(c.r), r(c.g), r(c.b), r(c.a)});
}

const std::vector<PenDef>& Pens() {
    // Built once by a function called on the spot, because the list needs local helpers; later
    // calls return the same vector.
    static const std::vector<PenDef> pens = [] {
        std::vector<PenDef> p;
        // Turns colours into a list of four-number arrays, the form that SpectrumAt and the
        // multi-tone branch of Preview read back.
        auto spectrum = [](std::vector<Color> colors) {
            json a = json::array();
            for (Color c : colors) a.push_back(ColorJson(c));
            return a;
        };
        // This look needs an outline: its branch in Preview uses the outline stamp without
        // checking for one. The stroke sizes there come from the scales in extras, not from
        // brushScale.
        p.push_back({.name = "GlitterPen",
                     .cls = "GlitterPen",
                     .look = Look::Glitter,
                     .brush = "stamp_glitter",
                     .brushColor = Rgb(255, 225, 120),
                     .outline = "stamp_glitter_outline",
                     .outlineColor = Rgb(255, 215, 120, 0.6f),
                     .extras = {{"maskedTexture", "Pen/Masked/glitter_picture"},
                                {"spreadLength", 1.125},
                                {"spreadMinScale", 0.1584},
                                {"spreadMaxScale", 0.18},
                                {"spreadScaleCurve", "EaseInOut"},
                                {"outlineMinScale", 0.18},
                                {"outlineMaxScale", 0.25},
                                {"outlineScaleCurve", "EaseInOut"}}});
        // The glow stamp is 64 wide and the core 32 at scale 0.8, so the coloured halo shows on
        // both sides of the white line.
        p.push_back({.name = "NeonPen",
                     .cls = "NeonPen",
                     .look = Look::Plain,
                     .brush = "stamp_round",
                     .brushColor = Rgb(255, 255, 255),
                     .brushScale = 0.8f,
                     .outline = "stamp_glow",
                     .outlineColor = Rgb(60, 230, 255, 0.75f)});
        // The last part of maskedTexture must be the name of a picture in MaskedPictures, since
        // Preview looks it up by that part.
        p.push_back({.name = "ScratchPen",
                     .cls = "ScratchPen",
                     .look = Look::Masked,
                     .brush = "stamp_round",
                     .brushColor = Rgb(255, 255, 255),
                     .extras = {{"maskedTexture", "Pen/Masked/scratch_picture"}}});
        // Three tones in all: brushColor and the two in additionalMatMainColor. additionalBrushMat
        // lists one stamp for each of those two, so the two lists should stay equally long.
        p.push_back({.name = "MultiTonePen",
                     .cls = "MultiTonePen",
                     .look = Look::MultiTone,
                     .brush = "stamp_tine",
                     .brushColor = Rgb(255, 90, 90),
                     .extras = {{"additionalBrushMat", {"Pen/Stamps/stamp_tine", "Pen/Stamps/stamp_tine"}},
                                {"additionalMatMainColor", spectrum({Rgb(255, 210, 70), Rgb(80, 170, 255)})},
                                {"distancePixel", 10},
                                {"direction", {-0.77, 0.77}}}});
        // The outline serves as the second tone here, set beside the brush instead of behind it,
        // so this look also needs an outline stamp.
        p.push_back({.name = "TwoTonePen",
                     .cls = "TwoTonePen",
                     .look = Look::TwoTone,
                     .brush = "stamp_round",
                     .brushColor = Rgb(255, 120, 170),
                     .outline = "stamp_round",
                     .outlineColor = Rgb(120, 90, 230),
                     .extras = {{"distancePixel", 14}, {"direction", {-0.77, 0.77}}}});
        p.push_back(
            {.name = "ColorChangingPen",
             .cls = "ColorChangingPen",
             .look = Look::ColorChanging,
             .brush = "stamp_round",
             .brushColor = Rgb(255, 255, 255),
             .extras = {{"spectrumChangeRate", 0.4},
                        {"changingLength", 1},
                        {"changingCurve", "Linear"},
                        {"colorSpectrum", spectrum({Rgb(255, 80, 80), Rgb(255, 200, 60), Rgb(90, 220, 120),
                                                    Rgb(70, 150, 255), Rgb(190, 90, 240)})}}});
        p.push_back({.name = "GradationPen",
                     .cls = "GradationPen",
                     .look = Look::Gradation,
                     .brush = "stamp_round",
                     .brushColor = Rgb(255, 255, 255),
                     .extras = {{"spectrumChangeRate", 0.4},
                                {"changingLength", 1},
                                {"changingCurve", "Linear"},
                                {"colorSpectrum",
                                 spectrum({Rgb(255, 120, 180), Rgb(255, 190, 110), Rgb(110, 200, 255)})}}});
        p.push_back({.name = "FeltTipPen",
                     .cls = "FeltTipPen",
                     .look = Look::Plain,
                     .brush = "stamp_felt",
                     .brushColor = Rgb(40, 120, 230),
                     .brushScale = 0.9f});
        // The alpha of 0.85 makes neighbouring stamps show through one another, so overlaps come
        // out denser than a single stamp.
        p.push_back({.name = "MarkerPen",
                     .cls = "MarkerPen",
                     .look = Look::Plain,
                     .brush = "stamp_marker",
                     .brushColor = Rgb(255, 110, 60, 0.85f)});
        p.push_back({.name = "JewelPen",
                     .cls = "JewelPen",
                     .look = Look::Plain,
                     .brush = "stamp_jewel",
                     .brushColor = Rgb(120, 235, 255),
                     .brushScale = 0.9f,
                     .outline = "stamp_outline",
                     .outlineColor = Rgb(40, 90, 200)});
        // Its tines sit at 0, 1 and 2 steps from the arc's centre on the side of the sweep (from the
        // fourth player edge on), so the outer ring lies where the guide shows it (distancePixel x
        // (rakeCount - 1)).
        p.push_back({.name = "RakePen",
                     .cls = "RakePen",
                     .look = Look::Rake,
                     .brush = "stamp_tine",
                     .brushColor = Rgb(90, 200, 120),
                     .extras = {{"distancePixel", 24}, {"rakeCount", 3}, {"type", "Left"}}});
        p.push_back({.name = "BrushPen",
                     .cls = "BrushPen",
                     .look = Look::Masked,
                     .brush = "stamp_bristle",
                     .brushColor = Rgb(255, 255, 255),
                     .brushScale = 1.1f,
                     .extras = {{"maskedTexture", "Pen/Masked/brush_picture"}}});
        p.push_back({.name = "StarPen",
                     .cls = "StarPen",
                     .look = Look::Plain,
                     .brush = "stamp_star",
                     .brushColor = Rgb(255, 196, 40),
                     .brushScale = 0.9f,
                     .outline = "stamp_glow",
                     .outlineColor = Rgb(255, 140, 30, 0.55f),
                     .outlineScale = 0.9f,
                     .interval = 0.11f});
        // main writes this pen's data file but no preview picture for it.
        p.push_back({.name = "DummyPen",
                     .cls = "DummyPen",
                     .look = Look::Plain,
                     .brush = "stamp_round",
                     .brushColor = Rgb(255, 255, 255)});
        return p;
    }();
    return pens;
}

json PenJson(const PenDef& p) {
    json j = {{"class", p.cls},
              {"brushMat", "Pen/Stamps/" + p.brush},
              {"brushMainColor", ColorJson(p.brushColor)},
              {"brushOriginScale", p.brushScale},
              {"brushDrawInterval", p.interval},
              {"angleOffset", 30},
              {"angleOffsetAtInverse", 0},
              {"body", "Skin/Resource/PEN/SKIN/" + p.body}};
    // A pen without an outline gets none of the three outline keys, instead of empty ones.
    if (!p.outline.empty()) {
        j["outlineMat"] = "Pen/Stamps/" + p.outline;
        j["outlinehMainColor"] = ColorJson(p.outlineColor);
        j["outlineOriginScale"] = p.outlineScale;
    }
    // Copied last, so an extra with the same key as one of the entries above replaces it.
    for (auto& [k, v] : p.extras.items()) j[k] = v;
    return j;
}

Color SpectrumAt(const json& colors, float t) {
    std::vector<Color> c;
    for (const auto& v : colors) c.push_back(Color(v[0], v[1], v[2], v[3]));
    // Must come before the size is used: subtracting 1 from an unsigned 0 would wrap round to a
    // huge number.
    if (c.empty()) return Color::white();
    // Stretches the share over the gaps between the colours. With five colours, t = 0.55 becomes
    // 2.2: colour 2 moved 20% towards colour 3.
    t = std::clamp(t, 0.0f, 1.0f) * (c.size() - 1);
    const size_t i = std::min(static_cast<size_t>(t), c.size() - 1);
    // At t = 1 the index is already the last colour, so the next one is limited to the same index
    // and the blend stays within the list.
    return Color::Lerp(c[i], c[std::min(i + 1, c.size() - 1)], t - i);
}

// A pen card's picture: a wave (or, for the rake, a sweep of rings) drawn the way the pen's
// renderer draws, at the pen's own stamps and colours.
Canvas Preview(const PenDef& p) {
    constexpr int W = 256, H = 144;
    constexpr float kPixelsPerUnit = 129;  // the drawing space's scale
    constexpr float kSize = 0.8f;          // stamps a little smaller than in play
    Canvas out(W, H);
    // These references stay valid while more names are looked up, because a std::map does not move
    // its entries when it grows.
    const Canvas& brush = StampCanvases()[p.brush];
    const Canvas* outline = p.outline.empty() ? nullptr : &StampCanvases()[p.outline];
    // Stamps sit closer than the pen's own interval, at 0.6 of it: the default 0.07 gives about
    // 5.4 pixels and 0.11 about 8.5. The lower limit of 2 bounds the number of stamps for very
    // small intervals.
    const float spacing = std::max(2.0f, p.interval * kPixelsPerUnit * 0.6f);

    if (p.look == Look::Rake) {  // arcs: the tines sweep round the centre as rings
        const int n = p.extras.value("rakeCount", 3);
        // For a distance of 24 the rings are about 23 pixels apart. Three tines then sit at radii
        // 0, 23 and 46, which fits the card's half height of 72.
        const float step = p.extras.value("distancePixel", 15.0f) * kSize * 1.2f;
        const float cx = W / 2.0f, cy = H / 2.0f;
        // Sweeps from the top through 306 degrees, so the rings stay open. A step of 0.02 moves
        // the outer tine by less than a pixel, which makes the arc look continuous.
        for (float a = -0.5f * kPi; a < 1.2f * kPi; a += 0.02f)
            for (int t = 0; t < n; ++t) {
                const float r = t * step;
                out.Stamp(brush, cx + std::cos(a) * r, cy + std::sin(a) * r, brush.w * kSize * 1.2f,
                          p.brushColor);
            }
        return out;
    }

    // Points along the wave, with their share of the stroke.
    struct Point {
        // share is the position along the card from 0 at the left end to 1 at the right; the looks
        // that change colour use it as progress.
        float x, y, share;
    };
    std::vector<Point> pts;
    const float x0 = 30, x1 = W - 30;
    float lx = 0, ly = 0;
    // Walks in quarter pixels and keeps a point only once it is far enough from the last one kept.
    // Stamps are thus evenly spaced along the curve, not along x, and do not thin out where the
    // wave is steep.
    for (float x = x0; x <= x1; x += 0.25f) {
        // One full sine wave, 34 pixels to either side of the middle, so the stroke's centre stays
        // between y 38 and 106.
        const float y = H / 2.0f + 34 * std::sin((x - x0) / (x1 - x0) * 2 * kPi);
        if (!pts.empty() && std::hypot(x - lx, y - ly) < spacing) continue;
        pts.push_back({x, y, (x - x0) / (x1 - x0)});
        lx = x;
        ly = y;
    }

    const float bs = brush.w * p.brushScale * kSize;
    const float os = outline ? outline->w * p.outlineScale * kSize : 0;
    switch (p.look) {
        case Look::Plain:
            // The outline is finished along the whole wave before the brush begins. Drawn point by
            // point, each outline stamp would cover part of the previous brush stamp.
            if (outline)
                for (const Point& q : pts) out.Stamp(*outline, q.x, q.y, os, p.outlineColor);
            for (const Point& q : pts) out.Stamp(brush, q.x, q.y, bs, p.brushColor);
            break;
        case Look::Glitter: {
            const Canvas& pic = PictureCanvases()["glitter_picture"];
            // Looks the colour up by the position on the card, not within the stamp. The picture
            // therefore lies still across the card and the stroke uncovers it.
            auto picture = [&](int x, int y) {
                return pic.Sample(static_cast<float>(x) / W, static_cast<float>(y) / H);
            };
            // Dividing by 0.18 here and multiplying by it below cancel out, so the size follows
            // spreadMaxScale directly. With 0.18 and a stamp of 128 that is about 26 pixels, close
            // to the outline's.
            const float spread = p.extras.value("spreadMaxScale", 0.18f) / 0.18f;
            const float glow = p.extras.value("outlineMaxScale", 0.25f);
            for (const Point& q : pts)
                out.Stamp(*outline, q.x, q.y, outline->w * glow * kSize, p.outlineColor);
            for (const Point& q : pts)
                out.Stamp(brush, q.x, q.y, brush.w * 0.18f * spread * kSize * 1.4f, Color::white(), 0,
                          picture);
            break;
        }
        case Look::Masked: {
            const std::string path = p.extras.value("maskedTexture", std::string());
            // Takes the part after the last slash: "Pen/Masked/brush_picture" gives
            // "brush_picture", the key main stored the picture under. Without a slash the whole
            // text is used.
            const Canvas& pic = PictureCanvases()[path.substr(path.rfind('/') + 1)];
            auto picture = [&](int x, int y) {
                return pic.Sample(static_cast<float>(x) / W, static_cast<float>(y) / H);
            };
            for (const Point& q : pts) out.Stamp(brush, q.x, q.y, bs, Color::white(), 0, picture);
            break;
        }
        case Look::ColorChanging: {
            const float rate = p.extras.value("spectrumChangeRate", 0.4f);
            // The stroke begins at rate and ends at 1, so with 0.4 the first 40% of the spectrum
            // is not shown. The settings are const here, so colorSpectrum must be present.
            for (const Point& q : pts)
                out.Stamp(brush, q.x, q.y, bs,
                          SpectrumAt(p.extras["colorSpectrum"], rate + (1 - rate) * q.share));
            break;
        }
        case Look::Gradation: {
            // The renderer's rate: distance from a point near the top left towards the bottom right.
            const float zx = 0.25f * W, zy = 0.325f * H, bx = 0.95f * W, by = 0.875f * H;
            const float D = std::hypot(bx - zx, by - zy), nx = (bx - zx) / D, ny = (by - zy) / D;
            const float rate = p.extras.value("spectrumChangeRate", 0.4f);
            for (const Point& q : pts) {
                // d is the plain distance from the start point, and proj the part of it along the
                // line to the end point.
                const float d = std::hypot(q.x - zx, q.y - zy), proj = (q.x - zx) * nx + (q.y - zy) * ny;
                // On the line itself both parts are equal, so the sum is 1.41 times the distance
                // and the last colour is reached after about 139 of the 196 pixels. The clamp
                // holds it from there on.
                const float share = std::clamp(std::sqrt(d * d + proj * proj) / D, 0.0f, 1.0f);
                out.Stamp(brush, q.x, q.y, bs,
                          SpectrumAt(p.extras["colorSpectrum"], rate + (1 - rate) * share));
            }
            break;
        }
        case Look::MultiTone: {
            std::vector<Color> tones = {p.brushColor};
            for (const auto& c : p.extras["additionalMatMainColor"])
                tones.push_back(Color(c[0], c[1], c[2], c[3]));
            const float d = p.extras.value("distancePixel", 15.0f) * kSize;
            // The data counts y upwards and the canvas downwards, hence the minus sign. The
            // direction (-0.77, 0.77) therefore points up and to the left on the card.
            const float dx = p.extras["direction"][0], dy = -static_cast<float>(p.extras["direction"][1]);
            const int n = static_cast<int>(tones.size());
            for (int t = 0; t < n; ++t) {
                // Centres the tones on the wave: three of them get offsets -1, 0 and 1, two would
                // get -0.5 and 0.5.
                const float off = t - (n - 1) / 2.0f;
                for (const Point& q : pts)
                    out.Stamp(brush, q.x + dx * d * off, q.y + dy * d * off, bs, tones[t]);
            }
            break;
        }
        case Look::TwoTone: {
            // Each tone moves by half the distance, in opposite directions, so the pair stays
            // centred on the wave: 14 gives 5.6 pixels either way.
            const float d = p.extras.value("distancePixel", 15.0f) * kSize * 0.5f;
            const float dx = p.extras["direction"][0], dy = -static_cast<float>(p.extras["direction"][1]);
            // Uses the brush's size and not the outline's scale, so both tones come out equally
            // wide when they use the same stamp. The outline must exist, as it is not checked.
            for (const Point& q : pts) out.Stamp(*outline, q.x - dx * d, q.y - dy * d, bs, p.outlineColor);
            for (const Point& q : pts) out.Stamp(brush, q.x + dx * d, q.y + dy * d, bs, p.brushColor);
            break;
        }
        // Cannot be reached, since the rake has returned above; it is listed so that the switch
        // names each look.
        case Look::Rake:
            break;
    }
    return out;
}

/* PEN BODIES, ACCESSORIES, FRAMES */

// The pen's silhouette: a barrel with a rounded cap over a cone to the tip at the bottom.
float BodyCoverage(float u, float v) {
    // Distance from the pen's long axis, 0 in the middle and 1 at both sides, so the silhouette is
    // symmetrical.
    const float x = std::fabs(u - 0.5f) * 2;
    // A half ellipse over the top 8% of the height, widest where the barrel begins.
    if (v < 0.08f) return std::hypot(x, (0.08f - v) / 0.08f) <= 0.96f ? 1.0f : 0.0f;
    if (v < 0.72f) return x <= 0.92f ? 1.0f : 0.0f;
    // Narrows from the barrel's full width at v = 0.72 to nothing at the bottom edge.
    const float cone = 1 - (v - 0.72f) / 0.28f;
    return x <= cone * 0.92f ? 1.0f : 0.0f;
}

Canvas PenBody(const std::function<Color(float, float)>& barrel) {
    return PaintUV(48, 192, [&](float u, float v) {
        // The coverage is exactly 0 or 1, so the comparison is reliable; smooth edges can come
        // only from the painter's own sampling.
        if (BodyCoverage(u, v) == 0) return Color::clear();
        // The zones are tested from the tip upwards. With the 0.72 test first, the tip would take
        // the colour of the cone.
        if (v >= 0.9f) return Rgb(60, 60, 60);
        if (v >= 0.72f) return Shade(Rgb(225, 205, 170), 0.85f + 0.15f * std::cos((u - 0.4f) * 3.1f));
        if (v >= 0.66f && v < 0.7f) return Rgb(200, 200, 205);  // a metal collar
        // Brightest a little left of the middle, at u = 0.38, and darker towards both sides, most
        // on the right, which makes the flat strip look round. The factor does not exceed 1, so no
        // clamp is needed.
        const float shade = 0.78f + 0.22f * std::cos((u - 0.38f) * 3.1f);
        // Stretches the barrel's part of the height to 0 to 1, so a skin's pattern is independent
        // of the cone. The collar still covers a band near its lower end.
        const Color c = barrel(u, v / 0.72f);
        return Color(c.r * shade, c.g * shade, c.b * shade, 1);
    });
}

// Patterns get u across the pen and v from 0 at the top to 1 where the cone starts. The shading is
// added by PenBody, so a pattern gives only the plain colours. resource is also the name a pen's
// body field refers to.
struct BodySkinDef {
    const char* resource;
    const char* thumbnail;
    std::function<Color(float, float)> barrel;
};

const std::vector<BodySkinDef>& BodySkins() {
    static const std::vector<BodySkinDef> skins = {
        {"skin_classic", "icon_skin_classic", [](float, float) { return Rgb(245, 245, 245); }},
        {"skin_sky", "icon_skin_sky",
         [](float, float v) { return Color::Lerp(Rgb(150, 205, 255), Rgb(70, 140, 230), v); }},
        {"skin_mint", "icon_skin_mint", [](float, float) { return Rgb(150, 230, 200); }},
        {"skin_peach", "icon_skin_peach", [](float, float) { return Rgb(255, 190, 160); }},
        {"skin_lemon", "icon_skin_lemon", [](float, float) { return Rgb(255, 235, 110); }},
        {"skin_stripes", "icon_skin_stripes",
         [](float u, float v) {
             // Four pairs of stripes along the barrel; the small share of u tilts them.
             return std::fmod(u * 0.3f + v * 4, 1.0f) < 0.5f ? Rgb(235, 70, 80) : Rgb(250, 250, 250);
         }},
        {"skin_dots", "icon_skin_dots",
         [](float u, float v) {
             const float fx = std::fmod(u * 3, 1.0f) - 0.5f, fy = std::fmod(v * 10, 1.0f) - 0.5f;
             // A grid of 3 by 10 cells on a barrel of 48 by about 138 pixels gives cells of 16 by
             // 13.8. The factor 0.86 makes up for that difference so that the dots come out round.
             return std::hypot(fx, fy * 0.86f) < 0.3f ? Rgb(255, 255, 255) : Rgb(90, 110, 220);
         }},
        {"skin_wood", "icon_skin_wood",
         [](float u, float v) {
             const float ring = 0.5f + 0.5f * std::sin((u * 7 + std::sin(v * 9) * 0.6f) * 6.28f);
             return Color::Lerp(Rgb(150, 95, 50), Rgb(200, 140, 85), ring);
         }},
        {"skin_marble", "icon_skin_marble",
         [](float u, float v) {
             const float vein = std::fabs(std::sin((u * 2 + v * 5 + Fbm(u * 3, v * 6) * 1.5f) * 3.14f));
             // The low power lifts most values towards the light tone: 0.1 already becomes 0.5.
             // Dark veins therefore remain only close to the sine's zero crossings.
             return Color::Lerp(Rgb(120, 120, 130), Rgb(240, 240, 245), std::pow(vein, 0.3f));
         }},
        {"skin_galaxy", "icon_skin_galaxy",
         [](float u, float v) {
             const Color base = Color::Lerp(Rgb(40, 20, 90), Rgb(120, 40, 140), v + 0.3f * Fbm(u * 3, v * 5));
             // The grid of 48 by 140 cells matches the barrel's pixels almost one to one, so a
             // star is about one pixel in size.
             return Hash(static_cast<int>(u * 48), static_cast<int>(v * 140)) > 0.95f ? Rgb(255, 255, 230)
                                                                                      : base;
         }},
        {"skin_gold", "icon_skin_gold",
         [](float u, float v) {
             return Color::Lerp(Rgb(255, 225, 120), Rgb(190, 140, 30), std::fabs(u - 0.35f) + v * 0.2f);
         }},
        {"skin_rainbow", "icon_skin_rainbow", [](float, float v) { return Hue(v * 0.85f, 0.7f); }},
    };
    return skins;
}

using Shape = std::function<Color(float x, float y)>;  // x, y centred in -1..1, y down

const std::vector<std::pair<std::string, Shape>>& Accessories() {
    static const std::vector<std::pair<std::string, Shape>> shapes = {
        {"acc_bow",
         [](float x, float y) {
             const float ax = std::fabs(x);
             const bool knot = ax < 0.18f && std::fabs(y) < 0.22f;
             // The half height grows outwards from the knot, from 0.26 at 0.1 to 0.77 at 0.95. The
             // wings start inside the knot's area, and the knot is chosen first below, so no gap
             // opens between them.
             const bool wing = ax < 0.95f && std::fabs(y) < 0.2f + ax * 0.6f && ax > 0.1f;
             const float fold = 0.85f + 0.15f * std::cos(ax * 7);
             return knot ? Rgb(200, 30, 70) : wing ? Shade(Rgb(240, 80, 120), fold) : Color::clear();
         }},
        {"acc_star",
         [](float x, float y) {
             if (!InStar(x, y + 0.05f, 0.46f)) return Color::clear();
             return Shade(Rgb(255, 215, 60), 0.85f + 0.25f * (-x - y) * 0.5f);
         }},
        {"acc_crown",
         [](float x, float y) {
             const float ax = std::fabs(x);
             const bool band = y > 0.2f && y < 0.75f && ax < 0.85f;
             // The distance from the nearest spike's middle, 0 to 0.225. It is 0 at 0.075 and
             // 0.525 on either side, where the points rise to -0.7; at 0.225 the limit is -0.7 +
             // 0.9 = 0.2, exactly the band's top.
             const float spike = std::fabs(std::fmod(ax + 0.15f, 0.45f) - 0.225f);
             const bool points = y <= 0.2f && y > -0.7f + spike * 4 && ax < 0.85f;
             const bool gem = std::hypot(x, y - 0.47f) < 0.13f;
             return gem              ? Rgb(220, 40, 60)
                    : band || points ? Shade(Rgb(250, 200, 40), 0.9f + 0.2f * -y)
                                     : Color::clear();
         }},
        {"acc_flower",
         [](float x, float y) {
             const float a = std::atan2(y, x), r = std::hypot(x, y);
             if (r < 0.28f) return Rgb(255, 210, 60);
             // The petal's length follows the cosine's absolute value, which peaks five times in a
             // full turn. Lengths run from 0.55 between petals to 0.93 at their middles, inside
             // the tile.
             return r < 0.55f + 0.38f * std::fabs(std::cos(2.5f * a))
                        ? Shade(Rgb(255, 150, 200), 1.1f - r * 0.3f)
                        : Color::clear();
         }},
    };
    return shapes;
}

// Frames go round the result's photo paper (407 x 512) at their own pixel size.
constexpr int kFrameWidth = 460, kFrameHeight = 570, kFrameBorder = 30;

const std::vector<std::pair<std::string, std::function<Color(float, float)>>>& Frames() {
    static const std::vector<std::pair<std::string, std::function<Color(float, float)>>> looks = {
        {"frame_classic", [](float, float) { return Rgb(250, 250, 250); }},
        {"frame_wood",
         [](float u, float v) {
             return Color::Lerp(Rgb(140, 90, 45), Rgb(190, 130, 75), 0.5f + 0.5f * std::sin((u + v) * 40));
         }},
        {"frame_floral",
         [](float u, float v) {
             // Nine cells over 460 pixels and eleven over 570 are both about 51 pixels, so the
             // dots look round at the frame's full size.
             const float fx = std::fmod(u * 9, 1.0f) - 0.5f, fy = std::fmod(v * 11, 1.0f) - 0.5f;
             return std::hypot(fx, fy) < 0.3f ? Rgb(240, 120, 160) : Rgb(200, 235, 190);
         }},
        {"frame_gold",
         [](float u, float v) {
             return Color::Lerp(Rgb(255, 230, 130), Rgb(185, 135, 30), std::fabs(u - v));
         }},
        {"frame_starry",
         [](float u, float v) {
             // Cells of about 7.6 pixels in both directions at full size; the hash decides per
             // cell, so the stars keep their places in each run.
             return Hash(static_cast<int>(u * 60), static_cast<int>(v * 75)) > 0.9f ? Rgb(255, 250, 200)
                                                                                    : Rgb(30, 35, 90);
         }},
    };
    return looks;
}

Canvas Frame(int w, int h, int border, const std::function<Color(float, float)>& look) {
    return PaintUV(w, h, [=](float u, float v) {
        const float px = u * w, py = v * h;
        // The opening is transparent so that the photo shows. At 460 by 570 with a border of 30 it
        // measures 400 by 510, slightly less than the paper's 407 by 512, so the frame can cover
        // the paper's edges.
        if (px > border && px < w - border && py > border && py < h - border) return Color::clear();
        // Marks 1.5 pixels along the outside and round the opening. The second half of the test
        // describes a box a little larger than the opening; the opening itself has already
        // returned, so only its rim is left.
        const bool edge =
            px < 1.5f || py < 1.5f || px > w - 1.5f || py > h - 1.5f ||
            (px > border - 1.5f && px < w - border + 1.5f && py > border - 1.5f && py < h - border + 1.5f);
        const Color c = look(u, v);
        return edge ? Shade(c, 0.6f) : c;
    });
}

// A shop icon: the picture centred on a clear tile.
Canvas Icon(const Canvas& picture, float widthShare) {
    constexpr int S = 128;
    // Clear round the item: the cells and popups that show it bring their own backdrop, and the
    // unlock popup's silhouette is the item's own shape.
    Canvas tile = PaintUV(S, S, [](float, float) { return Color::clear(); });
    // The share sets the picture's width: a pen body at 0.25 is 32 pixels wide, and its 1 to 4
    // shape then makes it 128 tall, the full tile.
    const float size = S * widthShare;
    tile.Stamp(picture, S / 2.0f, S / 2.0f, size, Color::white());
    return tile;
}

/* LANGUAGE BADGES, LABELS AND MESSAGES */

struct Badge {
    // Also the file name of the finished badge, while label is the text drawn on it.
    const char* name;
    const char* label;
    std::function<Color(float, float)> colors;  // u, v 0..1 over the badge
};

const std::vector<Badge>& Badges() {
    auto vertical = [](Color a, Color b, Color c) {
        // Bands side by side, each a third of the width. The colours are captured by copy, as the
        // returned function outlives this helper's arguments.
        return [=](float u, float) { return u < 1 / 3.0f ? a : u < 2 / 3.0f ? b : c; };
    };
    auto horizontal = [](Color a, Color b, Color c) {
        return [=](float, float v) { return v < 1 / 3.0f ? a : v < 2 / 3.0f ? b : c; };
    };
    static const std::vector<Badge> badges = {
        {"Arab", "العربية", [](float, float) { return Rgb(0, 122, 61); }},
        {"English", "English",
         [](float u, float v) {
             const bool cross = std::fabs(u - 0.5f) < 0.07f || std::fabs(v - 0.5f) < 0.1f;
             return cross ? Rgb(200, 16, 46) : Rgb(1, 33, 105);
         }},
        {"France", "Français", vertical(Rgb(0, 85, 164), Rgb(255, 255, 255), Rgb(239, 65, 53))},
        {"Germany", "Deutsch", horizontal(Rgb(30, 30, 30), Rgb(221, 0, 0), Rgb(255, 206, 0))},
        {"Italy", "Italiano", vertical(Rgb(0, 146, 70), Rgb(255, 255, 255), Rgb(206, 43, 55))},
        {"Japan", "日本語",
         [](float u, float v) {
             return std::hypot((u - 0.5f) * 1.5f, v - 0.42f) < 0.26f ? Rgb(188, 0, 45) : Rgb(255, 255, 255);
         }},
        {"Korea", "한국어",
         [](float u, float v) {
             const float x = (u - 0.5f) * 1.5f, y = v - 0.42f;
             if (std::hypot(x, y) >= 0.26f) return Rgb(255, 255, 255);
             // The wave in the dividing line comes from comparing y with a small sine of x instead
             // of with 0.
             return y < 0.04f * std::sin(x * 12) ? Rgb(205, 46, 58) : Rgb(0, 71, 160);
         }},
        {"Portugal", "Português", [](float u, float) { return u < 0.4f ? Rgb(0, 102, 0) : Rgb(255, 0, 0); }},
        {"Spain", "Español",
         [](float, float v) { return v > 0.25f && v < 0.75f ? Rgb(255, 196, 0) : Rgb(198, 11, 30); }},
        {"Taiwan", "繁體中文",
         [](float u, float v) { return Color::Lerp(Rgb(90, 70, 170), Rgb(40, 110, 190), (u + v) / 2); }},
        {"Turkey", "Türkçe",
         [](float u, float v) {
             const float x = (u - 0.42f) * 1.5f, y = v - 0.42f;
             // A crescent: inside the larger disc but outside a smaller one moved to the right.
             const bool moon = std::hypot(x, y) < 0.24f && std::hypot(x - 0.07f, y) >= 0.19f;
             return moon ? Rgb(255, 255, 255) : Rgb(227, 10, 23);
         }},
        {"China", "简体中文",
         [](float u, float v) {
             return InStar((u - 0.22f) * 7, (v - 0.3f) * 5) ? Rgb(255, 222, 0) : Rgb(222, 41, 16);
         }},
    };
    return badges;
}

// A badge: rounded flag colours with the language's own name on a light band.
Canvas BadgePicture(const Badge& b) {
    constexpr int W = 128, H = 88;
    Canvas c = PaintUV(W, H, [&](float u, float v) {
        // u and v are turned into pixels measured from the centre, so the corners are round
        // although the badge is not square.
        if (!InRoundRect((u - 0.5f) * W, (v - 0.5f) * H, W / 2.0f - 1, H / 2.0f - 1, 14))
            return Color::clear();
        // The inner shape is 3 pixels smaller with a radius smaller by the same 3, 11 instead of
        // 14, which keeps the white rim equally wide round the corners.
        if (!InRoundRect((u - 0.5f) * W, (v - 0.5f) * H, W / 2.0f - 4, H / 2.0f - 4, 11))
            return Rgb(255, 255, 255);
        if (v > 0.68f) return Rgb(255, 255, 255, 0.92f);
        // The flag fills only the upper 68%, so v is stretched for the pattern to receive the full
        // 0 to 1.
        return b.colors(u, v / 0.68f);
    });
    Canvas text = TextMask(b.label, 17, true, 2);
    // Shrinks a name wider than 112 pixels, which keeps 8 free on each side; shorter names keep
    // their size and are not enlarged.
    const float scale = std::min(1.0f, (W - 16.0f) / text.w);
    // 0.84 is the middle between the band's upper edge at 0.68 and the bottom at 1.
    c.Stamp(text, W / 2.0f, H * 0.84f, text.w * scale, Rgb(40, 44, 60));
    return c;
}

// Locale rows for the two picture labels; the suffix picks the language.
struct LabelText {
    const char* suffix;  // "" for languages without pictures of their own
    const char* bonus;   // the gallery's bonus label
    const char* magic;   // the magic pen's title
};

const std::vector<LabelText>& Labels() {
    static const std::vector<LabelText> labels = {
        {"English", "Bonus", "Magic Pen"},   {"", "Bonus", "Magic Pen"},
        {"Arab", "مكافأة", "القلم السحري"},  {"France", "Bonus", "Stylo magique"},
        {"Germany", "Bonus", "Zauberstift"}, {"Italy", "Bonus", "Penna magica"},
        {"Japan", "ボーナス", "魔法のペン"}, {"Korea", "보너스", "마법 펜"},
        {"Spain", "Bonus", "Lápiz mágico"},  {"Turkey", "Bonus", "Sihirli Kalem"},
        {"China", "奖励关", "魔法笔"},
    };
    return labels;
}

// One folder of messages. The position in lines decides the file's number, so reordering the lines
// changes which file holds which message.
struct Messages {
    const char* folder;
    std::vector<const char*> lines;
};

const std::vector<Messages>& LoadingMessages() {
    // The three sets have the same number of lines in the same order, so a given number means the
    // same message in each language.
    static const std::vector<Messages> messages = {
        {"Loading/Messages",
         {"Trace each line to finish the picture", "Hold to draw, and let go at the end of the line",
          "Perfect lines earn more stars"}},
        {"Loading/Messages_kr",
         {"선을 따라 그려 그림을 완성하세요", "꾹 눌러 그리고, 선 끝에서 손을 떼세요",
          "완벽한 선이 별을 더 많이 모아요"}},
        {"Loading/Messages_jp",
         {"線をなぞって絵を完成させよう", "長押しで描いて、線の終わりで指をはなそう",
          "きれいな線ほど星がたくさんもらえるよ"}},
    };
    return messages;
}

Canvas MessagePicture(const std::string& line) {
    constexpr int W = 820, H = 120;
    // Messages share one canvas size whatever their length; a line wider than 800 pixels is scaled
    // down to fit and the others stay at their natural size.
    Canvas c(W, H);
    Canvas text = TextMask(line, 44, false, 4);
    const float scale = std::min(1.0f, (W - 20.0f) / text.w);
    c.Stamp(text, W / 2.0f, H / 2.0f, text.w * scale, Rgb(60, 64, 80));
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    kit::GeneratorRun run("gen_pictures", "OUT_DIR  (the resources folder)");
    // Leaves with code 2 before any picture is made if the arguments cannot be used.
    if (!run.ParseArgs(argc, argv)) return 2;
    auto save = [&](const Canvas& c, const fs::path& rel) { run.Save(c, rel); };
    auto saveJson = [&](const json& j, const fs::path& rel) { run.SaveJson(j, rel); };

    // Stamps and masked pictures have to be done before the pens, because Preview takes both from
    // the canvases stored here.
    for (const StampDef& s : Stamps()) {
        // Turns the painter's 0 to 1 into the -1 to 1 the stamp shapes expect, with 0 in the
        // middle of the tile.
        StampCanvases()[s.name] =
            PaintUV(s.size, s.size, [&](float u, float v) { return s.shape(u * 2 - 1, v * 2 - 1); });
        save(StampCanvases()[s.name], fs::path("Pen/Stamps") / (std::string(s.name) + ".png"));
    }
    for (const PictureDef& p : MaskedPictures()) {
        // Kept as well as saved: the masked and glitter previews sample this canvas.
        PictureCanvases()[p.name] = PaintUV(256, 256, p.fn);
        save(PictureCanvases()[p.name], fs::path("Pen/Masked") / (std::string(p.name) + ".png"));
    }
    for (const PenDef& p : Pens()) {
        saveJson(PenJson(p), fs::path("Pen/Looks") / (p.name + ".json"));
        if (p.cls != "DummyPen") save(Preview(p), fs::path("Pen/Preview") / (p.name + ".png"));
    }

    const fs::path thumbs = "Skin/Thumbnail", res = "Skin/Resource";
    for (const BodySkinDef& s : BodySkins()) {
        Canvas body = PenBody(s.barrel);
        save(body, res / "PEN/SKIN" / (std::string(s.resource) + ".png"));
        // The icon reuses the body just painted, so the shop shows exactly the skin that is
        // written beside it.
        save(Icon(body, 0.25f), thumbs / "PEN/SKIN" / (std::string(s.thumbnail) + ".png"));
    }
    for (const auto& [name, shape] : Accessories()) {
        // The accessories use centred coordinates like the stamps, hence the same conversion.
        Canvas pic = PaintUV(64, 64, [&](float u, float v) { return shape(u * 2 - 1, v * 2 - 1); });
        save(pic, res / "PEN/ACC" / (name + ".png"));
        save(Icon(pic, 0.7f), thumbs / "PEN/ACC" / ("icon_" + name + ".png"));
    }
    saveJson(json{{"size", {0.3, 0.3}}, {"pivot", {0.5, 0.2}}}, res / "PEN/ACC/accessories.json");
    for (const auto& [name, look] : Frames()) {
        save(Frame(kFrameWidth, kFrameHeight, kFrameBorder, look), res / "THEME/FRAME" / (name + ".png"));
        // Painted anew at 40 by 50 instead of shrinking the large frame: a border of 6 is 15% of
        // that width, against 6.5% at full size, so the pattern stays visible on a small tile.
        save(Icon(Frame(40, 50, 6, look), 0.62f), thumbs / "THEME/FRAME" / ("icon_" + name + ".png"));
    }
    // Stores the same border constant the frames were painted with, so the data and the pictures
    // change together.
    saveJson(json{{"border", kFrameBorder}}, res / "THEME/FRAME/frames.json");

    for (const Badge& b : Badges())
        save(BadgePicture(b), fs::path("Country") / (std::string(b.name) + ".png"));
    for (const LabelText& l : Labels()) {
        // Both labels of a row share the size and the outline width; they differ in colours, and
        // only the magic pen's title gets sparkles.
        save(Title(l.bonus, 64, Rgb(255, 214, 80), Rgb(240, 140, 30), Rgb(120, 60, 20), 5, false),
             fs::path("Fonts") / ("Special_" + std::string(l.suffix) + ".png"));
        save(Title(l.magic, 64, Rgb(200, 140, 255), Rgb(240, 90, 190), Rgb(90, 40, 140), 5, true),
             fs::path("Fonts") / ("Magic_" + std::string(l.suffix) + ".png"));
    }
    // File numbers start at 1, so the first line of a set becomes Message_1.png.
    for (const Messages& m : LoadingMessages())
        for (size_t i = 0; i < m.lines.size(); ++i)
            save(MessagePicture(m.lines[i]),
                 fs::path(m.folder) / ("Message_" + std::to_string(i + 1) + ".png"));

    std::cout << "gen_pictures: wrote the pictures under " << run.root().string() << "\n";
    return run.ExitCode();
}
