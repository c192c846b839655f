// gen_meta_ui: paints the room behind the drawing desk (its wall, the moving boxes shown while a
// theme group is being furnished, and three items for each of the six theme groups) and the
// pictures of the theme, daily-reward and options panels.
//
//   gen_meta_ui OUT_DIR    writes OUT_DIR/Meta/Room/*.png and OUT_DIR/Meta/UI/*.png
//                          (OUT_DIR is the resources folder)
//
// Every picture is painted per pixel from layered signed-distance shapes with 3 x 3
// supersampling; shapes carry their own colours and a darker outline.
#include <algorithm>
#include <cmath>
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

/* COLOURS AND SHAPES (signed distances in pixels: negative inside) */

// Darker (k < 1) or lighter, unclamped.
Color Shade(Color c, float k) {
    // Only the colour channels are scaled; alpha stays, so a translucent fill keeps its opacity.
    // Nothing is clamped here, so Lit's factor of 1.12 lifts a white channel to 1.12 before Mix
    // blends it.
    return {c.r * k, c.g * k, c.b * k, c.a};
}
// hx and hy are half sizes, so Box(x, y, 160, 180, 120, 140) covers x 40 to 280 and y 40 to 320.
// The pictures below give their rectangles this way, and a radius of 0 leaves square corners.
float Box(float x, float y, float cx, float cy, float hx, float hy, float r = 0) {
    return RoundRect(x, y, cx, cy, hx, hy, r);
}
// A ring of half-width `halfWidth` round the circle of radius r.
float Ring(float x, float y, float cx, float cy, float r, float halfWidth) {
    // The kit:: is needed: this function hides the kit's Ring, which takes a ready distance and a
    // half-width, so the bare name would find only the six-argument one.
    return kit::Ring(Circle(x, y, cx, cy, r), halfWidth);
}
float Star(float x, float y, float cx, float cy, float outer, float inner) {
    return PolyStar(x, y, cx, cy, outer, inner);
}

/* PICTURES */

// One painted shape: its distance, its fill (by position) and a darker outline `line` wide.
struct Layer {
    // Called with a position in picture pixels. It need not be a true distance: some shapes return
    // plus or minus 1e9, or 1 and -1, to switch an area off or on.
    Sdf sdf;
    // Gets the same pixel position as sdf. With an outline it is also called on the outline
    // itself, where its alpha comes out as 0, so it must give a valid colour there too.
    std::function<Color(float, float)> fill;
    // The outline is cut out of the shape's own inside, so a wider line shrinks the fill and
    // leaves the silhouette as it was. With 0 Sample takes its plain branch and ignores lineColor.
    float line = 0;
    Color lineColor = Color::clear();
};
Layer Solid(Sdf sdf, Color c, float line = 3) {
    return {std::move(sdf), [c](float, float) { return c; }, line, Shade(c, 0.62f)};
}
Layer Flat(Sdf sdf, Color c) {
    return {std::move(sdf), [c](float, float) { return c; }, 0, Color::clear()};
}
// Lighter at the top (y0) than at the bottom (y1).
Layer Lit(Sdf sdf, Color c, float y0, float y1, float line = 3) {
    // The blend runs from factor 1.12 at y0 to 0.88 at y1 and passes the plain colour halfway:
    // with y0 20 and y1 180, y = 100 gives exactly c. y0 and y1 must differ, since their
    // difference is the divisor. Callers normally pass the shape's own top and bottom.
    return {
        std::move(sdf),
        [c, y0, y1](float, float y) { return Mix(Shade(c, 1.12f), Shade(c, 0.88f), (y - y0) / (y1 - y0)); },
        line, Shade(c, 0.6f)};
}

// Built completely before anything is painted: the functions below only collect layers, and Render
// evaluates them later. Shape lambdas must therefore copy the local values they use.
struct Picture {
    // Becomes the file name without its extension, so two pictures in the same list must not share
    // a name.
    std::string name;
    int w, h;
    // Painted first to last, so the order is the stacking order. Many pictures rely on a later
    // layer to hide the raw end or seam of an earlier one.
    std::vector<Layer> layers;
};

// Lays the layers over one another at a single sample point, starting from a clear colour, so
// areas that no shape touches stay transparent in the picture.
Color Sample(const std::vector<Layer>& layers, float x, float y) {
    Color c = Color::clear();
    for (const Layer& l : layers) {
        const float d = l.sdf(x, y);
        // Coverage is already 0 from a distance of 0.5 on, so this skip changes no colour. It
        // saves the fill call and the blending for shapes that are far away.
        if (d > 1) continue;
        if (l.line > 0) {
            // A ramp one pixel wide centred on the border: distance -0.5 gives 1, 0 gives 0.5 and
            // 0.5 gives 0.
            const float edge = std::clamp(0.5f - d, 0.0f, 1.0f);
            // The same ramp moved inwards by the line width. With a line of 3 the fill is full
            // from distance -3.5 and gone at -2.5, and what remains between it and the border is
            // the outline.
            const float inner = std::clamp(0.5f - (d + l.line), 0.0f, 1.0f);
            Color lc = l.lineColor;
            lc.a *= edge;
            // The outline colour is laid over the whole shape, not just its rim, and the fill then
            // covers the middle. A translucent fill combined with a line would let the outline
            // colour show through.
            c = Over(c, lc);
            Color f = l.fill(x, y);
            f.a *= inner;
            c = Over(c, f);
        } else {
            Color f = l.fill(x, y);
            f.a *= std::clamp(0.5f - d, 0.0f, 1.0f);
            c = Over(c, f);
        }
    }
    return c;
}

// Sample softens borders that come from real distances, but hard switches such as the wall's
// stripes or the clapper's bars jump between two values. Only the supersampling, 3 samples a side,
// smooths those.
Canvas Render(const Picture& p) {
    return Paint(
        p.w, p.h, [&p](float x, float y) { return Sample(p.layers, x, y); }, 3);
}

/* PALETTE */

const Color kCream = Rgb(250, 242, 228), kWood = Rgb(176, 122, 80), kDarkWood = Rgb(120, 80, 52);
const Color kCoral = Rgb(242, 120, 100), kSun = Rgb(255, 196, 70), kMint = Rgb(96, 200, 170);
const Color kSky = Rgb(110, 170, 235), kLilac = Rgb(170, 140, 220), kLeaf = Rgb(90, 170, 90);
const Color kCard = Rgb(214, 170, 120), kWhite = Rgb(255, 255, 255), kInk = Rgb(60, 56, 72);
const Color kRose = Rgb(240, 150, 180), kNight = Rgb(52, 48, 84), kRed = Rgb(200, 60, 70);

/* THE ROOM */

// The wall behind the desk: a striped paper above a wainscot and a skirting board.
Picture Wall() {
    Picture p{"room_wall", 512, 640, {}};
    // A distance of -1e9 counts as deep inside everywhere, so this layer covers the full picture
    // and leaves no transparent pixel; the fill function alone does the drawing.
    p.layers.push_back({[](float, float) { return -1e9f; },
                        [](float x, float y) {
                            // Stripes are 32 pixels wide. The 512-pixel width holds 16 of them, so
                            // the picture ends on the other tone from the one it starts with and
                            // would repeat sideways without a double stripe.
                            const bool stripe = static_cast<int>(x / 32) % 2 == 0;
                            Color paper = stripe ? Rgb(246, 232, 214) : Rgb(240, 224, 204);
                            // From y = 470 down the paper is replaced by wood tones, blended over
                            // the remaining 170 pixels to the bottom edge at 640.
                            if (y > 470) paper = Mix(Rgb(196, 150, 110), Rgb(176, 130, 92), (y - 470) / 170);
                            // Must follow the gradient, because it overwrites it: the first 3 of
                            // each 64 pixels become a dark groove, which makes 8 boards across the
                            // width.
                            if (y > 470 && static_cast<int>(x) % 64 < 3) paper = Rgb(160, 116, 82);
                            return paper;
                        },
                        0, Color::clear()});
    // The strip covers y 464 to 476 and so hides the hard change at 470. Its half width of 300
    // reaches past both sides of the picture, which keeps its ends out of view.
    p.layers.push_back(Flat([](float x, float y) { return Box(x, y, 256, 470, 300, 6); }, Rgb(150, 104, 70)));
    p.layers.push_back(
        Flat([](float x, float y) { return Box(x, y, 256, 100, 300, 5); }, Rgb(214, 180, 146)));
    return p;
}

// Moving boxes: shown while a theme group still has steps to buy.
Picture Boxes() {
    Picture p{"boxes", 300, 240, {}};
    // Adds one carton as three layers: the body, an upright band of tape and a darker line near
    // the top. The helper reaches p by reference but its shape lambdas copy the numbers, since
    // they run after the helper has returned.
    auto box = [&](float cx, float cy, float hx, float hy, Color c) {
        p.layers.push_back(
            Lit([=](float x, float y) { return Box(x, y, cx, cy, hx, hy, 6); }, c, cy - hy, cy + hy));
        p.layers.push_back(
            Flat([=](float x, float y) { return Box(x, y, cx, cy, 10, hy - 2); }, Rgb(236, 210, 150)));
        p.layers.push_back(
            Flat([=](float x, float y) { return Box(x, y, cx, cy - hy + 8, hx - 2, 3); }, Shade(c, 0.8f)));
    };
    // The two lower cartons share a floor: 170 + 62 and 180 + 52 both give 232. Keep that sum when
    // changing a height.
    box(90, 170, 80, 62, kCard);
    box(215, 180, 72, 52, Shade(kCard, 0.93f));
    // Added last because its bottom, at 68 + 46 = 114, overlaps the first carton's top at 108 and
    // has to lie in front of it.
    box(140, 68, 66, 46, Mix(kCard, kCream, 0.2f));
    return p;
}

// Default group: a window with curtains, a potted plant, an armchair.
Picture Window() {
    Picture p{"default_window", 320, 360, {}};
    p.layers.push_back(Solid([](float x, float y) { return Box(x, y, 160, 180, 120, 140, 10); }, kWhite, 5));
    // The pane is painted on top of the white board instead of cutting a hole in it. Half sizes
    // 104 by 124 inside 120 by 140 leave a frame 16 pixels wide.
    p.layers.push_back({[](float x, float y) { return Box(x, y, 160, 180, 104, 124, 4); },
                        [](float, float y) { return Mix(Rgb(150, 205, 250), Rgb(220, 240, 255), y / 300); },
                        0, Color::clear()});
    p.layers.push_back(
        Flat([](float x, float y) { return Ellipse(x, y, 110, 120, 40, 16); }, Rgb(255, 255, 255, 0.9f)));
    p.layers.push_back(
        Flat([](float x, float y) { return Ellipse(x, y, 210, 200, 46, 14); }, Rgb(255, 255, 255, 0.8f)));
    // The two glazing bars come after the clouds so that the clouds appear to be behind them.
    p.layers.push_back(Flat([](float x, float y) { return Box(x, y, 160, 180, 5, 124); }, kWhite));
    p.layers.push_back(Flat([](float x, float y) { return Box(x, y, 160, 180, 104, 5); }, kWhite));
    for (int side : {-1, 1}) {
        const float cx = 160 + side * 118;
        p.layers.push_back(Lit(
            [cx](float x, float y) {
                // Shifting x by a sine of y before measuring bends the straight box into a wavy
                // curtain. Both curtains use the same shift, so they swing the same way and not as
                // mirror images.
                const float sway = 10 * std::sin(y / 40);
                return Box(x - sway, y, cx, 190, 34, 160, 14);
            },
            kCoral, 30, 350));
    }
    // The rod spans y 16 to 32 and is added last, so it covers the curtains' upper edges at 30.
    p.layers.push_back(Solid([](float x, float y) { return Box(x, y, 160, 24, 156, 8, 4); }, kWood, 3));
    return p;
}
Picture Plant() {
    Picture p{"default_plant", 200, 300, {}};
    // Each row is one leaf: centre x, centre y, then the horizontal and vertical radius. Later
    // rows lie over earlier ones.
    const float leaves[][4] = {
        {100, 70, 26, 60}, {60, 110, 24, 54}, {140, 105, 24, 56}, {75, 150, 22, 44}, {128, 150, 22, 44}};
    // Although l is a reference, capturing it by copy stores the four numbers in the lambda; the
    // table itself is gone by the time the leaf is painted.
    for (auto& l : leaves)
        p.layers.push_back(Lit([l](float x, float y) { return Ellipse(x, y, l[0], l[1], l[2], l[3]); }, kLeaf,
                               l[1] - l[3], l[1] + l[3]));
    p.layers.push_back(Lit(
        [](float x, float y) {
            return Polygon(x, y, {{50, 200}, {150, 200}, {135, 292}, {65, 292}});
        },
        kCoral, 200, 292));
    // The rim covers y 192 to 216, so it hides both the pot's upper edge at 200 and the tips of
    // the lowest leaves, which end at 194.
    p.layers.push_back(
        Solid([](float x, float y) { return Box(x, y, 100, 204, 58, 12, 5); }, Shade(kCoral, 1.05f)));
    return p;
}
Picture Armchair() {
    Picture p{"default_armchair", 320, 260, {}};
    // The chair is stacked from back to front: backrest, seat, arms, legs. The arms cover the ends
    // of the seat, so moving them earlier would let the seat cut into them.
    p.layers.push_back(
        Lit([](float x, float y) { return Box(x, y, 160, 100, 110, 80, 40); }, kMint, 20, 180));
    p.layers.push_back(Lit([](float x, float y) { return Box(x, y, 160, 170, 120, 40, 16); },
                           Shade(kMint, 0.95f), 130, 210));
    for (int side : {-1, 1})
        p.layers.push_back(
            Lit([side](float x, float y) { return Box(x, y, 160 + side * 122, 150, 30, 66, 26); }, kMint, 84,
                216));
    for (int side : {-1, 1})
        p.layers.push_back(Solid(
            [side](float x, float y) { return Box(x, y, 160 + side * 110, 236, 10, 22, 4); }, kDarkWood));
    return p;
}

// Play room: bunting, a teddy bear, toy blocks.
Picture Bunting() {
    Picture p{"playroom_bunting", 720, 180, {}};
    // Height of the string at x: 30 at both ends and 90 in the middle at x = 360. The flags use
    // the same function for their corners, which keeps them attached if the curve is changed.
    auto sag = [](float x) { return 30 + 60 * std::sin(kPi * x / 720); };
    p.layers.push_back(Flat(
        [sag](float x, float y) {
            if (x < 0 || x > 720) return 1e9f;
            // Measures straight up and down, not at right angles to the string. The curve is
            // shallow enough for the string to keep nearly the same thickness of 5 pixels
            // throughout.
            return std::fabs(y - sag(x)) - 2.5f;
        },
        kInk));
    const Color colours[] = {kCoral, kSun, kMint, kSky, kLilac, kRose};
    for (int i = 0; i < 9; ++i) {
        // Flags are 60 wide at steps of 75, so the first spans 30 to 90 and the ninth 630 to 690,
        // leaving 30 free at each end.
        const float x0 = 30 + i * 75, x1 = x0 + 60, xm = (x0 + x1) / 2;
        // The upper corners lie on the string and the tip hangs 80 below it. The lowest tip, on
        // the middle flag, is at 90 + 80 = 170, just inside the picture's height of 180.
        p.layers.push_back(Solid(
            [=](float x, float y) {
                return Polygon(x, y, {{x0, sag(x0)}, {x1, sag(x1)}, {xm, sag(xm) + 80}});
            },
            colours[i % 6], 3));
    }
    return p;
}
Picture Teddy() {
    Picture p{"playroom_teddy", 240, 280, {}};
    const Color fur = Rgb(196, 140, 90), light = Rgb(236, 200, 160);
    for (int side : {-1, 1})
        p.layers.push_back(
            Solid([side](float x, float y) { return Circle(x, y, 120 + side * 58, 46, 26); }, fur));
    p.layers.push_back(Lit([](float x, float y) { return Ellipse(x, y, 120, 196, 80, 76); }, fur, 120, 272));
    p.layers.push_back(Flat([](float x, float y) { return Ellipse(x, y, 120, 206, 46, 44); }, light));
    for (int side : {-1, 1})
        p.layers.push_back(
            Solid([side](float x, float y) { return Ellipse(x, y, 120 + side * 72, 250, 32, 24); }, fur));
    // The head has to follow the ears and the body: it covers the inner part of each ear and
    // overlaps the body, which starts at 120, down to 158.
    p.layers.push_back(Lit([](float x, float y) { return Circle(x, y, 120, 92, 66); }, fur, 26, 158));
    p.layers.push_back(Flat([](float x, float y) { return Ellipse(x, y, 120, 112, 30, 22); }, light));
    for (int side : {-1, 1})
        p.layers.push_back(
            Flat([side](float x, float y) { return Circle(x, y, 120 + side * 24, 80, 7); }, kInk));
    p.layers.push_back(Flat([](float x, float y) { return Ellipse(x, y, 120, 104, 10, 7); }, kInk));
    // This piece runs from y 150 to 168, across the head's lower edge at 158, so it must be added
    // after the head.
    p.layers.push_back(Solid(
        [](float x, float y) {
            return Polygon(x, y, {{92, 150}, {148, 150}, {120, 168}});
        },
        kCoral));
    return p;
}
Picture Blocks() {
    Picture p{"playroom_blocks", 260, 220, {}};
    // mark chooses the white sign on the face: 0 a star, 1 a disc, 2 a triangle. Another value
    // leaves the block plain.
    auto block = [&](float cx, float cy, Color c, int mark) {
        p.layers.push_back(
            Lit([=](float x, float y) { return Box(x, y, cx, cy, 46, 46, 8); }, c, cy - 46, cy + 46));
        if (mark == 0)
            p.layers.push_back(Flat([=](float x, float y) { return Star(x, y, cx, cy, 26, 11); }, kWhite));
        if (mark == 1)
            p.layers.push_back(Flat([=](float x, float y) { return Circle(x, y, cx, cy, 22); }, kWhite));
        if (mark == 2)
            p.layers.push_back(Flat(
                [=](float x, float y) {
                    return Polygon(x, y, {{cx, cy - 26}, {cx + 26, cy + 20}, {cx - 26, cy + 20}});
                },
                kWhite));
    };
    block(64, 170, kSky, 0);
    block(164, 170, kSun, 1);
    block(114, 74, kCoral, 2);
    return p;
}

// Library: a bookshelf, a reading lamp, a globe.
Picture Bookshelf() {
    Picture p{"library_shelf", 360, 440, {}};
    p.layers.push_back(
        Lit([](float x, float y) { return Box(x, y, 180, 220, 170, 214, 8); }, kDarkWood, 6, 434));
    const Color books[] = {kCoral, kSky, kSun, kMint, kLilac, kRose, Rgb(110, 90, 160), Rgb(230, 130, 70)};
    for (int row = 0; row < 3; ++row) {
        // Compartments are 122 high at steps of 136: 22 to 144, 158 to 280 and 294 to 416. The 14
        // pixels between them are where the boards go.
        const float top = 22 + row * 136, bottom = top + 122;
        p.layers.push_back(Flat([=](float x, float y) { return Box(x, y, 180, (top + bottom) / 2, 150, 61); },
                                Rgb(92, 60, 40)));
        float x0 = 34;
        // The loop condition alone would let a last book run over the side; the check on x0 + w
        // further down is what stops the row.
        for (int i = 0; x0 < 310; ++i) {
            // Sizes vary by remainders, not by random numbers, so each run gives the same shelf.
            // Widths fall in 20 to 33 and heights in 80 to 113, below the compartment's 122. In
            // the first row, book 1 is 27 wide and 93 high.
            const float w = 20 + (i * 7 + row * 5) % 14, h = 80 + (i * 13 + row * 11) % 34;
            const Color c = books[(i + row * 3) % 8];
            const float cx = x0 + w / 2;
            // Compartments span x 30 to 330. Starting at 34 and stopping before a book would pass
            // 326 leaves at least 4 pixels free on both sides.
            if (x0 + w > 326) break;
            p.layers.push_back(
                Lit([=](float x, float y) { return Box(x, y, cx, bottom - h / 2, w / 2, h / 2, 3); }, c,
                    bottom - h, bottom, 2));
            p.layers.push_back(
                Flat([=](float x, float y) { return Box(x, y, cx, bottom - h + 16, w / 2 - 3, 3); },
                     Rgb(255, 230, 160)));
            x0 += w + 3;
        }
        // The board reaches from 2 above the compartment's bottom to 10 below it, and comes after
        // the books so that they appear to stand on it.
        p.layers.push_back(Flat([=](float x, float y) { return Box(x, y, 180, bottom + 4, 160, 6); }, kWood));
    }
    return p;
}
Picture Lamp() {
    Picture p{"library_lamp", 180, 320, {}};
    // The faint glow comes first so that the stem and shade stay solid in front of it; it is also
    // why the picture has translucent areas.
    p.layers.push_back(
        Flat([](float x, float y) { return Ellipse(x, y, 90, 110, 86, 60); }, Rgb(255, 230, 150, 0.35f)));
    // The stem starts at y = 90, inside the shade that ends at 100, and stops at 296 inside the
    // foot. Both are added later and hide its ends.
    p.layers.push_back(
        Solid([](float x, float y) { return Segment(x, y, 90, 90, 90, 296, 6); }, kDarkWood, 2));
    p.layers.push_back(Lit(
        [](float x, float y) {
            return Polygon(x, y, {{52, 20}, {128, 20}, {160, 100}, {20, 100}});
        },
        kSun, 20, 100));
    p.layers.push_back(Solid([](float x, float y) { return Ellipse(x, y, 90, 302, 50, 12); }, kDarkWood));
    return p;
}
Picture Globe() {
    Picture p{"library_globe", 200, 260, {}};
    p.layers.push_back(Solid([](float x, float y) { return Ring(x, y, 100, 100, 84, 5); }, kSun, 2));
    // The sphere's radius of 72 leaves a transparent gap of 7 pixels to the ring, whose inner edge
    // is at 84 - 5 = 79.
    p.layers.push_back(Lit([](float x, float y) { return Circle(x, y, 100, 100, 72); }, kSky, 28, 172));
    p.layers.push_back(Flat([](float x, float y) { return Ellipse(x, y, 78, 78, 26, 20); }, kLeaf));
    p.layers.push_back(Flat([](float x, float y) { return Ellipse(x, y, 126, 128, 22, 30); }, kLeaf));
    p.layers.push_back(Solid([](float x, float y) { return Box(x, y, 100, 196, 8, 26); }, kDarkWood, 2));
    p.layers.push_back(Solid([](float x, float y) { return Ellipse(x, y, 100, 236, 56, 16); }, kDarkWood));
    return p;
}

// Garden: a trellis with a climbing vine, flower pots, a watering can.
Picture Trellis() {
    Picture p{"garden_trellis", 360, 440, {}};
    p.layers.push_back(Flat(
        [](float x, float y) {
            if (x < 10 || x > 350 || y < 10 || y > 430) return 1e9f;
            // Two families of diagonals, each repeating after 60. fmod keeps the sign of its input
            // and x - y falls as low as -420 here, so 1200 is added to stay positive; being 20
            // times 60, it does not move the pattern.
            const float a = std::fmod(x + y, 60.0f), b = std::fmod(x - y + 1200, 60.0f);
            // The distance to the nearer line of either family, less 4. It is measured in x + y,
            // which grows faster than real distance on a diagonal, so slats are narrower than 8
            // pixels.
            return std::min(std::min(a, 60 - a), std::min(b, 60 - b)) - 4;
        },
        Rgb(236, 220, 190)));
    p.layers.push_back(Solid(
        [](float x, float y) {
            // The larger of one distance and the negated other keeps what is inside the first box
            // and outside the second: a border 10 pixels wide with an open middle.
            return std::max(Box(x, y, 180, 220, 172, 212, 6), -Box(x, y, 180, 220, 162, 202, 4));
        },
        kWood, 2));
    // The first 18 leaves climb the right half and the other 18 the left. Dividing by 17 makes t
    // run from 0 to exactly 1, so each vine goes from y = 410 up to 30.
    for (int i = 0; i < 36; ++i) {
        const float t = (i % 18) / 17.0f;
        const float side = i < 18 ? 1.0f : -1.0f;
        // The offset from the middle swings between 10 and 130, so the leaf centres of one vine do
        // not cross to the other side.
        const float cx = 180 + side * (70 + 60 * std::sin(t * 6.5f + side)), cy = 410 - t * 380;
        p.layers.push_back(
            Lit([=](float x, float y) { return Ellipse(x, y, cx, cy, 24, 16); }, kLeaf, cy - 16, cy + 16, 2));
        // Picks i = 1, 4, 7 and so on up to 34, which gives 12 blossoms. They are added between
        // the leaves, so a following leaf may partly cover one.
        if (i % 3 == 1)
            p.layers.push_back(
                Solid([=](float x, float y) { return Star(x, y, cx + 20, cy - 14, 16, 8); }, kRose, 2));
    }
    return p;
}
Picture FlowerPots() {
    Picture p{"garden_pots", 320, 200, {}};
    const Color petals[] = {kSun, kRose, kLilac};
    for (int i = 0; i < 3; ++i) {
        const float cx = 60 + i * 100;
        // The stem goes first so that the blossom hides its upper end and the pot its lower end.
        p.layers.push_back(
            Solid([=](float x, float y) { return Segment(x, y, cx, 120, cx, 60, 4); }, kLeaf, 1));
        p.layers.push_back(Solid([=](float x, float y) { return Star(x, y, cx, 52, 32, 18); }, petals[i], 3));
        p.layers.push_back(
            Flat([=](float x, float y) { return Circle(x, y, cx, 52, 10); }, Rgb(250, 220, 120)));
        p.layers.push_back(Lit(
            [=](float x, float y) {
                return Polygon(x, y, {{cx - 40, 120}, {cx + 40, 120}, {cx + 30, 194}, {cx - 30, 194}});
            },
            Rgb(206, 110, 70), 120, 194));
    }
    return p;
}
Picture WateringCan() {
    Picture p{"garden_can", 240, 180, {}};
    // Spout and handle precede the body, which covers the places where they join it; the nozzle
    // comes last to close the open end of the spout.
    p.layers.push_back(Solid([](float x, float y) { return Segment(x, y, 160, 110, 226, 44, 8); }, kSky));
    p.layers.push_back(Solid([](float x, float y) { return Ring(x, y, 86, 66, 44, 7); }, Shade(kSky, 0.9f)));
    p.layers.push_back(Lit([](float x, float y) { return Box(x, y, 100, 124, 70, 50, 14); }, kSky, 74, 174));
    p.layers.push_back(
        Solid([](float x, float y) { return Box(x, y, 226, 40, 14, 10, 4); }, Shade(kSky, 0.85f)));
    return p;
}

// Park: a ferris wheel, balloons, an ice cream.
Picture FerrisWheel() {
    Picture p{"park_wheel", 360, 400, {}};
    p.layers.push_back(Solid(
        [](float x, float y) {
            // A smaller triangle is subtracted from a larger one, leaving two legs and a crossbar
            // with a transparent space between them.
            return std::max(Polygon(x, y, {{180, 170}, {100, 392}, {260, 392}}),
                            -Polygon(x, y, {{180, 200}, {124, 380}, {236, 380}}));
        },
        kInk, 0));
    p.layers.push_back(Solid([](float x, float y) { return Ring(x, y, 180, 170, 150, 6); }, kCoral, 2));
    for (int i = 0; i < 8; ++i) {
        const float a = i * kPi / 4;
        const float ex = 180 + 150 * std::cos(a), ey = 170 + 150 * std::sin(a);
        p.layers.push_back(
            Flat([=](float x, float y) { return Segment(x, y, 180, 170, ex, ey, 2.5f); }, kInk));
    }
    const Color cabins[] = {kSun, kMint, kSky, kLilac};
    for (int i = 0; i < 8; ++i) {
        // The extra eighth of a half turn, 22.5 degrees, puts the cabins midway between the
        // spokes.
        const float a = i * kPi / 4 + kPi / 8;
        const float ex = 180 + 150 * std::cos(a), ey = 170 + 150 * std::sin(a);
        // The centre is 16 below the rim point and the half height is 16, so the cabin's top sits
        // exactly on the rim and it hangs straight down wherever it is on the wheel.
        p.layers.push_back(Lit([=](float x, float y) { return Box(x, y, ex, ey + 16, 20, 16, 7); },
                               cabins[i % 4], ey, ey + 32, 2));
    }
    p.layers.push_back(Solid([](float x, float y) { return Circle(x, y, 180, 170, 14); }, kSun));
    return p;
}
Picture Balloons() {
    Picture p{"park_balloons", 240, 400, {}};
    // Each row is a balloon's centre x, centre y and its index into colours, stored as a float and
    // cast back below.
    const float b[][3] = {{70, 90, 0}, {160, 70, 1}, {120, 150, 2}};
    const Color colours[] = {kCoral, kSky, kSun};
    // All the strings are added before any balloon. With a single loop, a later string could run
    // across the front of an earlier balloon.
    for (auto& v : b)
        p.layers.push_back(Flat(
            [v](float x, float y) {
                const float t = std::clamp((y - v[1]) / (390 - v[1]), 0.0f, 1.0f);
                // t goes from 0 at the balloon's centre to 1 at y = 390, pulling x towards 120. At
                // t = 1 the start no longer counts, so the three strings meet at one point.
                const float sx = v[0] + (120 - v[0]) * t + 8 * std::sin(t * 9);
                // The string begins 50 below the centre, while the balloon reaches down 56, so its
                // upper end is hidden.
                return y < v[1] + 50 || y > 390 ? 1e9f : std::fabs(x - sx) - 1.5f;
            },
            kInk));
    for (auto& v : b) {
        const Color c = colours[static_cast<int>(v[2])];
        p.layers.push_back(Lit([v](float x, float y) { return Ellipse(x, y, v[0], v[1], 46, 56); }, c,
                               v[1] - 56, v[1] + 56));
        p.layers.push_back(Flat([v](float x, float y) { return Ellipse(x, y, v[0] - 16, v[1] - 22, 9, 14); },
                                Rgb(255, 255, 255, 0.7f)));
    }
    return p;
}
Picture IceCream() {
    Picture p{"park_icecream", 180, 280, {}};
    p.layers.push_back(Lit(
        [](float x, float y) {
            return Polygon(x, y, {{40, 140}, {140, 140}, {90, 272}});
        },
        Rgb(222, 170, 100), 140, 272));
    // Each scoop overlaps what lies under it: the pink one covers the cone's straight top at 140,
    // and the green one then covers the top of the pink one.
    p.layers.push_back(Lit([](float x, float y) { return Circle(x, y, 90, 116, 54); }, kRose, 62, 170));
    p.layers.push_back(Lit([](float x, float y) { return Circle(x, y, 90, 62, 44); }, kMint, 18, 106));
    p.layers.push_back(Solid([](float x, float y) { return Circle(x, y, 92, 16, 14); }, kRed));
    return p;
}

// Movies: a screen between curtains, a film reel, a clapperboard.
Picture Screen() {
    Picture p{"movies_screen", 520, 360, {}};
    p.layers.push_back(Solid([](float x, float y) { return Box(x, y, 260, 180, 200, 130, 6); }, kNight, 4));
    p.layers.push_back({[](float x, float y) { return Box(x, y, 260, 180, 186, 116, 4); },
                        [](float, float y) { return Mix(Rgb(255, 250, 230), Rgb(220, 230, 255), y / 360); },
                        0, Color::clear()});
    p.layers.push_back(
        Flat([](float x, float y) { return Star(x, y, 260, 176, 50, 22); }, Rgb(255, 210, 90, 0.8f)));
    for (int side : {-1, 1})
        p.layers.push_back(Lit(
            [side](float x, float y) {
                const float sway = 8 * std::sin(y / 26);
                return Box(x - sway, y, 260 + side * 222, 190, 44, 170, 18);
            },
            kRed, 20, 360));
    // The valance covers y 0 to 44 and comes last, hiding the tops of the side curtains at 20.
    p.layers.push_back(Lit([](float x, float y) { return Box(x, y, 260, 22, 258, 22, 10); }, kRed, 0, 44));
    return p;
}
Picture FilmReel() {
    Picture p{"movies_reel", 220, 220, {}};
    p.layers.push_back(
        Lit([](float x, float y) { return Circle(x, y, 110, 110, 100); }, Rgb(90, 90, 110), 10, 210));
    // Six openings 60 degrees apart. Their centres are 56 from the middle and so also 56 from each
    // other, and a radius of 24 leaves 8 pixels of metal between neighbours. They are painted
    // dark, not cut out.
    for (int i = 0; i < 6; ++i) {
        const float a = i * kPi / 3;
        p.layers.push_back(
            Flat([=](float x,
                     float y) { return Circle(x, y, 110 + 56 * std::cos(a), 110 + 56 * std::sin(a), 24); },
                 kNight));
    }
    p.layers.push_back(Solid([](float x, float y) { return Circle(x, y, 110, 110, 16); }, kSun));
    return p;
}
Picture Clapper() {
    Picture p{"movies_clapper", 240, 220, {}};
    p.layers.push_back(
        Lit([](float x, float y) { return Box(x, y, 120, 140, 104, 70, 8); }, kNight, 70, 210));
    p.layers.push_back(Solid([](float x, float y) { return Box(x, y, 120, 50, 104, 20, 4); }, kNight, 3));
    p.layers.push_back(Flat(
        [](float x, float y) {
            // The second term is -1 inside a bar and 1 outside, so the larger value keeps the box
            // only where a bar lies. Bars are 25 wide in each 50, and each row shifts them by 2
            // pixels, which gives the slant.
            return std::max(Box(x, y, 120, 50, 98, 15, 2),
                            std::fmod(x + 2 * y + 400, 50.0f) < 25 ? -1.0f : 1.0f);
        },
        kWhite));
    p.layers.push_back(Flat([](float x, float y) { return Box(x, y, 120, 130, 80, 4); }, kWhite));
    p.layers.push_back(Flat([](float x, float y) { return Box(x, y, 120, 166, 80, 4); }, kWhite));
    return p;
}

/* PANEL PICTURES */

// A rounded card that scenes slice (border 40).
Picture Card(const std::string& name, Color c) {
    // The corners, radius 30 with a margin of 4, end 34 pixels from the sides and so stay within
    // the sliced border of 40. A larger radius would put part of the curve in the stretched
    // middle.
    Picture p{name, 128, 128, {}};
    p.layers.push_back(
        Flat([](float x, float y) { return Box(x, y, 64, 68, 60, 58, 30); }, Rgb(0, 0, 0, 0.18f)));
    p.layers.push_back(Lit([](float x, float y) { return Box(x, y, 64, 62, 60, 58, 30); }, c, 4, 120, 0));
    return p;
}
Picture Lock() {
    Picture p{"lock", 96, 96, {}};
    // Taking the larger of the ring and y - 46 keeps only the part of the ring above 46. The body,
    // added next, begins at 38 and covers the cut ends.
    p.layers.push_back(Solid([](float x, float y) { return std::max(Ring(x, y, 48, 40, 20, 6), y - 46); },
                             Rgb(130, 130, 140), 2));
    p.layers.push_back(Lit([](float x, float y) { return Box(x, y, 48, 62, 30, 24, 6); }, kSun, 38, 86));
    p.layers.push_back(Flat([](float x, float y) { return Circle(x, y, 48, 58, 6); }, kDarkWood));
    p.layers.push_back(Flat([](float x, float y) { return Box(x, y, 48, 68, 3, 9); }, kDarkWood));
    return p;
}
// A disc of `fill` with an outline, carrying a white mark of two strokes (a check, a cross).
struct Stroke {
    // The two ends of a stroke, in pixels of the finished picture. They are not scaled by the
    // disc's size, so a resized picture needs new numbers.
    float ax, ay, bx, by;
};
Picture MarkedDisc(const std::string& name, int size, float radius, Color fill, Stroke a, Stroke b,
                   float width) {
    Picture p{name, size, size, {}};
    const float mid = size / 2.0f;
    p.layers.push_back(Solid([=](float x, float y) { return Circle(x, y, mid, mid, radius); }, fill, 4));
    p.layers.push_back(Flat(
        [=](float x, float y) {
            // The smaller of the two distances joins both strokes into one shape, so there is no
            // seam or double edge where they meet or cross.
            return std::min(Segment(x, y, a.ax, a.ay, a.bx, a.by, width),
                            Segment(x, y, b.ax, b.ay, b.bx, b.by, width));
        },
        kWhite));
    return p;
}
Picture Check() {
    // Both strokes share the point (52, 82), which makes the corner of the tick.
    return MarkedDisc("check", 120, 52, kMint, {34, 62, 52, 82}, {52, 82, 88, 40}, 8);
}
Picture Arrow() {
    Picture p{"arrow_up", 80, 80, {}};
    p.layers.push_back(Solid(
        [](float x, float y) {
            // Head and shaft are joined before painting. The head ends at 42 and the shaft starts
            // at 38, so the overlap of 4 leaves no gap.
            return std::min(Polygon(x, y, {{40, 8}, {72, 42}, {8, 42}}), Box(x, y, 40, 56, 14, 18, 3));
        },
        kWhite, 0));
    return p;
}
Picture Palette() {
    Picture p{"icon_palette", 112, 112, {}};
    // The thumb hole is subtracted from the ellipse, so it is transparent and also gets the
    // outline along its edge.
    p.layers.push_back(Solid(
        [](float x, float y) { return std::max(Ellipse(x, y, 56, 58, 46, 40), -Circle(x, y, 74, 76, 10)); },
        kCream, 4));
    const Color dots[] = {kCoral, kSun, kMint, kSky};
    const float at[][2] = {{36, 46}, {56, 34}, {78, 44}, {40, 72}};
    for (int i = 0; i < 4; ++i)
        p.layers.push_back(
            Flat([i, at](float x, float y) { return Circle(x, y, at[i][0], at[i][1], 9); }, dots[i]));
    return p;
}
Picture Gear() {
    Picture p{"icon_gear", 112, 112, {}};
    p.layers.push_back(Solid(
        [](float x, float y) {
            const float a = std::atan2(y - 56, x - 56);
            // The radius is 46 where the cosine is positive and 38 elsewhere. With 8 waves in a
            // full turn that gives 8 teeth, each as wide as the gap beside it: 22.5 degrees.
            const float r = 38 + 8 * (std::cos(8 * a) > 0 ? 1 : 0);
            return std::max(std::hypot(x - 56, y - 56) - r, -Circle(x, y, 56, 56, 14));
        },
        kWhite, 0));
    return p;
}
Picture Close() {
    return MarkedDisc("icon_close", 96, 42, kCoral, {32, 32, 64, 64}, {64, 32, 32, 64}, 6);
}
Picture Vibration() {
    Picture p{"icon_vibration", 112, 112, {}};
    p.layers.push_back(Solid([](float x, float y) { return Box(x, y, 56, 56, 20, 34, 6); }, kWhite, 0));
    p.layers.push_back(Flat([](float x, float y) { return Box(x, y, 56, 52, 14, 24, 2); }, kSky));
    for (int side : {-1, 1})
        for (int k = 0; k < 2; ++k)
            p.layers.push_back(Flat(
                [=](float x, float y) {
                    // Places the strokes 30 and 40 pixels from the centre on both sides, at x 26
                    // and 16 and at 86 and 96.
                    return Segment(x, y, 56 + side * (30 + k * 10), 40, 56 + side * (30 + k * 10), 72, 3);
                },
                kWhite));
    return p;
}
Picture Speaker() {
    Picture p{"icon_sound", 112, 112, {}};
    p.layers.push_back(Flat(
        [](float x, float y) {
            return std::min(Box(x, y, 34, 56, 12, 14, 2),
                            Polygon(x, y, {{40, 42}, {64, 22}, {64, 90}, {40, 70}}));
        },
        kWhite));
    // Only the part of the ring right of x = 70 is kept, which turns a full circle round the
    // speaker's mouth into a sound wave. The next layer does the same with a wider ring.
    p.layers.push_back(
        Flat([](float x, float y) { return x < 70 ? 1e9f : Ring(x, y, 62, 56, 18, 3.5f); }, kWhite));
    p.layers.push_back(
        Flat([](float x, float y) { return x < 74 ? 1e9f : Ring(x, y, 62, 56, 32, 3.5f); }, kWhite));
    return p;
}
Picture Note() {
    Picture p{"icon_music", 112, 112, {}};
    p.layers.push_back(
        Flat([](float x,
                float y) { return std::min(Ellipse(x, y, 40, 80, 14, 11), Ellipse(x, y, 78, 72, 14, 11)); },
             kWhite));
    p.layers.push_back(
        Flat([](float x, float y) { return std::min(Box(x, y, 52, 52, 3, 30), Box(x, y, 90, 44, 3, 30)); },
             kWhite));
    // The beam runs from x 49 to 93, exactly the outer edges of the two stems at 52 - 3 and 90 +
    // 3. Move the stems and the beam together.
    p.layers.push_back(Flat(
        [](float x, float y) {
            return Polygon(x, y, {{49, 22}, {93, 12}, {93, 26}, {49, 36}});
        },
        kWhite));
    return p;
}
Picture Toggle(const std::string& name, bool on) {
    Picture p{name, 140, 76, {}};
    const Color back = on ? kMint : Rgb(190, 186, 196);
    p.layers.push_back(Lit([](float x, float y) { return Box(x, y, 70, 38, 64, 32, 32); }, back, 6, 70, 0));
    // The knob's centre is also the centre of the track's rounded end: 70 + 32 or 70 - 32. With
    // radii 25 and 32 the knob keeps an even margin of 7 round that end.
    const float cx = on ? 102 : 38;
    p.layers.push_back(Solid([cx](float x, float y) { return Circle(x, y, cx, 38, 25); }, kWhite, 2));
    return p;
}
// Social links: a play triangle, a camera, a note.
Picture SiteIcon(const std::string& name, int kind) {
    // kind must be 0, 1 or 2: it indexes backs without a check and also selects the white sign.
    Picture p{name, 112, 112, {}};
    const Color backs[] = {kRed, kLilac, kInk};
    p.layers.push_back(
        Lit([](float x, float y) { return Box(x, y, 56, 56, 50, 50, 22); }, backs[kind], 6, 106, 0));
    if (kind == 0)
        p.layers.push_back(Flat(
            [](float x, float y) {
                return Polygon(x, y, {{44, 34}, {80, 56}, {44, 78}});
            },
            kWhite));
    if (kind == 1) {
        p.layers.push_back(Flat(
            [](float x, float y) {
                // Outside the larger box the shape is switched off; inside it, the negated inner
                // box is negative only between the two. What is left is a frame 6 pixels wide.
                return Box(x, y, 56, 58, 30, 30, 10) > 0 ? 1e9f : -Box(x, y, 56, 58, 24, 24, 6);
            },
            kWhite));
        p.layers.push_back(Flat([](float x, float y) { return Ring(x, y, 56, 58, 12, 4); }, kWhite));
    }
    if (kind == 2) {
        p.layers.push_back(Flat(
            [](float x, float y) { return std::min(Circle(x, y, 46, 74, 14), Box(x, y, 57, 50, 4, 26)); },
            kWhite));
        p.layers.push_back(Flat([](float x, float y) { return Ellipse(x, y, 70, 30, 14, 8); }, kWhite));
    }
    return p;
}
// Day cells: open (warm), claimed (pale) and locked (grey).
Picture DayCell(const std::string& name, Color c) {
    // The three kinds of cell differ only in name and colour. The shadow is the same box moved
    // down by 6, and the pale strip is laid over the card so that it lightens whatever colour was
    // passed.
    Picture p{name, 140, 170, {}};
    p.layers.push_back(
        Flat([](float x, float y) { return Box(x, y, 70, 90, 64, 76, 20); }, Rgb(0, 0, 0, 0.15f)));
    p.layers.push_back(Lit([](float x, float y) { return Box(x, y, 70, 84, 64, 76, 20); }, c, 8, 160, 0));
    p.layers.push_back(
        Flat([](float x, float y) { return Box(x, y, 70, 30, 56, 18, 12); }, Rgb(255, 255, 255, 0.35f)));
    return p;
}
Picture Gift() {
    Picture p{"gift", 120, 120, {}};
    p.layers.push_back(Lit([](float x, float y) { return Box(x, y, 60, 76, 42, 34, 6); }, kCoral, 42, 110));
    // The lid, y 32 to 56, covers the box's upper edge at 42, and the ribbon is added after both
    // so that it runs across them unbroken.
    p.layers.push_back(
        Lit([](float x, float y) { return Box(x, y, 60, 44, 48, 12, 5); }, Shade(kCoral, 1.08f), 32, 56));
    p.layers.push_back(Flat([](float x, float y) { return Box(x, y, 60, 72, 8, 40); }, kSun));
    for (int side : {-1, 1})
        p.layers.push_back(
            Solid([side](float x, float y) { return Ellipse(x, y, 60 + side * 18, 24, 18, 11); }, kSun, 2));
    return p;
}

// The list is what gets written to the Room folder; a new builder function has no effect until it
// is added here.
std::vector<Picture> RoomPictures() {
    return {Wall(),        Boxes(),     Window(),   Plant(),  Armchair(), Bunting(),    Teddy(),
            Blocks(),      Bookshelf(), Lamp(),     Globe(),  Trellis(),  FlowerPots(), WateringCan(),
            FerrisWheel(), Balloons(),  IceCream(), Screen(), FilmReel(), Clapper()};
}
// Shared builders get their file names here, so this list and the fixed names inside the other
// builders together decide the files in the UI folder.
std::vector<Picture> UiPictures() {
    return {Card("card_room", kCream),
            Card("card_target", Rgb(255, 236, 190)),
            Lock(),
            Check(),
            Arrow(),
            Palette(),
            Gear(),
            Close(),
            Vibration(),
            Speaker(),
            Note(),
            Toggle("toggle_on", true),
            Toggle("toggle_off", false),
            SiteIcon("site_video", 0),
            SiteIcon("site_photo", 1),
            SiteIcon("site_short", 2),
            DayCell("day_open", Rgb(255, 214, 120)),
            DayCell("day_claimed", Rgb(236, 228, 214)),
            DayCell("day_locked", Rgb(200, 196, 206)),
            Gift()};
}

}  // namespace

int main(int argc, char** argv) {
    kit::GeneratorRun run("gen_meta_ui", "RESOURCES_DIR");
    // Bad arguments end the program with code 2 before anything is painted.
    if (!run.ParseArgs(argc, argv)) return 2;
    // The temporary list lives until the loop ends, so p stays valid while Render calls its
    // layers. Each canvas is saved before the next one is painted.
    for (const Picture& p : RoomPictures())
        run.Save(Render(p), fs::path("Meta") / "Room" / (p.name + ".png"));
    for (const Picture& p : UiPictures()) run.Save(Render(p), fs::path("Meta") / "UI" / (p.name + ".png"));
    return run.ExitCode();
}
