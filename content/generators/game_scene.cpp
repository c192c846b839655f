// gen_game_scene: paints the pictures of the game scene: the desk, the notebook, the gallery wall
// and the capture papers, and the pieces of its screens (buttons, cards, bars, plates, icons,
// stars, coins, badges, tags, frames, the guide's finger and the effects' sparks).
//
//   gen_game_scene OUT_DIR    writes under OUT_DIR (the resources folder):
//     Game/World/*.png        desk, notebook pages and cover, pen tray, gallery wall, capture papers
//     Game/UI/*.png           screen pieces
//     Game/UI/sprites.json    per picture: the nine-slice border (left, top, right, bottom pixels)
//
// Shapes are signed distances in pixels, anti-aliased over one pixel; text is set with the
// engine's default font.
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
#include "kit/screen_pieces.h"
#include "kit/shapes.h"
#include "kit/sliced_sheet.h"

namespace {

using namespace kit;
using namespace kit::screen;

/* SCREEN PIECES (the palette and the shared ones are in kit/screen_pieces.h) */

// A round white button base with its lip and shadow.
Canvas RoundBase(Color face, Color lip, int size = 160) {
    Canvas c(size, size);
    // The 12 pixels taken off the radius leave room for the shadow. At size 160 the radius is 68,
    // the lip's centre is at 82 and the face's at 76, so 6 pixels of lip show at the bottom.
    const float cx = size / 2.0f, r = size / 2.0f - 12;
    auto lip_d = [=](float x, float y) { return Circle(x, y, cx, cx + 2, r); };
    auto face_d = [=](float x, float y) { return Circle(x, y, cx, cx - 4, r); };
    Shadow(c, lip_d, 4, 8, 0.25f);
    Fill(c, lip_d, lip);
    // The tint is 0.4 at the top and 1 at the bottom, so the button is never pure white unless its
    // face colour is. A blue channel of 180 in the face gives 225 at the top and 180 at the
    // bottom.
    Fill(c, face_d,
         [=](float, float y) { return Mix(kWhite, face, Smooth(cx - r, cx + r, y) * 0.6f + 0.4f); });
    return c;
}

/* ICONS (112 x 112, ink strokes on transparent) */

constexpr int kIcon = 112;
// Weight of the heavy strokes, used for the gallery icon's border and, with 1 added, for the undo
// arc. Finer outlines pass their own number.
constexpr float kStroke = 5.5f;

// A framed landscape with a sun and two hills. The nearer hill comes last, so it covers the other
// one where they overlap between x 52 and 70.
Canvas IconGallery() {
    Canvas c(kIcon, kIcon);
    Fill(
        c, [](float x, float y) { return Ring(RoundRect(x, y, 56, 56, 38, 32, 8), kStroke); }, kInk);
    Fill(
        c, [](float x, float y) { return Circle(x, y, 72, 42, 8); }, kSun);
    Fill(
        c,
        [](float x, float y) {
            // The larger distance keeps only the part of the hill inside the picture's window, a
            // rectangle slightly smaller than the border.
            return std::max(Triangle(x, y, 24, 80, 48, 50, 70, 80), RoundRect(x, y, 56, 56, 33, 27, 4));
        },
        kMint);
    Fill(
        c,
        [](float x, float y) {
            // Here the clipping is visible: the hill's base runs to x 92, but the window ends at
            // 56 + 33 = 89.
            return std::max(Triangle(x, y, 52, 80, 72, 60, 92, 80), RoundRect(x, y, 56, 56, 33, 27, 4));
        },
        kMintDark);
    return c;
}

// A pen lying at 45 degrees with its tip at the lower left. The parts are laid along one axis from
// a to b, so moving the icon means changing only these four numbers.
Canvas IconPen() {
    Canvas c(kIcon, kIcon);
    const float ax = 28, ay = 84, bx = 82, by = 30;  // tip at a
    Fill(
        c, [=](float x, float y) { return Segment(x, y, ax + 14, ay - 14, bx, by, 11); }, kCoral);
    Fill(
        c, [=](float x, float y) { return Segment(x, y, bx - 6, by + 6, bx + 4, by - 4, 11); }, kCloud);
    // The cone's two base corners, (34, 62) and (50, 78), have their midpoint at (42, 70), which
    // is where the barrel's axis starts. The cone therefore sits straight on the barrel and covers
    // its rounded end.
    Fill(
        c, [=](float x, float y) { return Triangle(x, y, ax, ay, ax + 6, ay - 22, ax + 22, ay - 6); },
        Rgb(240, 214, 170));
    Fill(
        c, [=](float x, float y) { return Circle(x, y, ax + 3, ay - 3, 4); }, kInk);
    // The outline follows one segment from the barrel's start to the far end of the light piece,
    // so no ink line separates the two colours.
    Fill(
        c, [=](float x, float y) { return Ring(Segment(x, y, ax + 14, ay - 14, bx + 4, by - 4, 11), 2.5f); },
        kInk);
    return c;
}

// A picture frame with a star. The ink line follows the same outline as the wide golden band, so
// it has to be painted after it.
Canvas IconFrame() {
    Canvas c(kIcon, kIcon);
    Fill(
        c, [](float x, float y) { return Ring(RoundRect(x, y, 56, 56, 36, 40, 6), 7); }, kSunDark);
    Fill(
        c, [](float x, float y) { return Ring(RoundRect(x, y, 56, 56, 36, 40, 6), 2.5f); }, kInk);
    Fill(
        c, [](float x, float y) { return Ring(RoundRect(x, y, 56, 56, 22, 26, 3), 2.5f); }, kInk);
    Fill(
        c, [](float x, float y) { return Star(x, y, 56, 58, 12); }, kCoral);
    return c;
}

// A house: the roof spans x 16 to 96 over walls from 24 to 88, which gives eaves of 8 pixels on
// each side. The door ends at y 90, level with the walls.
Canvas IconRoom() {
    Canvas c(kIcon, kIcon);
    Fill(
        c, [](float x, float y) { return RoundRect(x, y, 56, 66, 32, 24, 4); }, kSky);
    Fill(
        c, [](float x, float y) { return Triangle(x, y, 16, 48, 56, 16, 96, 48); }, kCoral);
    Fill(
        c, [](float x, float y) { return RoundRect(x, y, 56, 76, 9, 14, 3); }, kWhite);
    Fill(
        c,
        [](float x, float y) {
            // Walls and roof are ringed first and joined afterwards, so the walls' top edge at y
            // 42 stays drawn across the roof. A ring around the joined shape would leave the
            // silhouette alone.
            return Union(Ring(RoundRect(x, y, 56, 66, 32, 24, 4), 2.5f),
                         Ring(Triangle(x, y, 16, 48, 56, 16, 96, 48), 2.5f));
        },
        kInk);
    return c;
}

// A gift box with a lid, a ribbon and a bow of two discs. The lid is 4 pixels wider than the box
// on each side and overlaps its top, from y 42 to 49.
Canvas IconDaily() {
    Canvas c(kIcon, kIcon);
    Fill(
        c, [](float x, float y) { return RoundRect(x, y, 56, 68, 34, 26, 5); }, kCoral);
    Fill(
        c, [](float x, float y) { return RoundRect(x, y, 56, 40, 38, 9, 4); }, Rgb(255, 140, 114));
    Fill(
        c, [](float x, float y) { return RoundRect(x, y, 56, 62, 7, 34, 2); }, kSun);
    Fill(
        c, [](float x, float y) { return Union(Circle(x, y, 44, 24, 9), Circle(x, y, 68, 24, 9)); }, kSun);
    Fill(
        c,
        [](float x, float y) {
            // The outlines are painted after the ribbon, so the edges of the lid and the box cross
            // it.
            return Union(Ring(RoundRect(x, y, 56, 68, 34, 26, 5), 2.5f),
                         Ring(RoundRect(x, y, 56, 40, 38, 9, 4), 2.5f));
        },
        kInk);
    return c;
}

Canvas IconUndo() {
    Canvas c(kIcon, kIcon);
    auto arc = [](float x, float y) {
        // The arrow's shaft is part of a circle around (58, 60). A ring has no ends, so the
        // opening has to be cut by angle.
        const float d = Ring(Circle(x, y, 58, 60, 28), kStroke + 1);
        const float a = std::atan2(y - 60, x - 58);  // -pi..pi, 0 right, y down
        // Angles from -pi to -2.2 run from due left to about 54 degrees above it. Raising the
        // distance to at least 3 pixels there puts those points outside the shape, beyond the
        // reach of the one-pixel anti-aliasing.
        return a < -2.2f ? std::max(d, 3.0f) : d;    // open at the upper left
    };
    Fill(c, arc, kInk);
    // The arrowhead stands at the opening and points to the upper left, which makes the arc read
    // as a turn backwards.
    Fill(
        c, [](float x, float y) { return Triangle(x, y, 12, 30, 40, 24, 30, 52); }, kInk);
    return c;
}

Canvas IconMagic() {
    Canvas c(kIcon, kIcon);
    Fill(
        c, [](float x, float y) { return Segment(x, y, 26, 90, 68, 48, 6); }, kInk);
    // The white tip is half a unit thicker than the wand, so no dark fringe of the wand shows
    // along its sides.
    Fill(
        c, [](float x, float y) { return Segment(x, y, 58, 58, 68, 48, 6.5f); }, kWhite);
    // The star follows the wand because its centre at (74, 38) lies just past the wand's end at
    // (68, 48), and it must cover that end.
    Fill(
        c, [](float x, float y) { return Star(x, y, 74, 38, 24); }, kSun);
    Fill(
        c, [](float x, float y) { return Ring(Star(x, y, 74, 38, 24), 2); }, kSunDark);
    Fill(
        c, [](float x, float y) { return Star(x, y, 30, 30, 9, 0.4f); }, kSky);
    Fill(
        c, [](float x, float y) { return Star(x, y, 92, 80, 8, 0.4f); }, kCoral);
    return c;
}

Canvas IconPlay() {
    Canvas c(kIcon, kIcon);
    // The corners average to x 55.3, close to the icon's centre at 56, so the triangle looks
    // centred although its tip is further from the middle than its base. Adding 4 shrinks it by 4
    // pixels on each side.
    Fill(
        c, [](float x, float y) { return Triangle(x, y, 38, 22, 38, 90, 90, 56) + 4; }, kWhite, 1.5f);
    return c;
}

// The body ends at x 76 and the lens starts at 78, so the gap of 2 pixels keeps them apart
// although both use the one colour given.
Canvas IconVideo(Color col) {
    Canvas c(kIcon, kIcon);
    Fill(
        c, [](float x, float y) { return RoundRect(x, y, 46, 56, 30, 22, 7); }, col);
    Fill(
        c, [](float x, float y) { return Triangle(x, y, 78, 56, 100, 38, 100, 74); }, col);
    return c;
}

/* STARS, COIN, BADGES */

Canvas Coin(int size) {
    Canvas c(size, size);
    const float cx = size / 2.0f, r = size / 2.0f - 3;
    Fill(
        c, [=](float x, float y) { return Circle(x, y, cx, cx + 2, r); }, kSunDark);
    // The face is smaller by 2 pixels and sits 3 higher than the dark disc. At size 96 it spans y
    // 4 to 90 and the disc 5 to 95, so the rim shows at the sides and bottom but not at the top.
    Fill(
        c, [=](float x, float y) { return Circle(x, y, cx, cx - 1, r - 2); },
        [=](float, float y) { return Mix(Rgb(255, 226, 110), kSun, Smooth(0, size, y)); });
    Fill(
        c, [=](float x, float y) { return Ring(Circle(x, y, cx, cx - 1, r * 0.68f), r * 0.06f); },
        Alpha(kSunDark, 0.8f));
    Fill(
        c, [=](float x, float y) { return Star(x, y, cx, cx, r * 0.42f); }, Rgb(245, 170, 30));
    return c;
}

// A red disc with an exclamation mark. The mark's parts are fractions of the radius and scale with
// the size, while the white ring keeps its width in pixels.
Canvas DotBadge(int size) {
    Canvas c(size, size);
    const float cx = size / 2.0f, r = size / 2.0f - 3;
    Fill(
        c, [=](float x, float y) { return Circle(x, y, cx, cx, r); }, Rgb(240, 66, 72));
    Fill(
        c, [=](float x, float y) { return Ring(Circle(x, y, cx, cx, r - 2), 2); }, kWhite);
    Fill(
        c, [=](float x, float y) { return Segment(x, y, cx, cx - r * 0.5f, cx, cx + r * 0.1f, r * 0.14f); },
        kWhite);
    Fill(
        c, [=](float x, float y) { return Circle(x, y, cx, cx + r * 0.45f, r * 0.15f); }, kWhite);
    return c;
}

Canvas AdBadge() {
    Canvas c(96, 60);
    auto d = [](float x, float y) { return RoundRect(x, y, 48, 30, 44, 26, 12); };
    Fill(c, d, Rgb(240, 66, 72));
    // The outline is moved 2 pixels inwards, which keeps it on the red instead of widening the
    // badge.
    Fill(
        c, [&](float x, float y) { return Ring(d(x, y) + 2, 2); }, kWhite);
    Fill(
        c, [](float x, float y) { return RoundRect(x, y, 36, 30, 16, 12, 4); }, kWhite);
    Fill(
        c, [](float x, float y) { return Triangle(x, y, 54, 30, 70, 19, 70, 41); }, kWhite);
    return c;
}

// A ribbon tag with a word on it.
Canvas Tag(const std::string& word, Color fill, Color dark) {
    Canvas c(160, 72);
    // The body is centred at y 34 rather than in the middle of the 72-pixel canvas, to leave room
    // below for the dark edge.
    auto d = [](float x, float y) {
        const float body = RoundRect(x, y, 80, 34, 72, 26, 10);
        return body;
    };
    // Subtracting 4 from y draws the same shape 4 pixels lower: the dark copy spans y 12 to 64 and
    // the body 8 to 60. Painted first, it shows only as the lower edge.
    Fill(
        c, [&](float x, float y) { return d(x, y - 4); }, dark);
    Fill(c, d, fill);
    // The word is centred on the body, not on the canvas. The tag's width is fixed at 144 pixels
    // and nothing here measures the text, so a much longer word would run over the ends.
    Blit(c, TextMask(word, 34, true, 2), 80, 34, kWhite);
    return c;
}

// A pointing hand. The index finger points straight up at x 70, the middle of the 140-pixel
// canvas, with the palm offset to the right.
Canvas Finger() {
    Canvas c(140, 160);
    auto hand = [](float x, float y) {
        const float index = Segment(x, y, 70, 22, 70, 80, 15);
        const float palm = RoundRect(x, y, 80, 108, 40, 34, 22);
        const float thumb = Segment(x, y, 42, 100, 28, 78, 12);
        return Union(Union(index, palm), thumb);
    };
    Shadow(c, hand, 4, 8, 0.3f);
    Fill(c, hand, kInk);
    // The whole hand is painted in ink, then again 5 pixels smaller in white, and what remains is
    // the outline. Finger, palm and thumb are joined into one distance first, so the white flows
    // from one into the next.
    Fill(
        c, [&](float x, float y) { return hand(x, y) + 5; }, kWhite);
    // The cuff comes last and covers the palm's lower edge at y 142.
    Fill(
        c, [](float x, float y) { return RoundRect(x, y, 80, 140, 34, 8, 4); }, kSky);
    return c;
}

// A soft round glow (effects).

/* WORLD PICTURES */

// Warm wooden planks, drawn as a tall desk top.
Canvas Desk(int w, int h) {
    Canvas c(w, h);
    const int planks = 4;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int plank = x * planks / w;
            // Position across the plank, from 0 to just under 1. Both whole-number divisions agree
            // only when the width divides by the number of planks, as 512 / 4 = 128 does;
            // otherwise the seams would drift away from the plank numbers.
            const float px = static_cast<float>(x % (w / planks)) / (w / planks);
            // Each plank reads the noise at its own offset, so the grain breaks off at the seams.
            // It changes five times more slowly along y, which draws it out along the plank.
            const float grain = Noise(x * 0.02f + plank * 7.0f, y * 0.004f + plank * 3.0f);
            // Adding the grain to the sine's phase bends the otherwise straight stripes into wavy
            // rings. The result is brought from -1..1 to 0..1 for mixing.
            const float ring = 0.5f + 0.5f * std::sin((x * 0.08f + grain * 9.0f + plank * 2.0f));
            Color base = Mix(Rgb(226, 180, 132), Rgb(204, 152, 104), 0.35f * ring + 0.35f * grain);
            // On a plank of 128 pixels the dark seam takes up about the last 5.
            base = Mix(base, Rgb(170, 120, 80), Smooth(0.96f, 1.0f, px) * 0.8f);  // seams
            // The product of a rising and a falling step makes a narrow light line that peaks at
            // 0.02 and is gone by 0.05, about 6 pixels in. It lights the edge right after the
            // neighbour's seam.
            base = Mix(base, Rgb(240, 204, 160),
                       Smooth(0.0f, 0.02f, px) * (1 - Smooth(0.02f, 0.05f, px)) * 0.5f);
            c.at(x, y) = base;
        }
    return c;
}

// The notebook's page: white paper with ruled lines or a grid, a margin and spiral holes.
Canvas Page(int w, int h, bool grid, bool dark) {
    Canvas c(w, h);
    // At 720 x 900 the sheet spans x 14 to 706 and y 22 to 890. It lies 6 pixels below the centre,
    // so the binding can rise above its top edge.
    auto sheet = [=](float x, float y) {
        return RoundRect(x, y, w / 2.0f, h / 2.0f + 6, w / 2.0f - 14, h / 2.0f - 16, 22);
    };
    Shadow(c, sheet, 8, 16, 0.35f);
    const Color paper = dark ? Rgb(52, 58, 78) : kPaper;
    const Color line = dark ? Rgb(86, 94, 122) : Rgb(196, 218, 240);
    Fill(c, sheet, [=](float x, float y) {
        Color p = Mix(paper, dark ? Rgb(44, 50, 68) : Rgb(247, 242, 230),
                      Noise(x * 0.5f, y * 0.5f) * 0.35f + Noise(x * 0.02f, y * 0.02f) * 0.25f);
        const float top = 84;
        // The test also guards the remainders below: above the first line y - top is negative,
        // fmod would be negative too, and each such pixel would count as part of a line.
        if (y > top) {
            if (grid) {
                // The level lines are counted from y 84 but the upright ones from the canvas's
                // left edge, so these fall at x 36, 72 and so on.
                const float gx = std::fmod(x, 36.0f), gy = std::fmod(y - top, 36.0f);
                if (gx < 1.6f || gy < 1.6f) p = Mix(p, line, 0.8f);
            } else if (std::fmod(y - top, 46.0f) < 2.0f) {
                // Rulings are 2 pixels thick and 46 apart, the first just below y 84 and the next
                // at 130.
                p = Mix(p, line, 0.9f);
            }
            // The margin belongs to the ruled page only and is mixed after the rulings, so it runs
            // over them.
            if (!grid && x > 70 && x < 73) p = Mix(p, Rgb(246, 150, 150), 0.8f);
        }
        return p;
    });
    // Spiral binding along the top.
    for (int i = 0; i < 12; ++i) {
        // Twelve holes have eleven gaps between them, hence the divisor. At a width of 720 they
        // run from x 58 to 662, about 55 apart.
        const float hx = 58 + i * (w - 116) / 11.0f;
        Fill(
            c, [=](float x, float y) { return Circle(x, y, hx, 44, 8); }, Rgb(60, 64, 80));
        // The wire runs from y 10, above the sheet's edge at 22, down into the hole at 44. It must
        // follow the hole to look threaded through it.
        Fill(
            c, [=](float x, float y) { return Segment(x, y, hx, 10, hx, 44, 5); }, Rgb(170, 176, 192));
        Fill(
            c, [=](float x, float y) { return Ring(Segment(x, y, hx, 10, hx, 44, 5), 1); },
            Rgb(110, 116, 134));
    }
    return c;
}

// The cover that lies over the page until the notebook opens.
Canvas Cover(int w, int h) {
    Canvas c(w, h);
    // These are the numbers of the sheet in Page. They have to change together, or the cover would
    // no longer match the page's outline.
    auto sheet = [=](float x, float y) {
        return RoundRect(x, y, w / 2.0f, h / 2.0f + 6, w / 2.0f - 14, h / 2.0f - 16, 22);
    };
    Fill(c, sheet, [=](float x, float y) {
        const float n = Noise(x * 0.02f, y * 0.02f);
        return Mix(Rgb(92, 170, 226), Rgb(70, 146, 206), n * 0.6f + Smooth(0, h, y) * 0.3f);
    });
    Fill(
        c,
        [=](float x, float y) {
            // The line lies 30 pixels inside the cover's edge on all sides.
            return Ring(RoundRect(x, y, w / 2.0f, h / 2.0f + 6, w / 2.0f - 44, h / 2.0f - 46, 16), 3);
        },
        Alpha(kWhite, 0.6f));
    Fill(
        c, [=](float x, float y) { return RoundRect(x, y, w / 2.0f, h * 0.42f, w * 0.3f, 60, 14); },
        Alpha(kWhite, 0.92f));
    // The title uses the same centre as the label painted before it, so the two must be moved
    // together.
    Blit(c, TextMask("MY SKETCHBOOK", 44, true, 2), w / 2.0f, h * 0.42f, kInk);
    for (auto [sx, sy, r] : {std::tuple{w * 0.24f, h * 0.66f, 40.0f}, std::tuple{w * 0.72f, h * 0.74f, 56.0f},
                             std::tuple{w * 0.5f, h * 0.22f, 30.0f}})
        Fill(
            c, [=](float x, float y) { return Star(x, y, sx, sy, r); }, Alpha(kSun, 0.9f));
    return c;
}

// The wooden tray in which the offered pens lie.
Canvas Tray(int w, int h) {
    Canvas c(w, h);
    // The corner radius equals the half height, which makes the ends full half circles. The height
    // must stay above 20 for the shape to exist.
    auto d = [=](float x, float y) {
        return RoundRect(x, y, w / 2.0f, h / 2.0f, w / 2.0f - 8, h / 2.0f - 10, h / 2.0f - 10);
    };
    Shadow(c, d, 6, 12, 0.3f);
    Fill(c, d, [=](float x, float y) {
        return Mix(Rgb(186, 132, 92), Rgb(150, 100, 68), Noise(x * 0.04f, y * 0.3f) * 0.6f);
    });
    // Adding 12 gives the same shape 12 pixels further in. Painted dark, it becomes the hollow and
    // leaves the lighter wood as a rim.
    Fill(
        c, [=](float x, float y) { return d(x, y) + 12; }, Rgb(122, 82, 56));
    return c;
}

// The gallery's wall: soft striped wallpaper with a picture rail.
Canvas Wall(int w, int h) {
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Stripes are 32 pixels wide and repeat every 64, so a width of 512 holds eight whole
            // pairs.
            const float stripe = std::fmod(static_cast<float>(x), 64.0f) < 32 ? 1.0f : 0.0f;
            Color base = Mix(Rgb(248, 236, 226), Rgb(242, 226, 214), stripe * 0.6f);
            base = Mix(base, Rgb(236, 216, 200), Noise(x * 0.05f, y * 0.05f) * 0.3f);
            const float rail = static_cast<float>(y) / h;
            // At a height of 1024 the rail covers y 123 to 143. It replaces the wallpaper colour
            // instead of tinting it, as does the wooden panel below 0.86, from y 881 down.
            if (rail > 0.12f && rail < 0.14f) base = Rgb(170, 122, 86);
            if (rail > 0.86f) base = Mix(Rgb(190, 140, 100), Rgb(160, 112, 76), Noise(x * 0.02f, y * 0.2f));
            c.at(x, y) = base;
        }
    return c;
}

// The paper the capture sits on in the photo: a faint grain and a soft darkening at the edges.
Canvas CapturePaper(bool dark) {
    Canvas c(407, 512);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const float grain = 0.6f * Noise(x * 0.6f, y * 0.6f) + 0.4f * Noise(x * 0.08f, y * 0.08f);
            // Distance to the nearest side in units of 40 pixels. Subtracting from w - 1 and h - 1
            // gives the outermost pixels on both sides the same value, 0.
            const float ex = std::min(x, c.w - 1 - x) / 40.0f, ey = std::min(y, c.h - 1 - y) / 40.0f;
            // The nearer side decides. Ten pixels from an edge the quotient is 0.25 and edge is
            // 0.75, which the line below halves to a mix of 0.375; from 40 pixels inwards there is
            // no darkening.
            const float edge = 1 - std::clamp(std::min(ex, ey), 0.0f, 1.0f);
            Color base =
                dark ? Mix(Rgb(54, 60, 80), Rgb(48, 54, 72), grain) : Mix(kPaper, Rgb(247, 241, 228), grain);
            c.at(x, y) = Mix(base, dark ? Rgb(40, 44, 60) : Rgb(236, 226, 206), edge * 0.5f);
        }
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    kit::GeneratorRun run("gen_game_scene", "RESOURCES_FOLDER");
    if (!run.ParseArgs(argc, argv)) return 2;
    kit::SlicedSheet sheet(run);
    // Unlike a fixed folder prefix, rel carries the whole path below the output folder, because
    // the pictures go to two folders.
    auto save = [&](const Canvas& c, const std::string& rel, int border = 0) { sheet.Save(c, rel, border); };

    const std::string ui = "Game/UI/", world = "Game/World/";
    save(Button(kCoral, kCoralDark), ui + "button_coral", 56);
    save(Button(kMint, kMintDark), ui + "button_mint", 56);
    save(Button(kSun, kSunDark), ui + "button_sun", 56);
    save(Button(kWhite, kCloud), ui + "button_white", 56);
    save(Button(kSky, kSkyDark), ui + "button_sky", 56);
    save(Card(kWhite), ui + "card", 66);
    save(Card(Rgb(255, 248, 236)), ui + "card_cream", 66);
    // The border is half the pill's height, so each round end is kept whole when the bar is
    // stretched. The plate below follows the same rule with 24 of 48.
    save(Pill(Alpha(kInk, 0.18f), 64, 40), ui + "bar_back", 20);
    save(Pill(kMint, 64, 40), ui + "bar_fill", 20);
    save(Pill(kInk, 64, 48), ui + "plate", 24);
    save(Pill(Alpha(kInk, 0.55f), 64, 64), ui + "shade_pill", 32);
    save(RoundBase(kWhite, kCloud), ui + "round_white");
    save(RoundBase(Rgb(255, 236, 180), kSunDark), ui + "round_sun");
    save(IconGallery(), ui + "icon_gallery");
    save(IconPen(), ui + "icon_pen");
    save(IconFrame(), ui + "icon_frame");
    save(IconRoom(), ui + "icon_room");
    save(IconDaily(), ui + "icon_daily");
    save(IconUndo(), ui + "icon_undo");
    save(IconMagic(), ui + "icon_magic");
    save(IconPlay(), ui + "icon_play");
    save(IconVideo(kWhite), ui + "icon_video");
    save(StarEmpty(180), ui + "star_empty");
    save(StarFull(180), ui + "star_full");
    save(Coin(96), ui + "coin");
    save(DotBadge(52), ui + "badge_dot");
    save(AdBadge(), ui + "badge_ad");
    save(Tag("NEW", kCoral, kCoralDark), ui + "tag_new");
    save(Tag("BEST", kSun, kSunDark), ui + "tag_best");
    save(Finger(), ui + "finger");
    save(Glow(128), ui + "glow");
    save(Sparkle(64), ui + "sparkle");
    save(Canvas(8, 8, kWhite), ui + "white");
    save(PhotoFrame(460, 570, 30, Rgb(196, 140, 92), Rgb(126, 80, 50)), ui + "frame_normal", 36);
    save(PhotoFrame(460, 570, 30, Rgb(255, 206, 90), Rgb(206, 140, 30), 0.38f), ui + "frame_special", 36);

    save(Desk(512, 1024), world + "desk");
    // The three pages and the cover are painted at one size, which their shared sheet outline
    // relies on to line up.
    save(Page(720, 900, false, false), world + "page");
    save(Page(720, 900, true, false), world + "page_grid");
    save(Page(720, 900, false, true), world + "page_dark");
    save(Cover(720, 900), world + "cover");
    save(Tray(640, 110), world + "tray");
    save(Wall(512, 1024), world + "wall");
    save(CapturePaper(false), world + "paper_light");
    save(CapturePaper(true), world + "paper_dark");

    // The world pictures passed through the same sheet with a border of 0, so the file is written
    // only after them as well.
    sheet.Write("Game/UI/sprites.json");
    std::cout << "gen_game_scene: wrote the game scene's pictures under " << run.root().string() << "\n";
    return run.ExitCode();
}
