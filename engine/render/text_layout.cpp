/*
 * Turns UTF-8 text with optional style tags into positioned glyph and sprite rectangles, and draws
 * them as quads. Building runs in a fixed order: the text is parsed into styled segments, shaped
 * into items per paragraph, wrapped into lines, measured from top to bottom, then placed.
 * Placement comes last because vertical alignment needs the total height, and horizontal alignment
 * needs the widest line when the box has no width. The preferred-size queries run the same path
 * with parts of the box cleared, while tag stripping uses just the parser.
 */
#include "engine/render/text_layout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "engine/render/font.h"
#include "engine/render/font_face.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

// The parser keeps a stack of these: an opening tag pushes a changed copy of the top, so nested
// tags inherit what they do not set.
struct Style {
    int size = 14;
    Color color;
    bool bold = false;
};

// A piece of text in one style, or one inline sprite, or a line break.
struct Segment {
    std::string text;
    Style style;
    // Index into the settings' sprite list, or -1 for text and line breaks.
    int sprite = -1;
    bool newline = false;
};

// Accepts decimal values from 0 to 100000; "12px", "-1" and an empty string fail and leave `out`
// unchanged.
bool ParseInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (*end != 0 || v < 0 || v > 100000) return false;
    out = static_cast<int>(v);
    return true;
}

bool ParseColor(const std::string& s, Color& out) {
    static const struct {
        const char* name;
        Color color;
    } named[] = {{"white", Color::white()}, {"black", Color::black()}, {"red", Color::red()},
                 {"green", Color::green()}, {"blue", Color::blue()},   {"yellow", Color::yellow()},
                 {"grey", Color::gray()},   {"gray", Color::gray()}};
    for (auto& n : named)
        if (s == n.name) return out = n.color, true;
    return !s.empty() && s[0] == '#' && Color::TryParseHtml(s.c_str(), out);
}

constexpr size_t kMaxTagLength = 64;  // longer than any tag the parser knows

// Plain bytes gather in `pending` until flush emits them in the style on top of the stack. Each
// style change must flush first, or the text before the tag would take the new style. A tag that
// is not recognised, or whose value does not parse, stays in the text as written.
std::vector<Segment> Parse(const std::string& text, const TextSettings& st) {
    std::vector<Segment> out;
    std::vector<Style> stack{{std::clamp(st.fontSize, 1, 1000), st.color, st.bold}};
    std::vector<int> sizes, colors, bolds;  // depth markers per tag kind
    std::string pending;
    auto flush = [&] {
        if (!pending.empty()) out.push_back({pending, stack.back(), -1, false});
        pending.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\n') {
            flush();
            out.push_back({"", stack.back(), -1, true});
            ++i;
            continue;
        }
        if (c == '<' && st.richText) {
            // A tag is short and holds no '<': looking no further keeps a run of '<' linear.
            size_t close = std::string::npos;
            // The bound leaves room for 64 characters and the closing '>' after them; a longer tag
            // is kept as plain text.
            for (size_t k = i + 1, end = std::min(text.size(), i + 2 + kMaxTagLength); k < end; ++k) {
                if (text[k] == '>') close = k;
                if (text[k] == '>' || text[k] == '<') break;
            }
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                std::string name = tag, value;
                size_t eq = tag.find('=');
                if (eq != std::string::npos) name = tag.substr(0, eq), value = tag.substr(eq + 1);
                // Drops one matching pair of quotes, so size="20" reads the same as size=20.
                if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                    value.back() == value.front())
                    value = value.substr(1, value.size() - 2);
                bool handled = true;
                Style s = stack.back();
                int n = 0;
                Color col;
                if (name == "size" && ParseInt(value, n)) {
                    flush();
                    // The scale applies to sizes given in tags, not to the base size: size=20 with
                    // a sizeScale of 1.5 gives 30.
                    s.size = std::clamp(static_cast<int>(std::lround(n * st.sizeScale)), 1, 1000);
                    stack.push_back(s);
                } else if (name == "color" && ParseColor(value, col)) {
                    flush();
                    s.color = col;
                    stack.push_back(s);
                } else if (name == "b" && value.empty()) {
                    flush();
                    s.bold = true;
                    stack.push_back(s);
                } else if ((name == "/size" || name == "/color" || name == "/b") && value.empty()) {
                    flush();
                    // The base style stays at the bottom, so a surplus closing tag disappears
                    // without effect and stack.back() remains valid.
                    if (stack.size() > 1) stack.pop_back();
                } else if (name == "sprite" && ParseInt(value, n)) {
                    flush();
                    // The index is not checked here; the code that measures and places sprites
                    // tests it against the list.
                    out.push_back({"", stack.back(), n, false});
                } else {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Copying byte by byte keeps UTF-8 intact, since '<' and '\n' cannot occur inside a
        // multi-byte sequence.
        pending += c;
        ++i;
    }
    flush();
    return out;
}

// The code point at s[i], advancing i; malformed or truncated sequences give U+FFFD and skip one byte.
uint32_t DecodeUtf8(const std::string& s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    // The lead byte's top bits tell how many bytes follow: 0xC3 gives 1, 0xE2 gives 2, 0xF0 gives
    // 3, and a stray continuation byte such as 0x80 gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // The last byte of the sequence must exist: 0xC3 at the very end makes i + 1 equal the size
    // and is rejected.
    if (extra < 0 || i + extra >= s.size() + (extra == 0)) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload bits. For 0xC3 0xA9 it is 0x1F, leaving 3, and the
    // loop then forms (3 << 6) | 0x29 = 0xE9.
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

bool IsSpace(uint32_t cp) {
    return cp == ' ' || cp == '\t' || cp == 0x3000 || cp == 0xA0;
}

// Scripts written without spaces between words: a line may break between any two characters.
bool BreaksAnywhere(uint32_t cp) {
    return (cp >= 0x3040 && cp <= 0x30FF) || (cp >= 0x3400 && cp <= 0x9FFF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0x0E00 && cp <= 0x0E7F) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x3000 && cp <= 0x303F);
}

// Shape keeps these with the face of the character before them, because a mark shaped apart from
// its base could not be positioned on it.
bool IsMark(uint32_t cp) {
    return (cp >= 0x0300 && cp <= 0x036F) || cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F) ||
           (cp >= 0x0E31 && cp <= 0x0E3A && cp != 0x0E32 && cp != 0x0E33) || (cp >= 0x0E47 && cp <= 0x0E4E) ||
           (cp >= 0x064B && cp <= 0x065F) || cp == 0x0670;
}

// One shaped glyph (or sprite) on a line being built.
struct Item {
    // Stays null for an inline sprite, so test `sprite` before using it.
    Font::Face* face = nullptr;
    bool embolden = false;
    uint32_t glyph = 0;
    float advance = 0, offsetX = 0, offsetY = 0;
    Style style;
    int sprite = -1;
    bool space = false;
    bool breakAfter = false;  // a line may end after this item
    float ascent = 0, descent = 0, lineHeight = 0;
};

struct Metrics {
    float ascent, descent, lineHeight;
};

Metrics MetricsOf(const Font& font, int size) {
    return {font.Ascent(size), font.Descent(size), font.LineHeight(size)};
}

// Shapes one styled text piece into items, face by face.
void Shape(const Font& font, const Segment& seg, std::vector<Item>& out) {
    auto faces = font.FacesFor(seg.style.bold);
    // Without a face the segment gives no items and takes up no width.
    if (faces.empty()) return;
    Metrics m = MetricsOf(font, seg.style.size);
    // Split into runs of one face.
    struct Cp {
        uint32_t cp;
        // Byte offset in the segment's text, the same unit as the cluster values HarfBuzz reports
        // for UTF-8 input.
        size_t offset;
        int face;
    };
    std::vector<Cp> cps;
    for (size_t i = 0; i < seg.text.size();) {
        size_t at = i;
        uint32_t cp = DecodeUtf8(seg.text, i);
        int face = 0;
        // Marks and spaces follow the previous character's face even if an earlier face has them,
        // which avoids splitting a run at each space.
        if (!cps.empty() && (IsMark(cp) || IsSpace(cp))) {
            face = cps.back().face;
        } else {
            face = -1;
            for (size_t f = 0; f < faces.size(); ++f)
                if (faces[f].face->HasGlyph(cp)) {
                    face = static_cast<int>(f);
                    break;
                }
            // When no face has the character, the first one still shapes it, so the text keeps an
            // item in its place.
            if (face < 0) face = 0;
        }
        cps.push_back({cp, at, face});
    }
    size_t r = 0;
    while (r < cps.size()) {
        size_t e = r;
        while (e < cps.size() && cps[e].face == cps[r].face) ++e;
        Font::FaceChoice fc = faces[cps[r].face];
        // The size has to be set before shaping, as the advances read back below depend on it.
        fc.face->UseSize(seg.style.size);
        hb_buffer_t* buf = hb_buffer_create();
        size_t begin = cps[r].offset, end = e < cps.size() ? cps[e].offset : seg.text.size();
        // HarfBuzz gets the whole text with the run as a window into it, so it can see the
        // neighbouring characters as context and its clusters stay offsets into the full text.
        hb_buffer_add_utf8(buf, seg.text.data(), static_cast<int>(seg.text.size()),
                           static_cast<unsigned>(begin), static_cast<int>(end - begin));
        // Shaping needs a direction and a script, which are guessed here from the run's own
        // characters.
        hb_buffer_guess_segment_properties(buf);
        hb_shape(fc.face->hb, buf, nullptr, 0);
        unsigned n = 0;
        hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
        hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, nullptr);
        for (unsigned g = 0; g < n; ++g) {
            size_t ci = info[g].cluster;
            // Maps the glyph back to the last character starting at or before its cluster: with
            // offsets 0, 1 and 4, cluster 1 gives the second. Glyphs and characters need not match
            // one to one, so `g` cannot index `cps`.
            size_t k = r;
            while (k + 1 < e && cps[k + 1].offset <= ci) ++k;
            uint32_t cp = cps[k].cp;
            Item it;
            it.face = fc.face;
            it.embolden = fc.embolden;
            it.glyph = info[g].codepoint;
            // Positions are in 1/64 pixel, so 640 is 10 pixels. Emboldened glyphs get extra room:
            // 1 pixel up to size 24, then size / 24, so 2 at size 48.
            it.advance =
                pos[g].x_advance / 64.0f + (fc.embolden ? std::max(1.0f, seg.style.size / 24.0f) : 0.0f);
            it.offsetX = pos[g].x_offset / 64.0f;
            it.offsetY = pos[g].y_offset / 64.0f;
            it.style = seg.style;
            it.space = IsSpace(cp);
            // Characters of scripts without spaces allow a break on both sides, hence the look at
            // the next one, which may belong to another run of this segment.
            it.breakAfter =
                it.space || BreaksAnywhere(cp) || (k + 1 < cps.size() && BreaksAnywhere(cps[k + 1].cp));
            it.ascent = m.ascent, it.descent = m.descent, it.lineHeight = m.lineHeight;
            out.push_back(it);
        }
        // The info and position arrays belong to the buffer, so it must outlive the loop above.
        hb_buffer_destroy(buf);
        r = e;
    }
}

// The text's paragraphs (split at newlines) of shaped items, sprites included.
std::vector<std::vector<Item>> Paragraphs(const Font& font, const std::string& utf8,
                                          const TextSettings& settings) {
    // Starting with one paragraph gives empty text a line of its own; each newline adds another,
    // so "a\n" makes two.
    std::vector<std::vector<Item>> paragraphs(1);
    for (const Segment& seg : Parse(utf8, settings)) {
        if (seg.newline) {
            paragraphs.emplace_back();
        } else if (seg.sprite >= 0) {
            Item it;
            it.sprite = seg.sprite;
            it.style = seg.style;
            Metrics m = MetricsOf(font, seg.style.size);
            it.ascent = m.ascent, it.descent = m.descent, it.lineHeight = m.lineHeight;
            const Sprite* sp = seg.sprite < static_cast<int>(settings.sprites.size())
                                   ? settings.sprites[seg.sprite].get()
                                   : nullptr;
            float h = static_cast<float>(seg.style.size);
            // A sprite is as tall as the font size and keeps its proportions: a 32 x 16 rectangle
            // at size 20 advances 40. A missing or zero-height one takes a square, here 20.
            it.advance = sp && sp->rect().height > 0 ? h * sp->rect().width / sp->rect().height : h;
            it.breakAfter = true;
            paragraphs.back().push_back(it);
        } else {
            Shape(font, seg, paragraphs.back());
        }
    }
    return paragraphs;
}

struct LineItems {
    std::vector<Item> items;
    float width = 0;
};

// Width of the items without their trailing spaces.
float VisibleWidth(const std::vector<Item>& items) {
    // Alignment uses this width, so a space left at a wrap does not shift centred or right-aligned
    // text. The spaces themselves stay in the line's items.
    size_t end = items.size();
    while (end > 0 && items[end - 1].space) --end;
    float w = 0;
    for (size_t i = 0; i < end; ++i) w += items[i].advance;
    return w;
}

// The paragraphs' lines, wrapped at `maxWidth` (no wrapping when it is 0).
std::vector<LineItems> WrapLines(const std::vector<std::vector<Item>>& paragraphs, float maxWidth) {
    std::vector<LineItems> lines;
    for (const auto& para : paragraphs) {
        std::vector<Item> cur;
        float curWidth = 0;
        for (const Item& it : para) {
            // A space does not trigger a wrap, so it may hang past the edge. An item wider than
            // the box still gets placed, because an empty line is not broken.
            if (maxWidth > 0 && !it.space && curWidth + it.advance > maxWidth && !cur.empty()) {
                // Break at the last opportunity, or before this item when there is none.
                size_t cut = cur.size();
                for (size_t k = cur.size(); k > 0; --k)
                    if (cur[k - 1].breakAfter) {
                        cut = k;
                        break;
                    }
                // What follows the cut moves to the next line. If "d" overflows in "ab cd", `cur`
                // holds "ab c" and the cut is 3: the line keeps "ab " and "c" starts the next one.
                std::vector<Item> rest(cur.begin() + static_cast<long>(cut), cur.end());
                cur.resize(cut);
                lines.push_back({cur, VisibleWidth(cur)});
                cur = std::move(rest);
                // Spaces at the start of a wrapped line are dropped.
                while (!cur.empty() && cur.front().space) cur.erase(cur.begin());
                // Summed afresh because both the cut and the dropped spaces changed what the line
                // holds.
                curWidth = 0;
                for (auto& c : cur) curWidth += c.advance;
            }
            cur.push_back(it);
            curWidth += it.advance;
        }
        // Ends the paragraph's last line; an empty paragraph adds an empty line here, which
        // preserves blank lines.
        lines.push_back({cur, VisibleWidth(cur)});
    }
    return lines;
}

// A line's height and baseline from its tallest item (the base metrics for an empty line); `y`
// is the line's top and moves to the next line's.
TextLayout::Line MeasureLine(const LineItems& li, const Metrics& base, float lineSpacing, float& y) {
    float asc = base.ascent, desc = base.descent, lh = base.lineHeight;
    if (!li.items.empty()) {
        // Cleared so that a line of smaller text shrinks to its own metrics instead of keeping the
        // base ones.
        asc = desc = lh = 0;
        for (auto& it : li.items)
            asc = std::max(asc, it.ascent), desc = std::max(desc, it.descent),
            lh = std::max(lh, it.lineHeight);
    }
    TextLayout::Line line;
    line.width = li.width;
    line.height = lh * lineSpacing;
    // The space left in the line height is split evenly above and below: ascent 12, descent 4 and
    // line height 20 at y 0 put the baseline at 14. Line spacing is left out, so what it adds
    // falls below the text.
    line.baseline = y + asc + (lh - asc - desc) / 2;
    y += line.height;
    return line;
}

// The glyphs and sprites of one line's items from `x` along `baseline`.
void PlaceGlyphs(const std::vector<Item>& items, float x, float baseline, const TextSettings& settings,
                 std::vector<TextLayout::Glyph>& out) {
    for (const Item& it : items) {
        if (it.sprite >= 0) {
            const Sprite* sp = it.sprite < static_cast<int>(settings.sprites.size())
                                   ? settings.sprites[it.sprite].get()
                                   : nullptr;
            if (sp && sp->texture()) {
                TextLayout::Glyph g;
                float h = static_cast<float>(it.style.size);
                // The bottom edge sits on the descent line: baseline 14, descent 4 and height 16
                // span y from 2 to 18.
                g.rect = Rect(x, baseline + it.descent - h, it.advance, h);
                g.uv = sp->uvRect();
                // This is a raw pointer, so the sprite's texture must stay alive for as long as
                // the layout is drawn.
                g.texture = sp->texture();
                // White keeps the text colour off the sprite; the tint passed to Draw still
                // applies.
                g.color = Color::white();
                g.isSprite = true;
                out.push_back(g);
            }
        } else if (!it.space) {
            const AtlasGlyph& ag = GlyphAtlas::Instance().Get(it.face, it.glyph, it.style.size, it.embolden);
            // Without an atlas page there is nothing to draw, but the pen still advances below.
            if (ag.page) {
                TextLayout::Glyph g;
                // Only the drawn position is rounded; `x` keeps its fraction, so rounding errors
                // do not add up along the line. The y offset is subtracted because HarfBuzz counts
                // upwards and the layout downwards.
                g.rect =
                    Rect(std::round(x + it.offsetX) + ag.left, std::round(baseline - it.offsetY) - ag.top,
                         static_cast<float>(ag.width), static_cast<float>(ag.height));
                g.uv = ag.uv;
                g.texture = ag.page;
                g.color = it.style.color;
                out.push_back(g);
            }
        }
        x += it.advance;
    }
}

}  // namespace

TextLayout TextLayout::Build(const std::string& utf8, const TextSettings& settings) {
    TextLayout layout;
    std::shared_ptr<Font> font = settings.font ? settings.font : Font::Default();
    if (!font) return layout;
    // Clamped as in the parser, so empty lines match lines of base-size text.
    const Metrics base = MetricsOf(*font, std::clamp(settings.fontSize, 1, 1000));
    // A width of 0 turns wrapping off, so a box without a width does not wrap even when `wrap` is
    // set.
    const std::vector<LineItems> lines =
        WrapLines(Paragraphs(*font, utf8, settings), settings.wrap ? settings.boxSize.x : 0);

    float y = 0, widest = 0;
    for (const LineItems& li : lines) {
        layout.lines_.push_back(MeasureLine(li, base, settings.lineSpacing, y));
        widest = std::max(widest, li.width);
    }
    layout.width_ = widest;
    layout.height_ = y;

    // Alignment in the box: columns left, centre, right; rows top, middle, bottom.
    const float boxW = settings.boxSize.x > 0 ? settings.boxSize.x : widest;
    // The alignment value is row * 3 + column: 5 gives column 2 and row 1, the right of the middle
    // row.
    const int col = static_cast<int>(settings.alignment) % 3, row = static_cast<int>(settings.alignment) / 3;
    float dy = 0;
    // Text taller than the box gets a negative shift and overflows at the top: height 30 in a box
    // of 20, aligned to the bottom, moves by -10.
    if (settings.boxSize.y > 0)
        dy = row == 1 ? (settings.boxSize.y - y) / 2 : row == 2 ? settings.boxSize.y - y : 0;
    for (size_t l = 0; l < lines.size(); ++l) {
        Line& line = layout.lines_[l];
        // The stored line is shifted too, so the baselines the layout keeps agree with its glyphs.
        line.baseline += dy;
        const float x = col == 1 ? (boxW - line.width) / 2 : col == 2 ? boxW - line.width : 0;
        PlaceGlyphs(lines[l].items, x, line.baseline, settings, layout.glyphs_);
    }
    return layout;
}

// Gives the width of the widest paragraph on a single line. It runs a full Build, glyph placement
// included, so it costs as much as a layout.
float TextLayout::PreferredWidth(const std::string& utf8, const TextSettings& settings) {
    TextSettings s = settings;
    s.wrap = false;
    s.boxSize = {};
    return Build(utf8, s).width();
}

// The box width and `wrap` are kept, so this is the height after wrapping at that width. Clearing
// the box height drops just the vertical alignment, which does not affect the result.
float TextLayout::PreferredHeight(const std::string& utf8, const TextSettings& settings) {
    TextSettings s = settings;
    s.boxSize.y = 0;
    return Build(utf8, s).height();
}

std::string TextLayout::StripTags(const std::string& utf8) {
    TextSettings s;
    std::string out;
    // Inline sprites have empty text and so vanish, while tags the parser does not recognise
    // remain.
    for (const Segment& seg : Parse(utf8, s)) out += seg.newline ? "\n" : seg.text;
    return out;
}

void TextLayout::Draw(Vector2 origin, Color tint, float scale, const Material* material) const {
    for (const Glyph& g : glyphs_) {
        Quad q;
        // Scaling is about the origin: with origin x 100 and scale 2, a glyph at x 10 lands at 120
        // and doubles in width.
        float x = origin.x + g.rect.x * scale, y = origin.y + g.rect.y * scale;
        q.p0 = {x, y};
        q.p1 = {x + g.rect.width * scale, y};
        q.p3 = {x, y + g.rect.height * scale};
        q.uv = g.uv;
        q.color = g.color * tint;
        Graphics::DrawQuad(q, g.texture, material,
                           material ? material->blendMode() : BlendMode::StraightOver);
    }
}

}  // namespace engine
