// gen_legacy_ui: paints the pictures of the older template's screens (skin shop, new-skin and
// unlock screens, treasure box, title and rank result).
//
//   gen_legacy_ui OUT_DIR    writes OUT_DIR/Legacy/*.png (OUT_DIR is the resources folder)
//
// Most pictures are white or light grey so the scenes tint them; the chest, coin, key, faces and
// confetti carry their own colours. Shapes are painted per pixel with 4 x 4 supersampling; the
// "tap to start" word is set with the engine's default font.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "kit/canvas.h"
#include "kit/generator_run.h"
#include "kit/shapes.h"

namespace {

namespace fs = std::filesystem;

using namespace kit;

/* TEXT */

Canvas Word(const std::string& word, int size, Color fill, Color outline, float outlineWidth) {
    // The margin asked for is wider than the outline, 13 pixels for an outline of 7, so that the
    // ring round the letters has room and is not cut off at the canvas edge.
    const int pad = static_cast<int>(outlineWidth) + 6;
    const Canvas text = TextMask(word, size, true, pad);
    const int w = text.w, h = text.h;
    std::vector<float> mask(static_cast<size_t>(w) * h);
    // Only the alpha of the text is used: it tells how much of a pixel the letters cover, and both
    // the outline and the fill are built from it.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) mask[static_cast<size_t>(y) * w + x] = text.at(x, y).a;
    Canvas out(w, h);
    // The window reaches 7 pixels each way for an outline of 7. Nothing is missed, because an
    // offset of 8 would weigh 7.5 - 8, which is clamped to 0.
    const int r = static_cast<int>(std::ceil(outlineWidth));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float ring = 0;
            // The outline is the letter mask widened by a round brush: a pixel takes the strongest
            // nearby mask value, weighted by distance. Once the ring is 1 it cannot grow further,
            // so the remaining rows are skipped.
            for (int j = -r; j <= r && ring < 1; ++j)
                for (int i = -r; i <= r; ++i) {
                    const int sx = x + i, sy = y + j;
                    // Neighbours off the canvas count as empty; reading them would run outside the
                    // mask or wrap into another row.
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                    // For an outline of 7 the weight is 1 up to a distance of 6.5, 0.5 at 7 and 0
                    // from 7.5 on, which gives the outer edge a soft step one pixel wide.
                    const float k =
                        std::clamp(outlineWidth + 0.5f - std::hypot(float(i), float(j)), 0.0f, 1.0f);
                    ring = std::max(ring, mask[static_cast<size_t>(sy) * w + sx] * k);
                }
            // The outline goes down first and also lies under the letters, so the soft rim of the
            // fill blends into the outline colour and not into transparency.
            Color c = Alpha01(outline, ring);
            c = Over(c, Alpha01(fill, mask[static_cast<size_t>(y) * w + x]));
            out.at(x, y) = c;
        }
    return out;
}

/* PICTURES */

struct Picture {
    // Becomes the file name without its extension. Just the pointer is kept, so it must point to
    // text that outlives the list, as a string literal does.
    const char* name;
    int w, h;
    // Runs after Pictures() has returned, so a lambda stored here must capture local values by
    // copy; a captured reference would dangle.
    std::function<Color(float, float)> fn;  // pixel coordinates, y down
};

const Color kWhite = Color::white();

// A rounded card: white face, a light grey lip at the bottom (the tint darkens it into a shade).
Color Card(float x, float y, int w, int h, float r, float lip) {
    // The shape functions are used as signed distances in pixels, negative inside. Taking the max
    // of two intersects them, the min joins them, and the max with a negated one cuts it out. Fill
    // turns a distance into coverage.
    const float body = RoundRect(x, y, w / 2.0f, h / 2.0f, w / 2.0f - 1, h / 2.0f - 1, r);
    // The face is the body with its bottom edge raised by the lip. On the button, 128 high with a
    // lip of 14, the body spans y 1 to 127 and the face 1 to 113, so 14 grey rows stay visible
    // below.
    const float face = RoundRect(x, y, w / 2.0f, (h - lip) / 2.0f, w / 2.0f - 1, (h - lip) / 2.0f - 1, r);
    if (Fill(body) <= 0) return Color::clear();
    Color c = Alpha01(Rgb(178, 178, 190), Fill(body));
    c = Over(c, Alpha01(kWhite, Fill(face)));
    // A soft gloss across the top third.
    const float gloss = Fill(RoundRect(x, y, w / 2.0f, h * 0.22f, w / 2.0f - 10, h * 0.14f, r * 0.6f));
    return Over(c, Alpha01(kWhite, 0.35f * gloss));
}

// Builds the list without painting anything; main paints it entry by entry. Functions with several
// layers stack them back to front, the second argument of Over lying on top, so the order of their
// lines decides what covers what.
std::vector<Picture> Pictures() {
    std::vector<Picture> p;
    // Backdrop: indigo to violet with a warm glow low down.
    p.push_back({"bg", 16, 512, [](float, float y) {
                     const float t = y / 512;
                     Color c = Mix(Rgb(38, 40, 108), Rgb(104, 62, 170), t);
                     // The glow begins at three quarters of the height: at y = 448, t is 0.875 and
                     // the pink's share is 0.15, rising to 0.3 at the bottom. The max holds the
                     // share at 0 higher up.
                     return Mix(c, Rgb(236, 112, 150), std::max(0.0f, t - 0.75f) * 1.2f);
                 }});
    p.push_back({"panel", 128, 128, [](float x, float y) {
                     return Alpha01(kWhite, Fill(RoundRect(x, y, 64, 64, 63, 63, 40)));
                 }});
    p.push_back({"button", 160, 128, [](float x, float y) { return Card(x, y, 160, 128, 44, 14); }});
    // The two buttons whose code paints them white: their colour is in the picture.
    const std::pair<const char*, Color> coloured[] = {{"button_amber", Rgb(250, 164, 40)},
                                                      {"button_green", Rgb(62, 208, 132)}};
    for (const auto& [name, tint] : coloured)
        p.push_back({name, 160, 128, [tint](float x, float y) {
                         const Color c = Card(x, y, 160, 128, 44, 14);
                         // Multiplying turns the white face into the tint itself and the grey lip
                         // into a darker shade of it: amber's red is 250 on the face and about 175
                         // on the lip. Alpha passes through unchanged.
                         return Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a);
                     }});
    p.push_back({"cell", 200, 200, [](float x, float y) { return Card(x, y, 200, 200, 36, 10); }});
    p.push_back({"ring", 200, 200, [](float x, float y) {
                     const float d = RoundRect(x, y, 100, 100, 99, 99, 36);
                     // The first factor keeps the inside of the rounded square, the second drops
                     // what lies more than 9 pixels inside its edge. The product is a frame 9
                     // pixels wide, soft on both sides.
                     return Alpha01(kWhite, Fill(d) * Fill(-d - 9));
                 }});
    p.push_back({"glow", 256, 256, [](float x, float y) {
                     const float d = std::hypot(x - 128, y - 128) / 128;
                     // The bell curve is still about 0.03 at d = 1, which would leave a faint rim.
                     // The clamped factor takes the last quarter of the radius down to exactly 0.
                     return Alpha01(kWhite, std::exp(-d * d * 3.5f) * std::clamp((1 - d) * 4, 0.0f, 1.0f));
                 }});
    p.push_back({"rays", 512, 512, [](float x, float y) {
                     const float dx = x - 256, dy = y - 256;
                     const float r = std::hypot(dx, dy) / 256;
                     const float a = std::atan2(dy, dx);
                     // Gives twelve beams, 30 degrees apart. The multiplier has to be a whole
                     // number, or the pattern would not meet where atan2 jumps from pi to -pi. A
                     // beam is full where the cosine exceeds about 0.73 and gone below about 0.27.
                     const float beam = std::clamp(std::cos(a * 12) * 2.2f - 0.6f, 0.0f, 1.0f);
                     const float fade = std::clamp(1 - r, 0.0f, 1.0f);
                     return Alpha01(kWhite, beam * fade * fade * 0.9f + 0.25f * std::exp(-r * r * 12));
                 }});
    p.push_back(
        {"dot", 48, 48, [](float x, float y) { return Alpha01(kWhite, Fill(Circle(x, y, 24, 24, 22))); }});
    // The corner radius equals half the height of the shape, so both ends are half circles.
    p.push_back({"bar", 512, 56, [](float x, float y) {
                     return Alpha01(kWhite, Fill(RoundRect(x, y, 256, 28, 255, 27, 27)));
                 }});
    p.push_back({"pedestal", 420, 140, [](float x, float y) {
                     Color c = Alpha01(Rgb(70, 54, 140), Fill(Ellipse(x, y, 210, 80, 205, 56)));
                     // The same ellipse 18 pixels higher; the part of the darker one left showing
                     // below it reads as the side of the pedestal.
                     c = Over(c, Alpha01(Rgb(150, 120, 230), Fill(Ellipse(x, y, 210, 62, 205, 56))));
                     return Over(c,
                                 Alpha01(Rgb(200, 180, 255), 0.6f * Fill(Ellipse(x, y, 210, 58, 150, 30))));
                 }});
    p.push_back({"coin", 128, 128, [](float x, float y) {
                     // The dark disc reaches down to y = 126 and the lighter one to 120, but at
                     // the top they differ by just 2 pixels, so the rim looks thicker below.
                     Color c = Alpha01(Rgb(214, 140, 20), Fill(Circle(x, y, 64, 66, 60)));
                     c = Over(c, Alpha01(Rgb(255, 200, 48), Fill(Circle(x, y, 64, 62, 58))));
                     c = Over(c, Alpha01(Rgb(255, 222, 110), Fill(Circle(x, y, 64, 62, 44))));
                     c = Over(c, Alpha01(Rgb(230, 150, 20), Fill(PolyStar(x, y, 64, 64, 30, 13))));
                     return Over(c, Alpha01(kWhite, 0.45f * Fill(Ellipse(x, y, 46, 34, 16, 8))));
                 }});
    p.push_back({"key", 128, 128, [](float x, float y) {
                     // Turned 45 degrees: bow at the top left, teeth at the bottom right.
                     const float u = (x - 64) * 0.7071f + (y - 64) * 0.7071f;
                     // u runs along the key and v across it. Turning the point instead of the
                     // shapes lets them be laid out level, and since a rotation keeps lengths, the
                     // distances are still in pixels.
                     const float v = -(x - 64) * 0.7071f + (y - 64) * 0.7071f;
                     float d = Circle(u, v, -34, 0, 22);
                     // The hole is cut before the shaft is joined on. The shaft begins at u = -26,
                     // a little inside the hole, which ends at -24, so a later cut would trim it.
                     d = std::max(d, -Circle(u, v, -34, 0, 10));
                     d = std::min(d, RoundRect(u, v, 10, 0, 36, 7, 3));
                     d = std::min(d, RoundRect(u, v, 36, 12, 6, 8, 2));
                     d = std::min(d, RoundRect(u, v, 22, 10, 5, 6, 2));
                     // Growing the shape by 2 pixels for the dark layer and shrinking it by 1 for
                     // the light one leaves an outline 3 pixels wide.
                     Color c = Alpha01(Rgb(204, 134, 16), Fill(d - 2));
                     return Over(c, Alpha01(Rgb(255, 208, 64), Fill(d + 1)));
                 }});
    p.push_back(
        {"chest", 256, 232, [](float x, float y) {
             const Color wood = Rgb(176, 96, 48), dark = Rgb(112, 56, 30), gold = Rgb(255, 200, 60);
             Color c = Alpha01(dark, Fill(RoundRect(x, y, 128, 150, 118, 74, 16)));
             c = Over(c, Alpha01(wood, Fill(RoundRect(x, y, 128, 150, 110, 66, 12))));
             // The lid: a half barrel.
             c = Over(c, Alpha01(dark, Fill(std::max(Ellipse(x, y, 128, 92, 118, 76), y - 92))));
             // The max with y - 90 keeps the part of the ellipse above y = 90. The band painted
             // next, from y 86 to 98, hides this straight cut and the seam between lid and box.
             c = Over(c, Alpha01(Rgb(198, 114, 60), Fill(std::max(Ellipse(x, y, 128, 94, 110, 68), y - 90))));
             c = Over(c, Alpha01(dark, Fill(RoundRect(x, y, 128, 92, 118, 6, 3))));
             for (float bx : {54.0f, 202.0f})
                 c = Over(c, Alpha01(gold, Fill(RoundRect(x, y, bx, 142, 10, 82, 4))));
             c = Over(c, Alpha01(gold, Fill(RoundRect(x, y, 128, 112, 22, 26, 6))));
             c = Over(c, Alpha01(dark, Fill(Circle(x, y, 128, 106, 6))));
             c = Over(c, Alpha01(dark, Fill(RoundRect(x, y, 128, 120, 3, 8, 2))));
             return Over(c, Alpha01(kWhite, 0.25f * Fill(Ellipse(x, y, 96, 44, 40, 10))));
         }});
    p.push_back({"skin", 192, 192, [](float x, float y) {
                     // A shirt with a star on it.
                     float d = RoundRect(x, y, 96, 116, 42, 56, 10);
                     d = std::min(d, Segment(x, y, 60, 50, 24, 96, 16));
                     d = std::min(d, Segment(x, y, 132, 50, 168, 96, 16));
                     d = std::min(d, RoundRect(x, y, 96, 50, 44, 12, 10));
                     // The neck is cut last so that it goes through the shoulder bar as well as
                     // the body. It reaches y = 52, which is 14 pixels into the bar; joining the
                     // bar afterwards would fill it again.
                     d = std::max(d, -Ellipse(x, y, 96, 36, 20, 16));
                     Color c = Alpha01(Rgb(40, 120, 200), Fill(d - 3));
                     c = Over(c, Alpha01(Rgb(80, 180, 255), Fill(d + 1)));
                     return Over(c, Alpha01(Rgb(255, 230, 90), Fill(PolyStar(x, y, 96, 116, 30, 13))));
                 }});
    p.push_back({"sword", 192, 192, [](float x, float y) {
                     const float u = (x - 96) * 0.7071f - (y - 96) * 0.7071f;
                     const float v = (x - 96) * 0.7071f + (y - 96) * 0.7071f;
                     // The blade is a rounded bar intersected with a pointed outline. The outline
                     // narrows from u = 70 on; at u = 82, where the bar ends, its half width is 20
                     // * 8 / 20 = 8, so the tip is slightly blunt.
                     const float blade =
                         std::max(RoundRect(u, v, 20, 0, 62, 13, 4),
                                  Polygon(u, v, {{-60, -20}, {70, -20}, {90, 0}, {70, 20}, {-60, 20}}));
                     const float guard = RoundRect(u, v, -46, 0, 7, 32, 5);
                     const float grip = RoundRect(u, v, -68, 0, 18, 7, 4);
                     const float pommel = Circle(u, v, -88, 0, 9);
                     Color c = Alpha01(Rgb(120, 150, 190), Fill(blade - 2));
                     c = Over(c, Alpha01(Rgb(220, 236, 255), Fill(blade + 1)));
                     // The max with -v keeps the half of the blade where v is above 0, giving the
                     // two sides of the middle line different blues.
                     c = Over(c, Alpha01(Rgb(150, 200, 255), Fill(std::max(blade + 1, -v))));
                     for (float d : {guard, pommel}) c = Over(c, Alpha01(Rgb(255, 196, 50), Fill(d)));
                     return Over(c, Alpha01(Rgb(130, 70, 40), Fill(grip)));
                 }});
    p.push_back({"hero", 320, 460, [](float x, float y) {
                     // A round little hero: head, body, feet.
                     const Color skin = Rgb(255, 226, 200), suit = Rgb(96, 176, 255),
                                 shade = Rgb(52, 110, 200);
                     // The feet come first because the body, which reaches down to y = 420, has to
                     // cover their upper halves.
                     Color c = Alpha01(shade, Fill(Ellipse(x, y, 110, 420, 46, 26)));
                     c = Over(c, Alpha01(shade, Fill(Ellipse(x, y, 210, 420, 46, 26))));
                     c = Over(c, Alpha01(suit, Fill(RoundRect(x, y, 160, 320, 96, 100, 60))));
                     c = Over(c, Alpha01(shade, Fill(RoundRect(x, y, 160, 360, 96, 8, 4))));
                     c = Over(c, Alpha01(skin, Fill(Circle(x, y, 160, 150, 112))));
                     c = Over(c, Alpha01(Rgb(60, 50, 80), Fill(Ellipse(x, y, 120, 160, 13, 18))));
                     c = Over(c, Alpha01(Rgb(60, 50, 80), Fill(Ellipse(x, y, 200, 160, 13, 18))));
                     c = Over(c, Alpha01(kWhite, Fill(Circle(x, y, 124, 152, 5))));
                     c = Over(c, Alpha01(kWhite, Fill(Circle(x, y, 204, 152, 5))));
                     c = Over(c, Alpha01(Rgb(255, 150, 160), 0.7f * Fill(Ellipse(x, y, 96, 196, 18, 10))));
                     c = Over(c, Alpha01(Rgb(255, 150, 160), 0.7f * Fill(Ellipse(x, y, 224, 196, 18, 10))));
                     // The absolute value turns the circle's edge into a band 8 pixels wide, and
                     // 190 - y keeps the part below y = 190, which leaves the bottom arc as a
                     // smile.
                     const float smile = std::max(std::fabs(Circle(x, y, 160, 180, 26)) - 4, 190 - y);
                     return Over(c, Alpha01(Rgb(60, 50, 80), Fill(smile)));
                 }});
    p.push_back({"lock", 96, 96, [](float x, float y) {
                     // The shackle is the upper half of a ring whose sides lie 12 to 24 pixels
                     // from x = 48. The legs span x 24 to 36 and 60 to 72, so they continue the
                     // ring without a step.
                     const float shackle = std::max(std::fabs(Circle(x, y, 48, 38, 18)) - 6, y - 40);
                     const float legs =
                         std::min(RoundRect(x, y, 30, 44, 6, 8, 2), RoundRect(x, y, 66, 44, 6, 8, 2));
                     const float d = std::min(RoundRect(x, y, 48, 62, 32, 24, 8), std::min(shackle, legs));
                     const float hole = std::min(Circle(x, y, 48, 58, 7), RoundRect(x, y, 48, 68, 3, 9, 2));
                     return Over(Alpha01(kWhite, Fill(d)), Alpha01(Rgb(120, 120, 140), Fill(hole)));
                 }});
    p.push_back(
        {"ad", 96, 96, [](float x, float y) {
             Color c = Alpha01(kWhite, Fill(RoundRect(x, y, 48, 50, 42, 32, 10)));
             return Over(c, Alpha01(Rgb(255, 90, 120), Fill(Polygon(x, y, {{38, 34}, {66, 50}, {38, 66}}))));
         }});
    p.push_back({"check", 64, 64, [](float x, float y) {
                     const float d =
                         std::min(Segment(x, y, 14, 34, 27, 47, 6), Segment(x, y, 27, 47, 52, 18, 6));
                     return Alpha01(kWhite, Fill(d));
                 }});
    p.push_back({"arrow", 64, 64, [](float x, float y) {
                     const float d =
                         std::min(Segment(x, y, 16, 24, 32, 42, 5), Segment(x, y, 32, 42, 48, 24, 5));
                     return Alpha01(kWhite, Fill(d));
                 }});
    p.push_back({"close", 64, 64, [](float x, float y) {
                     const float d =
                         std::min(Segment(x, y, 18, 18, 46, 46, 6), Segment(x, y, 46, 18, 18, 46, 6));
                     return Alpha01(kWhite, Fill(d));
                 }});
    p.push_back({"gear", 96, 96, [](float x, float y) {
                     const float a = std::atan2(y - 48, x - 48);
                     // Tripling and clamping the cosine flattens its peaks and dips into eight
                     // teeth, with the radius switching between 22 and 38 on steep flanks.
                     const float r = 30 + 8 * std::clamp(std::cos(a * 8) * 3, -1.0f, 1.0f);
                     float d = std::hypot(x - 48, y - 48) - r;
                     d = std::max(d, -Circle(x, y, 48, 48, 13));
                     return Alpha01(kWhite, Fill(d));
                 }});
    p.push_back({"palette", 96, 96, [](float x, float y) {
                     float d = Ellipse(x, y, 48, 50, 40, 34);
                     d = std::max(d, -Circle(x, y, 64, 66, 9));
                     Color c = Alpha01(kWhite, Fill(d));
                     const Color dots[] = {Rgb(255, 90, 110), Rgb(255, 200, 50), Rgb(70, 200, 120),
                                           Rgb(70, 150, 255)};
                     const float spots[][2] = {{30, 42}, {46, 30}, {64, 34}, {32, 62}};
                     for (int i = 0; i < 4; ++i)
                         c = Over(c, Alpha01(dots[i], Fill(Circle(x, y, spots[i][0], spots[i][1], 7))));
                     return c;
                 }});
    p.push_back({"dice", 96, 96, [](float x, float y) {
                     Color c = Alpha01(kWhite, Fill(RoundRect(x, y, 48, 48, 38, 38, 12)));
                     const float pips[][2] = {{32, 32}, {64, 32}, {48, 48}, {32, 64}, {64, 64}};
                     for (const auto& p2 : pips)
                         c = Over(c, Alpha01(Rgb(110, 80, 190), Fill(Circle(x, y, p2[0], p2[1], 6))));
                     return c;
                 }});
    p.push_back({"confetti", 512, 512, [](float x, float y) {
                     const Color colours[] = {Rgb(255, 90, 120), Rgb(255, 210, 60), Rgb(80, 210, 140),
                                              Rgb(90, 160, 255), Rgb(200, 120, 255)};
                     Color c = Color::clear();
                     for (int i = 0; i < 70; ++i) {
                         // Place and angle come from the index alone, so every sample of the
                         // picture and every run sees the same pieces. The unsigned product wraps
                         // around by definition. Piece 1 lands near (30, 383), turned by 11
                         // degrees.
                         uint32_t hsh = static_cast<uint32_t>(i) * 2654435761u;
                         const float cx = (hsh % 997) / 997.0f * 480 + 16;
                         const float cy = ((hsh >> 10) % 991) / 991.0f * 480 + 16;
                         const float ang = ((hsh >> 20) % 360) * kPi / 180;
                         const float u = (x - cx) * std::cos(ang) + (y - cy) * std::sin(ang);
                         const float v = -(x - cx) * std::sin(ang) + (y - cy) * std::cos(ang);
                         // Every third piece is a disc and the others are strips of 22 by 10.
                         // Centres keep at least 16 pixels from the border and a strip reaches
                         // about 12 from its centre, so none is cut off.
                         const float d = i % 3 ? RoundRect(u, v, 0, 0, 11, 5, 2) : Circle(u, v, 0, 0, 6);
                         c = Over(c, Alpha01(colours[i % 5], Fill(d)));
                     }
                     return c;
                 }});
    auto face = [](float x, float y, bool star) {
        Color c = Alpha01(Rgb(230, 150, 20), Fill(Circle(x, y, 96, 100, 84)));
        c = Over(c, Alpha01(Rgb(255, 206, 60), Fill(Circle(x, y, 96, 96, 82))));
        for (float ex : {64.0f, 128.0f}) {
            if (star)
                c = Over(c, Alpha01(Rgb(255, 90, 110), Fill(PolyStar(x, y, ex, 80, 20, 9))));
            else
                c = Over(c, Alpha01(Rgb(80, 50, 40), Fill(Ellipse(x, y, ex, 80, 9, 13))));
        }
        const float mouth = std::max(Ellipse(x, y, 96, 118, 38, 30), 118 - y);
        c = Over(c, Alpha01(Rgb(120, 40, 50), Fill(mouth)));
        // Intersecting the tongue with the mouth stops it from spilling over the lower lip.
        c = Over(c, Alpha01(Rgb(255, 120, 130), Fill(std::max(Ellipse(x, y, 96, 142, 20, 10), mouth))));
        return c;
    };
    p.push_back({"face_star", 192, 192, [face](float x, float y) { return face(x, y, true); }});
    p.push_back({"face_happy", 192, 192, [face](float x, float y) { return face(x, y, false); }});
    p.push_back({"crown", 160, 110, [](float x, float y) {
                     float d = Polygon(x, y, {{14, 96}, {146, 96}, {146, 30}, {14, 30}});
                     // The min of the three triangles is their union, so one max cuts all three
                     // notches out of the band.
                     d = std::max(d, -std::min({Polygon(x, y, {{14, 0}, {46, 0}, {30, 70}}),
                                                Polygon(x, y, {{50, 0}, {110, 0}, {80, 62}}),
                                                Polygon(x, y, {{114, 0}, {146, 0}, {130, 70}})}));
                     // The spikes are joined after the notches are cut, because the middle one
                     // stands inside the middle notch and would lose its point if the order were
                     // reversed.
                     d = std::min(d, Polygon(x, y, {{14, 96}, {14, 20}, {46, 70}}));
                     d = std::min(d, Polygon(x, y, {{146, 96}, {146, 20}, {114, 70}}));
                     d = std::min(d, Polygon(x, y, {{50, 70}, {80, 10}, {110, 70}}));
                     Color c = Alpha01(Rgb(220, 140, 20), Fill(d - 2));
                     c = Over(c, Alpha01(Rgb(255, 210, 60), Fill(d + 1)));
                     for (float gx : {40.0f, 80.0f, 120.0f})
                         c = Over(c, Alpha01(Rgb(255, 80, 110), Fill(Circle(x, y, gx, 80, 7))));
                     return c;
                 }});
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    kit::GeneratorRun run("gen_legacy_ui", "RESOURCES_FOLDER");
    if (!run.ParseArgs(argc, argv)) return 2;
    auto save = [&](const Canvas& c, const std::string& name) {
        run.Save(c, fs::path("Legacy") / (name + ".png"));
    };
    for (const Picture& p : Pictures()) save(Paint(p.w, p.h, p.fn), p.name);
    // The word is built from a text mask and not from a distance function, so it is saved apart
    // from the list.
    save(Word("TAP TO START", 84, kWhite, Rgb(70, 40, 140), 7), "tap_to_start");
    return run.ExitCode();
}
