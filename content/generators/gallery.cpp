// gen_gallery: paints the pictures of the gallery and of the two item popups: the photo's papers,
// default and special frames, lock overlay, padlocks and play badge, stars, the closed diary, its
// shelf and clasp, the page arrows and dots, the chapter ribbon, the special-level photos, the
// glows and sparks, the popups' card, gauge, rays and turntable.
//
//   gen_gallery OUT_DIR    writes under OUT_DIR (the resources folder):
//     Gallery/*.png        the pictures
//     Gallery/sprites.json "border": per picture, the nine-slice border (left, top, right, bottom)
//
// Shapes are signed distances in pixels, anti-aliased over one pixel, in the palette of the game's
// screens.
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

/* PALETTE (beside the screens' own, kit/screen_pieces.h) */

const Color kWood = Rgb(186, 132, 92), kWoodDark = Rgb(122, 82, 56);
const Color kLeather = Rgb(150, 84, 96), kLeatherDark = Rgb(104, 52, 66);

/* PHOTO */

// The paper behind a cleared picture: light, or the dark of a black notebook.
Canvas PhotoPaper(int w, int h, bool dark) {
    // The noise and the fade towards the bottom both push the colour from a to b, the fade by at
    // most 0.3 at the lower edge.
    Canvas c(w, h);
    const Color a = dark ? Rgb(52, 58, 78) : kPaper, b = dark ? Rgb(40, 45, 64) : Rgb(240, 234, 220);
    Fill(
        c, [=](float x, float y) { return RoundRect(x, y, w / 2.0f, h / 2.0f, w / 2.0f, h / 2.0f, 6); },
        [=](float x, float y) {
            return Mix(a, b, Noise(x * 0.05f, y * 0.05f) * 0.5f + Smooth(0, h, y) * 0.3f);
        });
    return c;
}

// The frosted veil over a locked photo (nine-sliced).
Canvas Veil(int size) {
    Canvas c(size, size);
    const float cx = size / 2.0f;
    // The half extent stops one pixel short of the picture's edge, which leaves room for the
    // anti-aliased rim. At size 96 a rounded corner ends 1 + 18 = 19 pixels in, inside the
    // 24-pixel border that main gives this picture, so slicing does not stretch the corners.
    Fill(
        c, [=](float x, float y) { return RoundRect(x, y, cx, cx, cx - 1, cx - 1, 18); },
        [=](float x, float y) {
            const float n = Noise(x * 0.08f, y * 0.08f);
            return Alpha(Mix(Rgb(236, 240, 250), Rgb(206, 214, 234), n), 0.9f);
        });
    return c;
}

// A padlock; open lifts the shackle out of the body on its left side.
Canvas Padlock(int size, bool open, Color body, Color dark) {
    Canvas c(size, size);
    // The lock's measures are written for a 128-pixel picture and scaled by s, so at size 128 they
    // are plain pixels.
    const float s = size / 128.0f, cx = size / 2.0f;
    // y grows downwards, so the smaller topY of the open lock raises the arc by 16 units, from 50
    // to 34.
    const float bodyY = 84 * s, topY = (open ? 34 : 50) * s, r = 24 * s, t = 7 * s;
    // Closed, the left leg runs down to the body's centre. Open, its centre line ends at 34 + 12 =
    // 46, above the body's top edge at 84 - 32 = 52, while the right leg still reaches into the
    // body.
    const float leftEnd = open ? topY + 12 * s : bodyY;
    auto shackle = [=](float x, float y) {
        // Taking the larger distance intersects two shapes: y - topY is negative only above the
        // arc's centre, so just the upper half of the ring remains. The legs start at the ends of
        // that half, at cx - r and cx + r, and the smallest distance below joins the three parts.
        const float arc = std::max(Ring(Circle(x, y, cx, topY, r), t), y - topY);
        return std::min({arc, Segment(x, y, cx - r, topY, cx - r, leftEnd, t),
                         Segment(x, y, cx + r, topY, cx + r, bodyY, t)});
    };
    Shadow(c, shackle, 2, 4, 0.2f);
    Fill(c, shackle, Rgb(186, 192, 210));
    Fill(
        c, [&](float x, float y) { return Ring(shackle(x, y), 1.2f * s); }, Rgb(120, 126, 146));
    // The body has to follow the shackle, because it hides the lower ends of the legs.
    auto lock = [=](float x, float y) { return RoundRect(x, y, cx, bodyY, 42 * s, 32 * s, 12 * s); };
    Shadow(c, lock, 4 * s, 8 * s, 0.28f);
    Fill(c, lock, [=](float, float y) {
        return Mix(Mix(body, kWhite, 0.25f), body, Smooth(bodyY - 32 * s, bodyY + 32 * s, y));
    });
    Fill(
        c, [&](float x, float y) { return Ring(lock(x, y), 2 * s); }, dark);
    // The keyhole is a round hole and a slot that starts 2 units below the hole's centre, so the
    // two merge into one shape.
    Fill(
        c, [=](float x, float y) { return Circle(x, y, cx, bodyY - 6 * s, 8 * s); }, dark);
    Fill(
        c, [=](float x, float y) { return Segment(x, y, cx, bodyY - 4 * s, cx, bodyY + 14 * s, 4 * s); },
        dark);
    return c;
}

// The playable photo's badge: a round button with a play triangle.
Canvas PlayBadge(int size) {
    Canvas c(size, size);
    const float cx = size / 2.0f, r = size / 2.0f - 10;
    // Lip and face have the same radius but lie 6 pixels apart, so the face painted over the lip
    // leaves a crescent at the bottom that reads as thickness. At size 128 the radius is 54 and
    // the lip ends at 68 + 54 = 122, which leaves 6 pixels for the shadow.
    auto lip = [=](float x, float y) { return Circle(x, y, cx, cx + 4, r); };
    auto face = [=](float x, float y) { return Circle(x, y, cx, cx - 2, r); };
    Shadow(c, lip, 4, 8, 0.3f);
    Fill(c, lip, kCoralDark);
    Fill(c, face,
         [=](float, float y) { return Mix(Mix(kCoral, kWhite, 0.3f), kCoral, Smooth(cx - r, cx + r, y)); });
    Fill(
        c,
        [=](float x, float y) {
            // The base stands 0.3 r left of the centre and the tip 0.5 r right of it, which keeps
            // the triangle's centre of mass near the middle of the button. Adding 3 to the signed
            // distance then moves its edges 3 pixels inwards.
            return Triangle(x, y, cx - r * 0.3f, cx - r * 0.45f, cx - r * 0.3f, cx + r * 0.41f, cx + r * 0.5f,
                            cx - 2) +
                   3;
        },
        kWhite, 1.5f);
    return c;
}

/* DIARY */

// The closed diary: a leather cover with stitching, a paper label and corner guards.
Canvas Diary(int w, int h) {
    Canvas c(w, h);
    const float cx = w / 2.0f, cy = h / 2.0f;
    // The page block is smaller than the cover but shifted right and down, so it peeks out on
    // those two sides only. At 640 x 780 it ends at x 624 and y 764, the cover at 620 and 760,
    // which leaves a strip of 4 pixels.
    auto pages = [=](float x, float y) { return RoundRect(x, y, cx + 10, cy + 8, cx - 26, cy - 24, 18); };
    auto cover = [=](float x, float y) { return RoundRect(x, y, cx, cy, cx - 20, cy - 20, 24); };
    Shadow(c, cover, 10, 22, 0.35f);
    Fill(c, pages, [=](float, float y) { return Mix(kPaper, Rgb(226, 216, 196), Smooth(0, h, y)); });
    // Each ring lies 3 pixels further inside the block than the one before, like the edges of
    // stacked sheets. They are painted before the cover, which hides them except where the block
    // sticks out.
    for (int i = 1; i < 6; ++i)
        Fill(
            c,
            [=](float x, float y) {
                return Ring(RoundRect(x, y, cx + 10, cy + 8, cx - 26 - i * 0.1f, cy - 24, 18) + i * 3.0f,
                            0.6f);
            },
            Alpha(Rgb(190, 176, 150), 0.6f));
    // Two noises are added: a broad one for blotches in the leather and a weaker one, at a higher
    // frequency, for its grain. The last term darkens the cover towards the bottom.
    Fill(c, cover, [=](float x, float y) {
        const float n = Noise(x * 0.03f, y * 0.03f) * 0.6f + Noise(x * 0.2f, y * 0.2f) * 0.15f;
        return Mix(kLeather, kLeatherDark, n + Smooth(0, h, y) * 0.25f);
    });
    // A darker band from x 30 to 54 marks the spine, so the left side is the bound one and the
    // right side shows the pages.
    Fill(
        c, [=](float x, float y) { return RoundRect(x, y, 42, cy, 12, cy - 24, 6); },
        Alpha(kLeatherDark, 0.8f));
    Fill(
        c, [=](float x, float y) { return Ring(RoundRect(x, y, cx, cy, cx - 44, cy - 44, 14), 2.5f); },
        [=](float x, float y) {
            // The ring is cut into stitches by x + y: 13 pixels of thread, then a gap of 9. On an
            // upright or level edge only one coordinate changes, so the same test gives equal
            // stitches on both.
            const float t = std::fmod(x + y, 22.0f);
            return Alpha(Rgb(238, 206, 160), t < 13 ? 0.9f : 0.0f);
        });
    // The label on the cover.
    Fill(
        c, [=](float x, float y) { return RoundRect(x, y, cx + 8, cy * 0.62f, cx * 0.48f, cy * 0.16f, 10); },
        [=](float x, float y) { return Mix(kPaper, Rgb(236, 226, 204), Noise(x * 0.1f, y * 0.1f)); });
    // The two faint lines stand in for writing, 22 pixels apart. At 640 x 780 they lie at about y
    // 218 and 240, within the label, which spans about 179 to 304.
    for (int line = 0; line < 2; ++line)
        Fill(
            c,
            [=](float x, float y) {
                return Segment(x, y, cx - cx * 0.3f, cy * 0.56f + line * 22, cx + cx * 0.45f,
                               cy * 0.56f + line * 22, 2.5f);
            },
            Alpha(kInk, 0.25f));
    Fill(
        c, [=](float x, float y) { return Star(x, y, cx + 8, cy * 1.15f, cx * 0.26f); }, Alpha(kSun, 0.95f));
    Fill(
        c, [=](float x, float y) { return Ring(Star(x, y, cx + 8, cy * 1.15f, cx * 0.26f), 2); },
        Alpha(kSunDark, 0.8f));
    // Gold guards on the two outer corners.
    for (auto [gx, gy] : {std::pair{w - 20.0f, 20.0f}, std::pair{w - 20.0f, h - 20.0f}})
        Fill(
            c, [=](float x, float y) { return std::max(cover(x, y), Circle(x, y, gx, gy, 52)); },
            [=](float x, float y) {
                // The distance above is the larger of the cover's and the circle's, so a guard is
                // painted only where both overlap and follows the cover's rounded corner. The
                // circle is centred on the corner point of the cover's outline, and its gradient
                // runs over the full 104 pixels of its height.
                return Mix(Rgb(244, 206, 112), Rgb(206, 150, 60), Smooth(gy - 52, gy + 52, y));
            });
    return c;
}

// The strap and clasp across the diary's edge.
Canvas Clasp(int w, int h) {
    Canvas c(w, h);
    auto strap = [=](float x, float y) {
        return RoundRect(x, y, w / 2.0f, h / 2.0f, w / 2.0f - 4, h * 0.22f, 8);
    };
    Shadow(c, strap, 3, 6, 0.3f);
    Fill(c, strap,
         [=](float x, float y) { return Mix(kLeatherDark, Rgb(80, 38, 50), Noise(x * 0.1f, y * 0.2f)); });
    Fill(
        c, [=](float x, float y) { return Ring(strap(x, y) + 6, 1.5f); }, Alpha(Rgb(238, 206, 160), 0.8f));
    return c;
}

// A wooden shelf under the diary.
Canvas Shelf(int w, int h) {
    Canvas c(w, h);
    // The board's upper face and its front edge overlap. At a height of 140 the top spans 21 to 77
    // and the front about 64 to 109, so the top must be painted last to give a clean edge between
    // them.
    auto top = [=](float x, float y) {
        return RoundRect(x, y, w / 2.0f, h * 0.35f, w / 2.0f - 6, h * 0.2f, 8);
    };
    auto front = [=](float x, float y) {
        return RoundRect(x, y, w / 2.0f, h * 0.62f, w / 2.0f - 6, h * 0.16f, 6);
    };
    Shadow(c, front, 8, 16, 0.35f);
    // The noise changes slowly along x and quickly along y, which stretches it into wood grain
    // running along the board.
    Fill(c, front,
         [=](float x, float y) { return Mix(kWoodDark, Rgb(96, 62, 42), Noise(x * 0.02f, y * 0.5f)); });
    Fill(c, top,
         [=](float x, float y) { return Mix(kWood, Rgb(160, 110, 76), Noise(x * 0.015f, y * 0.4f)); });
    return c;
}

/* NAVIGATION */

Canvas Arrow(int size, bool right) {
    Canvas c(size, size);
    const float cx = size / 2.0f, r = size / 2.0f - 10;
    auto lip = [=](float x, float y) { return Circle(x, y, cx, cx + 4, r); };
    auto face = [=](float x, float y) { return Circle(x, y, cx, cx - 2, r); };
    Shadow(c, lip, 4, 8, 0.25f);
    Fill(c, lip, Rgb(200, 206, 222));
    Fill(c, face, [=](float, float y) { return Mix(kWhite, kCloud, Smooth(cx - r, cx + r, y)); });
    // The sign mirrors the chevron about the centre line. At size 144 the radius is 62, so the tip
    // lies at about x 87 for the right arrow and 57 for the left.
    const float d = right ? 1.0f : -1.0f;
    Fill(
        c,
        [=](float x, float y) {
            // Two strokes meet at the tip, which sits at the height of the face's centre, 2 pixels
            // above the picture's middle.
            return std::min(
                Segment(x, y, cx - d * r * 0.18f, cx - r * 0.42f, cx + d * r * 0.24f, cx - 2, r * 0.11f),
                Segment(x, y, cx + d * r * 0.24f, cx - 2, cx - d * r * 0.18f, cx + r * 0.38f, r * 0.11f));
        },
        kInk);
    return c;
}

// The two states of a page dot differ only in the colours passed in, so their pictures match in
// size and outline. The ring is centred one pixel inside the disc's edge and covers the seam.
Canvas Dot(int size, Color fill, Color ring) {
    Canvas c(size, size);
    const float cx = size / 2.0f;
    Fill(
        c, [=](float x, float y) { return Circle(x, y, cx, cx, cx - 3); }, fill);
    Fill(
        c, [=](float x, float y) { return Ring(Circle(x, y, cx, cx, cx - 4), 1.5f); }, ring);
    return c;
}

// The chapter ribbon behind "#N" (nine-sliced across its middle).
Canvas Ribbon(int w, int h) {
    Canvas c(w, h);
    const float mid = h / 2.0f;
    // The tails hang 14 pixels lower than the band. At a height of 150 they end at y 119 and the
    // band at 113, so 6 pixels show beneath it, besides the ends that stick out at the sides.
    auto tails = [=](float x, float y) {
        return std::min(RoundRect(x, y, 40, mid + 14, 40, 30, 4),
                        RoundRect(x, y, w - 40.0f, mid + 14, 40, 30, 4));
    };
    Shadow(c, tails, 4, 8, 0.2f);
    Fill(c, tails, kCoralDark);
    auto band = [=](float x, float y) { return RoundRect(x, y, w / 2.0f, mid, w / 2.0f - 34, 38, 10); };
    Shadow(c, band, 4, 10, 0.25f);
    Fill(c, band, [=](float, float y) {
        return Mix(Mix(kCoral, kWhite, 0.25f), kCoral, Smooth(mid - 38, mid + 38, y));
    });
    // The dashes depend on x alone, 8 pixels on and 6 off, so they break up the long edges but not
    // the upright ones.
    Fill(
        c, [=](float x, float y) { return Ring(RoundRect(x, y, w / 2.0f, mid, w / 2.0f - 44, 28, 6), 1.5f); },
        [=](float x, float y) { return Alpha(kWhite, std::fmod(x, 14.0f) < 8 ? 0.7f : 0.0f); });
    return c;
}

// The special-level photos beside the pages: a small framed star picture.
Canvas SpecialPhoto(int w, int h) {
    Canvas c(w, h);
    auto outer = [=](float x, float y) {
        return RoundRect(x, y, w / 2.0f, h / 2.0f, w / 2.0f - 8, h / 2.0f - 8, 10);
    };
    Shadow(c, outer, 5, 10, 0.3f);
    Fill(c, outer,
         [=](float x, float y) { return Mix(kSun, kSunDark, 0.3f + 0.4f * Noise(x * 0.05f, y * 0.4f)); });
    // The inner rectangle is inset 18 pixels more than the outer one, and that difference is the
    // width of the golden frame.
    auto inner = [=](float x, float y) {
        return RoundRect(x, y, w / 2.0f, h / 2.0f, w / 2.0f - 26, h / 2.0f - 26, 6);
    };
    Fill(c, inner, [=](float, float y) { return Mix(Rgb(70, 60, 120), Rgb(120, 80, 160), Smooth(0, h, y)); });
    for (auto [sx, sy, r] :
         {std::tuple{w * 0.5f, h * 0.48f, w * 0.22f}, std::tuple{w * 0.3f, h * 0.28f, w * 0.06f},
          std::tuple{w * 0.72f, h * 0.7f, w * 0.07f}})
        Fill(
            c, [=](float x, float y) { return Star(x, y, sx, sy, r); }, kSun);
    return c;
}

/* EFFECTS */

// Soft rays from the centre, fading outwards (white; tinted where used).
Canvas Rays(int size, int count) {
    Canvas c(size, size);
    const float cx = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Half a pixel is added to measure from the pixel's centre. The radius below is 1 at
            // the middle of each side and about 1.41 in the corners.
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cx;
            const float r = std::hypot(dx, dy) / cx;
            // The angle is counted in ray spacings, so each whole number is the axis of a ray.
            // With 14 rays it runs from -7 to 7. The count must be whole, or the pattern would not
            // meet where the angle jumps from pi to -pi.
            const float a = std::atan2(dy, dx) * count / (2 * kPi);
            // The distance to the nearest axis goes from 0 to 0.5. A ray is brightest at 0 and
            // gone at 0.25, so rays and gaps are equally wide.
            const float ray = Smooth(0.25f, 0.0f, std::fabs(a - std::round(a)));
            // The clamp matters in the corners, where 1 - r is negative and a fractional power
            // would give NaN. The second factor fades the centre out, where the rays would crowd
            // into a blot.
            const float fade = std::pow(std::clamp(1 - r, 0.0f, 1.0f), 1.2f) * Smooth(0.0f, 0.15f, r);
            c.at(x, y) = Color(1, 1, 1, ray * fade);
        }
    return c;
}

/* POPUPS */

// A video camera (the claim button's rewarded ad).
Canvas Video(int size) {
    Canvas c(size, size);
    const float s = size / 112.0f;
    Fill(
        c, [=](float x, float y) { return RoundRect(x, y, 46 * s, 56 * s, 30 * s, 22 * s, 7 * s); }, kWhite);
    // The lens starts at x 78 and the body ends at 46 + 30 = 76, so a gap of 2 units keeps the two
    // white shapes apart.
    Fill(
        c, [=](float x, float y) { return Triangle(x, y, 78 * s, 56 * s, 100 * s, 38 * s, 100 * s, 74 * s); },
        kWhite);
    return c;
}

// The gauge's fill: a striped sunny bar (filled horizontally, so not sliced).
Canvas GaugeFill(int w, int h) {
    Canvas c(w, h);
    auto d = [=](float x, float y) {
        return RoundRect(x, y, w / 2.0f, h / 2.0f, w / 2.0f - 1, h / 2.0f - 1, h / 2.0f - 1);
    };
    Fill(c, d, [=](float x, float y) {
        // x + y is constant along a diagonal, so the stripes slant at 45 degrees, each 18 pixels
        // wide.
        const bool stripe = std::fmod(x + y, 36.0f) < 18;
        // The gradient's end lies below the bar, at 1.1 h, so even the bottom edge keeps some of
        // the stripes' contrast.
        return Mix(stripe ? kSun : Rgb(255, 216, 100), kSunDark, Smooth(h * 0.2f, h * 1.1f, y));
    });
    Fill(
        c,
        [=](float x, float y) {
            return RoundRect(x, y, w / 2.0f, h * 0.3f, w / 2.0f - h * 0.4f, h * 0.08f, h * 0.08f);
        },
        Alpha(kWhite, 0.55f), 1.5f);
    return c;
}

// The turntable under the presented pen: a disc seen from the side.
Canvas Turntable(int w, int h) {
    Canvas c(w, h);
    const float cx = w / 2.0f, rx = w / 2.0f - 8, ry = h * 0.28f;
    // This is not the true distance to an ellipse but a scaled one. Its sign is right everywhere
    // and it is exact along the shorter axis, but along the longer axis it grows too slowly, so
    // edges and rings come out wider at the left and right ends.
    auto ellipse = [=](float x, float y, float cy, float sx, float sy) {
        const float dx = (x - cx) / sx, dy = (y - cy) / sy;
        return (std::hypot(dx, dy) - 1) * std::min(sx, sy);
    };
    Shadow(
        c, [&](float x, float y) { return ellipse(x, y, h * 0.62f, rx, ry); }, 6, 16, 0.3f);
    Fill(
        c, [&](float x, float y) { return ellipse(x, y, h * 0.6f, rx, ry); }, kSkyDark);
    // The same ellipse is painted higher than the dark one, by 0.15 h or 30 pixels at a height of
    // 200. What stays visible of the dark one becomes the side of the disc.
    Fill(
        c, [&](float x, float y) { return ellipse(x, y, h * 0.45f, rx, ry); },
        [=](float x, float) { return Mix(Mix(kSky, kWhite, 0.45f), kSky, std::fabs(x - cx) / rx); });
    // With radii of 0.7 the groove is about 174 by 39 pixels, so by the scaled distance it is some
    // 4.4 times as thick at its ends as at its front, much like a circle seen at a slant.
    Fill(
        c, [&](float x, float y) { return Ring(ellipse(x, y, h * 0.45f, rx * 0.7f, ry * 0.7f), 2); },
        Alpha(kWhite, 0.6f));
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    kit::GeneratorRun run("gen_gallery", "OUT_DIR");
    // Arguments are checked before the sheet is made or a picture is painted, so a wrong call ends
    // with code 2 at this point.
    if (!run.ParseArgs(argc, argv)) return 2;
    kit::SlicedSheet sheet(run);
    // A border of 0 is the default for pictures that are not sliced; otherwise one number serves
    // all four sides.
    auto save = [&](const Canvas& c, const std::string& name, int border = 0) {
        sheet.Save(c, "Gallery/" + name, border);
    };

    save(PhotoPaper(200, 252, false), "paper_light");
    save(PhotoPaper(200, 252, true), "paper_dark");
    save(PhotoFrame(460, 570, 30, Rgb(240, 236, 228), Rgb(190, 182, 170)), "frame_default", 30);
    save(PhotoFrame(460, 570, 34, kSun, kSunDark, 0.42f), "frame_special", 34);
    save(Veil(96), "veil", 24);
    save(Padlock(128, false, kSun, kSunDark), "padlock");
    save(Padlock(128, true, kSun, kSunDark), "padlock_open");
    save(Padlock(128, false, Rgb(176, 184, 204), Rgb(120, 128, 150)), "padlock_frozen");
    save(PlayBadge(128), "play");
    save(StarEmpty(96), "star_empty");
    save(StarFull(96), "star_full");
    save(Diary(640, 780), "diary");
    save(Clasp(180, 120), "clasp");
    save(Shelf(900, 140), "shelf");
    save(Arrow(144, false), "arrow_left");
    save(Arrow(144, true), "arrow_right");
    save(Dot(40, Rgb(214, 218, 230), Rgb(170, 176, 196)), "dot");
    save(Dot(40, kCoral, kCoralDark), "dot_current");
    save(Ribbon(520, 150), "ribbon");
    save(SpecialPhoto(220, 272), "special_photo");
    save(Glow(256), "glow");
    save(Rays(512, 14), "rays");
    save(Sparkle(64), "sparkle");
    save(Card(kWhite), "card", 64);
    save(Button(kMint, kMintDark), "button_mint", 52);
    save(Button(kCoral, kCoralDark), "button_coral", 52);
    save(Button(kCloud, Rgb(176, 182, 200)), "button_grey", 52);
    // The border of 31 is just under half the height of 64, so the round ends stay whole while the
    // middle stretches.
    save(Pill(Rgb(226, 229, 238), 160, 64, Rgb(196, 201, 216)), "gauge_back", 31);
    save(GaugeFill(640, 64), "gauge_fill");
    save(Turntable(512, 200), "turntable");
    save(Video(112), "video");

    // This comes last because the sheet receives the borders one by one through the saves above.
    sheet.Write("Gallery/sprites.json");
    return run.ExitCode();
}
