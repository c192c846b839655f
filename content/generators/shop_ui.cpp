// gen_shop_ui: paints the pictures of the pen and frame shop scene: its backdrop and panels, the
// tab looks, the cell backgrounds, the highlight and sparkle of ad items, the price pills with
// their coin and ad icons, the buttons, the turntable and the sample photo of the frame preview.
//
//   gen_shop_ui OUT_DIR    writes OUT_DIR/Shop/*.png (OUT_DIR is the resources folder)
//
// Shapes that the scene tints (cells, pills, tabs, rings, glows) are white; the backdrop, icons,
// buttons, turntable and photo carry their own colours, in the paper-and-ink look of the level
// pictures. Shapes are painted per pixel with 4 x 4 supersampling.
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

const Color kInk = Rgb(41, 46, 66);
const Color kPaper = Rgb(250, 245, 235);
const Color kGold = Rgb(252, 196, 54);

/* BACKDROP AND PANELS */

// Warm paper from top to bottom with a faint grain and scattered dots.
Canvas Backdrop() {
    const int w = 360, h = 640;
    return Paint(w, h, [=](float x, float y) {
        const float t = y / h;
        Color c = Color::Lerp(Rgb(252, 248, 240), Rgb(242, 232, 216), t);
        const float grain = (Hash(static_cast<int>(x * 2), static_cast<int>(y * 2)) - 0.5f) * 0.018f;
        c = Color(c.r + grain, c.g + grain, c.b + grain, 1);
        // A loose grid of soft dots, every other row shifted.
        const float cell = 30;
        const float row = std::floor(y / cell);
        const float cx = std::fmod(x + (static_cast<int>(row) % 2) * cell / 2, cell) - cell / 2;
        const float cy = std::fmod(y, cell) - cell / 2;
        const float dot = Fill(std::hypot(cx, cy) - 1.6f, 1.2f);
        return Color::Lerp(c, Rgb(222, 206, 184), dot * 0.55f);
    });
}

// A white rounded panel with a soft shadow beneath it; sliced with a border of 48.
Canvas Panel() {
    const int s = 160;
    return Paint(s, s, [=](float x, float y) {
        const float d = RoundRect(x - s / 2.0f, y - s / 2.0f - 2, s / 2.0f - 8, s / 2.0f - 10, 36);
        const float shadow = RoundRect(x - s / 2.0f, y - s / 2.0f + 3, s / 2.0f - 6, s / 2.0f - 8, 38);
        Color c = Alpha(Rgb(120, 90, 60), 0.22f * std::clamp(1 - shadow / 6, 0.0f, 1.0f));
        return Over(c, Alpha(Color::white(), Fill(d)));
    });
}

// A cell: a rounded square, white above and a little darker below so a tint keeps some depth.
Canvas Cell() {
    const int s = 160;
    return Paint(s, s, [=](float x, float y) {
        const float d = RoundRect(x - s / 2.0f, y - s / 2.0f, s / 2.0f - 3, s / 2.0f - 3, 30);
        const float v = 1 - 0.16f * std::clamp((y - 30) / (s - 40), 0.0f, 1.0f);
        return Alpha(Color(v, v, v, 1), Fill(d));
    });
}

// The ring of an equipped cell: a thick rounded outline; sliced with a border of 44.
Canvas Ring() {
    const int s = 160;
    return Paint(s, s, [=](float x, float y) {
        const float d = RoundRect(x - s / 2.0f, y - s / 2.0f, s / 2.0f - 2, s / 2.0f - 2, 32);
        return Alpha(Color::white(), Fill(d) * Fill(-d - 9));
    });
}

// A round badge with a check mark, for the equipped cell's corner.
Canvas Check() {
    const int s = 64;
    return Paint(s, s, [=](float x, float y) {
        const float r = std::hypot(x - s / 2.0f, y - s / 2.0f);
        Color c = Alpha(Rgb(240, 108, 84), Fill(r - 29));
        c = Over(Alpha(Color::white(), Fill(r - 31)), c);
        const float tick = std::min(Segment(x, y, 18, 33, 28, 43), Segment(x, y, 28, 43, 46, 23)) - 4;
        return Over(c, Alpha(Color::white(), Fill(tick)));
    });
}

// A soft round glow, brightest at the centre.
Canvas Glow() {
    const int s = 256;
    return Paint(s, s, [=](float x, float y) {
        const float r = std::hypot(x - s / 2.0f, y - s / 2.0f) / (s / 2.0f);
        const float a = std::pow(std::clamp(1 - r, 0.0f, 1.0f), 1.6f);
        return Alpha(Color::white(), a);
    });
}

// Four-pointed sparkles of several sizes scattered round the middle.
Canvas Sparkles() {
    const int s = 256;
    struct Star {
        float x, y, size;
    };
    const Star stars[] = {{60, 62, 26},  {198, 48, 18}, {214, 178, 28},
                          {44, 196, 16}, {128, 26, 12}, {230, 110, 10}};
    return Paint(s, s, [&](float x, float y) {
        float a = 0;
        for (const Star& st : stars) {
            const float dx = std::fabs(x - st.x) / st.size, dy = std::fabs(y - st.y) / st.size;
            const float star = std::sqrt(dx) + std::sqrt(dy);
            a = std::max(a, std::clamp((1 - star) * 3, 0.0f, 1.0f));
            a = std::max(a, 0.5f * Fill(std::hypot(x - st.x, y - st.y) - st.size * 0.18f));
        }
        return Alpha(Color::white(), a);
    });
}

// A pill for the price; sliced with a border of 28.
Canvas Pill() {
    const int w = 128, h = 56;
    return Paint(w, h, [=](float x, float y) {
        return Alpha(Color::white(),
                     Fill(RoundRect(x - w / 2.0f, y - h / 2.0f, w / 2.0f - 1, h / 2.0f - 1, 27)));
    });
}

// A tab: rounded top corners, flat bottom; sliced with a border of 40.
Canvas Tab() {
    const int w = 240, h = 112;
    return Paint(w, h, [=](float x, float y) {
        const float d = RoundRect(x - w / 2.0f, y - h / 2.0f - 20, w / 2.0f - 2, h / 2.0f + 18, 34);
        return Alpha(Color::white(), Fill(d) * Fill(y - (h - 0.5f)));
    });
}

/* ICONS AND BUTTONS */

// A gold coin with a rim and a raised star.
Canvas Coin() {
    const int s = 96;
    return Paint(s, s, [=](float x, float y) {
        const float dx = x - s / 2.0f, dy = y - s / 2.0f;
        const float r = std::hypot(dx, dy);
        Color c = Alpha(Rgb(214, 140, 24), Fill(r - 45));
        c = Over(c, Alpha(Color::Lerp(Rgb(255, 226, 110), kGold, (dy + 40) / 80), Fill(r - 39)));
        // A five-pointed star.
        const float a = std::atan2(dy, dx) + kPi / 2;
        const float k = std::fmod(a + 4 * kPi, 2 * kPi / 5) / (2 * kPi / 5);
        const float edge = 20 * (0.55f + 0.45f * std::fabs(k - 0.5f) * 2);
        c = Over(c, Alpha(Rgb(232, 158, 30), Fill(r - edge)));
        const float shine = std::clamp(1 - std::hypot(dx + 14, dy + 16) / 14, 0.0f, 1.0f);
        return Over(c, Alpha(Color::white(), shine * 0.45f * Fill(r - 39)));
    });
}

// A film screen with a play mark: what an ad costs.
Canvas AdIcon() {
    const int s = 96;
    return Paint(s, s, [=](float x, float y) {
        const float dx = x - s / 2.0f, dy = y - s / 2.0f;
        Color c = Alpha(Rgb(250, 190, 40), Fill(RoundRect(dx, dy, 44, 34, 12)));
        // The play triangle.
        const float tri = std::max(-12 - dx, std::fabs(dy) - 18 * (20 - dx) / 32);
        return Over(c, Alpha(kInk, Fill(tri)));
    });
}

// A round paper button with an ink cross.
Canvas Close() {
    const int s = 128;
    return Paint(s, s, [=](float x, float y) {
        const float dx = x - s / 2.0f, dy = y - s / 2.0f;
        const float r = std::hypot(dx, dy);
        Color c = Alpha(Rgb(150, 120, 90), 0.25f * Fill(std::hypot(dx, dy - 4) - 60, 6));
        c = Over(c, Alpha(Color::white(), Fill(r - 58)));
        const float cross =
            std::min(Segment(dx, dy, -20, -20, 20, 20), Segment(dx, dy, -20, 20, 20, -20)) - 6;
        return Over(c, Alpha(kInk, Fill(cross)));
    });
}

// A green pill button with a light top; sliced with a border of 56.
Canvas GreenButton() {
    const int w = 320, h = 128;
    return Paint(w, h, [=](float x, float y) {
        const float d = RoundRect(x - w / 2.0f, y - h / 2.0f + 2, w / 2.0f - 4, h / 2.0f - 8, 54);
        const float base = RoundRect(x - w / 2.0f, y - h / 2.0f + 8, w / 2.0f - 4, h / 2.0f - 8, 54);
        Color c = Alpha(Rgb(40, 130, 80), Fill(base));
        const Color top =
            Color::Lerp(Rgb(120, 214, 132), Rgb(58, 170, 100), std::clamp((y - 8) / (h - 24), 0.0f, 1.0f));
        return Over(c, Alpha(top, Fill(d)));
    });
}

// The turntable seen from the front and a little above: a cream disc on a darker side, its
// shadow below, with a groove ring and the pen's mark in the middle.
Canvas Turntable() {
    const int w = 512, h = 176;
    return Paint(w, h, [=](float x, float y) {
        const float dx = (x - w / 2.0f) / (w / 2.0f - 6);
        auto ellipse = [&](float cy, float ry) { return (std::hypot(dx, (y - cy) / ry) - 1) * ry; };
        Color c = Alpha(Rgb(120, 90, 60), 0.25f * Fill(ellipse(124, 44), 10));
        const float side =
            std::min(ellipse(88, 56), std::max(std::fabs(dx) - 1, std::fabs(y - 75) - 13) * 56);
        c = Over(c, Alpha(Color::Lerp(Rgb(214, 172, 130), Rgb(178, 134, 96), std::fabs(dx)), Fill(side)));
        const float top = ellipse(62, 56);
        const Color face =
            Color::Lerp(Rgb(255, 250, 240), Rgb(238, 228, 212), std::clamp((y - 6) / 112, 0.0f, 1.0f));
        c = Over(c, Alpha(face, Fill(top)));
        const float groove = std::fabs(std::hypot(dx, (y - 62) / 56) - 0.72f) * 56 - 1.2f;
        c = Over(c, Alpha(Rgb(226, 210, 188), Fill(groove) * Fill(top)));
        const float mark = (std::hypot(dx * 7, (y - 62) / 22) - 1) * 12;
        return Over(c, Alpha(Rgb(120, 90, 60), 0.18f * Fill(mark, 6)));
    });
}

// The photo shown inside the frame preview: an ink drawing of a potted flower and a sun on paper,
// at the gallery's photo size.
Canvas SamplePhoto() {
    const int w = 407, h = 512;
    return Paint(w, h, [=](float x, float y) {
        const float grain = (Hash(static_cast<int>(x), static_cast<int>(y)) - 0.5f) * 0.02f;
        Color c(kPaper.r + grain, kPaper.g + grain, kPaper.b + grain, 1);
        auto ink = [&](float d, Color col) { c = Color::Lerp(c, col, Fill(d, 1.5f)); };
        // The sun with its rays.
        const float sx = x - 300, sy = y - 110;
        const float sr = std::hypot(sx, sy);
        c = Color::Lerp(c, Rgb(255, 214, 90), Fill(sr - 40, 1.5f));
        ink(std::fabs(sr - 40) - 3, Rgb(230, 150, 40));
        for (int k = 0; k < 8; ++k) {
            const float a = k * kPi / 4;
            ink(Segment(sx, sy, 54 * std::cos(a), 54 * std::sin(a), 74 * std::cos(a), 74 * std::sin(a)) - 3,
                Rgb(230, 150, 40));
        }
        // The pot.
        const float px = x - 170, py = y - 420;
        const float pot = std::max(std::fabs(py) - 44, std::fabs(px) - (46 - py * 0.22f));
        c = Color::Lerp(c, Rgb(224, 132, 96), Fill(pot, 1.5f));
        ink(std::fabs(pot) - 3, kInk);
        ink(std::max(std::fabs(py + 44) - 3, std::fabs(px) - 58), kInk);
        // The stem and two leaves.
        ink(Segment(x, y, 170, 376, 176, 240) - 3.5f, Rgb(70, 140, 80));
        const float lx = x - 140, ly = y - 320;
        ink(std::fabs(std::hypot(lx * 0.6f, ly * 1.4f) - 20) - 3, Rgb(70, 140, 80));
        const float rx = x - 206, ry = y - 290;
        ink(std::fabs(std::hypot(rx * 0.6f, ry * 1.4f) - 20) - 3, Rgb(70, 140, 80));
        // The flower: five petals round a middle.
        const float fx = x - 176, fy = y - 200;
        for (int k = 0; k < 5; ++k) {
            const float a = k * 2 * kPi / 5 - kPi / 2;
            const float d = std::hypot(fx - 34 * std::cos(a), fy - 34 * std::sin(a)) - 26;
            c = Color::Lerp(c, Rgb(244, 150, 170), Fill(d, 1.5f));
            ink(std::fabs(d) - 2.5f, kInk);
        }
        const float mid = std::hypot(fx, fy) - 18;
        c = Color::Lerp(c, Rgb(255, 220, 100), Fill(mid, 1.5f));
        ink(std::fabs(mid) - 2.5f, kInk);
        // The table line.
        ink(std::fabs(y - 466) - 2, Alpha(kInk, 0.5f));
        return c;
    });
}

}  // namespace

int main(int argc, char** argv) {
    kit::GeneratorRun run("gen_shop_ui", "RESOURCES_DIR");
    if (!run.ParseArgs(argc, argv)) return 2;
    auto save = [&](const Canvas& c, const std::string& name) {
        run.Save(c, fs::path("Shop") / (name + ".png"));
    };
    save(Backdrop(), "backdrop");
    save(Panel(), "panel");
    save(Cell(), "cell");
    save(Ring(), "ring");
    save(Check(), "check");
    save(Glow(), "glow");
    save(Sparkles(), "sparkles");
    save(Pill(), "pill");
    save(Tab(), "tab");
    save(Coin(), "coin");
    save(AdIcon(), "ad");
    save(Close(), "close");
    save(GreenButton(), "button_green");
    save(Turntable(), "turntable");
    save(SamplePhoto(), "photo");
    return run.ExitCode();
}
