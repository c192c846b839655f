// gen_play_pictures: paints the pictures of level play: the notebook, its pen trays, the tags on
// offered pens, the card under an offered pen and the icons of the level buttons.
//
//   gen_play_pictures OUT_DIR    writes under OUT_DIR (the resources folder):
//     Play/Note/page_plain.png, page_grid.png, page_black.png   the notebook's page looks
//     Play/Note/cover.png, cover_black.png                      the cover that opens
//     Play/Note/tray_1.png, tray_2.png, tray_3.png              the pen tray for 1, 2 or 3 pens
//     Play/Tags/tag_new.png, tag_best.png                       tags on offered pens
//     Play/Buttons/undo.png, ad_badge.png, magic_pen.png, card.png
//
// Shapes are painted per pixel with 4 x 4 supersampling; the tag words use the engine's font.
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

// Coverage at distance d, with the soft edge of these pictures' -1..1 units.
float Fill(float d, float soft = 0.01f) {
    return kit::Fill(d, soft);
}

/* NOTEBOOK */

// A sheet of paper: a soft grain, a faint margin line, squares or a dark page.
Canvas Page(bool grid, bool black) {
    return PaintCentred(640, 640, [=](float x, float y) {
        const float d = RoundRect(x, y, 0.98f, 0.98f, 0.05f);
        if (d > 0.01f) return Color::clear();
        const float grain =
            (Hash(static_cast<int>((x + 1) * 400), static_cast<int>((y + 1) * 400)) - 0.5f) * 0.025f;
        Color c = black ? Rgb(38, 40, 48) : Rgb(251, 249, 243);
        c = Color(c.r + grain, c.g + grain, c.b + grain, 1);
        if (grid) {
            const float cell = 2.0f / 24;
            const float gx = std::fabs(std::fmod(x + 1, cell) - cell / 2),
                        gy = std::fabs(std::fmod(y + 1, cell) - cell / 2);
            const float line = std::max(Fill(cell / 2 - gx, 0.004f), Fill(cell / 2 - gy, 0.004f));
            c = Color::Lerp(c, black ? Rgb(70, 76, 92) : Rgb(196, 214, 236), line * 0.8f);
        }
        const float margin = Fill(std::fabs(x + 0.82f) - 0.003f, 0.004f);
        c = Color::Lerp(c, black ? Rgb(120, 60, 70) : Rgb(236, 150, 150), margin * 0.6f);
        return Alpha(c, Fill(d));
    });
}

// The cover: cloth-bound board with a label, drawn over the page until the notebook opens.
Canvas Cover(bool black) {
    return PaintCentred(640, 640, [=](float x, float y) {
        const float d = RoundRect(x, y, 0.99f, 0.99f, 0.06f);
        if (d > 0.01f) return Color::clear();
        const Color base = black ? Rgb(30, 30, 34) : Rgb(74, 122, 188);
        const float weave = 0.04f * std::sin(x * 260) * std::sin(y * 260);
        Color c(base.r + weave, base.g + weave, base.b + weave, 1);
        const float label = RoundRect(x, y + 0.35f, 0.45f, 0.14f, 0.04f);
        c = Color::Lerp(c, Rgb(246, 240, 226), Fill(label));
        const float spine = Fill(std::fabs(x + 0.9f) - 0.04f);
        c = Color::Lerp(c, black ? Rgb(15, 15, 18) : Rgb(48, 84, 140), spine);
        return Alpha(c, Fill(d));
    });
}

// A wooden tray with `pens` grooves.
Canvas Tray(int pens) {
    const int w = 160 + 160 * pens, h = 120;
    return PaintCentred(w, h, [=](float x, float y) {
        const float aspect = static_cast<float>(h) / w;
        const float d = RoundRect(x, y, 0.98f, aspect * 0.9f, aspect * 0.4f);
        if (d > 0.01f) return Color::clear();
        const float ring = 0.5f + 0.5f * std::sin((x * 30 + std::sin(y * 40) * 0.8f));
        Color c = Color::Lerp(Rgb(176, 124, 78), Rgb(206, 158, 108), ring);
        for (int k = 0; k < pens; ++k) {
            const float cx = -1 + (k + 0.5f) * 2.0f / pens;
            const float groove = RoundRect(x - cx, y, 0.9f / pens, aspect * 0.45f, aspect * 0.3f);
            c = Color::Lerp(c, Rgb(132, 88, 52), Fill(groove, 0.02f) * 0.8f);
        }
        return Alpha(c, Fill(d));
    });
}

/* TAGS, CARD AND ICONS */

// A rounded ribbon in `fill` with the word in white across it.
Canvas Tag(const std::string& word, Color fill) {
    Canvas c = PaintCentred(192, 96, [=](float x, float y) {
        const float d = RoundRect(x, y, 0.96f, 0.42f, 0.3f);
        const float shine = std::clamp(-y * 1.2f, 0.0f, 0.3f);
        return Alpha(Color::Lerp(fill, Color::white(), shine), Fill(d));
    });
    const Canvas text = TextMask(word, 44, true, 2);
    const int ox = (c.w - text.w) / 2, oy = (c.h - text.h) / 2;
    for (int y = 0; y < text.h; ++y)
        for (int x = 0; x < text.w; ++x)
            c.Over(ox + x, oy + y, Color(1, 1, 1, text.px[static_cast<size_t>(y) * text.w + x].a));
    return c;
}

Canvas Card() {
    return PaintCentred(160, 200, [](float x, float y) {
        const float d = RoundRect(x, y, 0.94f, 1.18f, 0.14f);
        return Alpha(Color::white(), Fill(d) * 0.92f + 0.0f * y);
    });
}

// A round white button with a dark curved arrow turning back.
Canvas UndoIcon() {
    return PaintCentred(160, 160, [](float x, float y) {
        const float r = std::hypot(x, y);
        Color c = Alpha(Color::white(), Fill(r - 0.94f));
        const float a = std::atan2(y, x);  // y down
        const bool onArc = a > -kPi * 0.85f && a < kPi * 0.55f;
        const float ring = std::fabs(r - 0.48f) - 0.1f;
        float arrow = onArc ? Fill(ring) : 0;
        // The head at the upper-left end of the arc.
        const float hx = 0.48f * std::cos(-kPi * 0.85f), hy = 0.48f * std::sin(-kPi * 0.85f);
        const float tx = x - hx, ty = y - hy;
        const bool head = ty > -0.05f && ty < 0.3f && std::fabs(tx) < 0.3f - ty;
        arrow = std::max(arrow, head ? 1.0f : 0.0f);
        return Color::Lerp(c, Rgb(60, 70, 90), arrow * c.a);
    });
}

Canvas AdBadge() {
    Canvas c = PaintCentred(96, 64, [](float x, float y) {
        return Alpha(Rgb(250, 190, 40), Fill(RoundRect(x, y, 0.94f, 0.6f, 0.25f)));
    });
    const Canvas text = TextMask("AD", 34, true, 2);
    const int ox = (c.w - text.w) / 2, oy = (c.h - text.h) / 2;
    for (int y = 0; y < text.h; ++y)
        for (int x = 0; x < text.w; ++x)
            c.Over(ox + x, oy + y,
                   Color(0.25f, 0.18f, 0.05f, text.px[static_cast<size_t>(y) * text.w + x].a));
    return c;
}

// A violet round button with a wand and a sparkle.
Canvas MagicIcon() {
    return PaintCentred(160, 160, [](float x, float y) {
        const float r = std::hypot(x, y);
        Color c = Alpha(Color::Lerp(Rgb(150, 100, 240), Rgb(96, 56, 190), (y + 1) / 2), Fill(r - 0.94f));
        // The wand from the lower left to the centre.
        const float along = (x - y) / std::sqrt(2.0f), across = (x + y) / std::sqrt(2.0f);
        const float wand = std::max(std::fabs(across) - 0.07f, std::fabs(along + 0.2f) - 0.45f);
        c = Color::Lerp(c, Color::white(), Fill(wand) * c.a);
        const float sx = x - 0.32f, sy = y + 0.32f;
        const float star = std::sqrt(std::fabs(sx)) + std::sqrt(std::fabs(sy)) - 0.55f;
        return Color::Lerp(c, Rgb(255, 236, 140), Fill(star, 0.02f) * c.a);
    });
}

}  // namespace

int main(int argc, char** argv) {
    kit::GeneratorRun run("gen_play_pictures", "RESOURCES_DIR");
    if (!run.ParseArgs(argc, argv)) return 2;
    auto save = [&](const Canvas& c, const fs::path& rel) { run.Save(c, rel); };
    save(Page(false, false), "Play/Note/page_plain.png");
    save(Page(true, false), "Play/Note/page_grid.png");
    save(Page(false, true), "Play/Note/page_black.png");
    save(Cover(false), "Play/Note/cover.png");
    save(Cover(true), "Play/Note/cover_black.png");
    for (int pens = 1; pens <= 3; ++pens) save(Tray(pens), "Play/Note/tray_" + std::to_string(pens) + ".png");
    save(Tag("NEW", Rgb(236, 70, 90)), "Play/Tags/tag_new.png");
    save(Tag("BEST", Rgb(240, 170, 30)), "Play/Tags/tag_best.png");
    save(Card(), "Play/Buttons/card.png");
    save(UndoIcon(), "Play/Buttons/undo.png");
    save(AdBadge(), "Play/Buttons/ad_badge.png");
    save(MagicIcon(), "Play/Buttons/magic_pen.png");
    return run.ExitCode();
}
