/*
 * Lays out a string in its rectangle and emits glyph quads batched by texture. SettingsFor scales
 * the font size and the box by the pixel scale, so layout happens in pixels, and BuildBatches
 * divides by the same scale to get back to canvas units. The best-fit search and the preferred
 * sizes each keep their last answer, keyed on its inputs, to avoid repeated layouts.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

TextSettings Text::SettingsFor(int size, float pixelScale) const {
    TextSettings s;
    s.font = font;
    // Size 14 at scale 1.5 gives 21; the lower bound of 1 keeps a tiny scale from rounding to 0.
    s.fontSize = std::max(1, static_cast<int>(std::lround(size * pixelScale)));
    s.sizeScale = pixelScale;
    s.color = color();
    s.bold = bold;
    s.alignment = alignment;
    s.richText = richText;
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    s.lineSpacing = lineSpacing;
    if (RectTransform* r = rectTransform()) s.boxSize = r->rect().size() * pixelScale;
    s.sprites = sprites;
    return s;
}

int Text::BestFitSize(float ps) const {
    if (!resizeTextForBestFit) return fontSize;
    RectTransform* r = rectTransform();
    if (!r) return fontSize;
    Vector2 box = r->rect().size() * ps;
    FitCache& c = fitCache_;
    bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    // Sprites are not part of the key, so a text that has any never matches and is searched again.
    if (c.text == text_ && c.pixelScale == ps && c.box == box && c.minSize == resizeTextMinSize &&
        c.maxSize == resizeTextMaxSize && c.bold == bold && c.rich == richText && c.wrap == wrap &&
        c.lineSpacing == lineSpacing && c.font == font.get() && sprites.empty())
        return c.result;
    int lo = std::min(resizeTextMinSize, resizeTextMaxSize),
        hi = std::max(resizeTextMinSize, resizeTextMaxSize);
    int best = lo;
    // Binary search, relying on larger sizes not fitting once a smaller one fails. For 10 to 40
    // the first try is 25, then 33 if it fits or 17 if not. When nothing fits, best stays at the
    // minimum.
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        TextLayout l = TextLayout::Build(text_, SettingsFor(mid, ps));
        bool fits = l.width() <= box.x + 0.5f && l.height() <= box.y + 0.5f;
        if (fits) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    c = {text_,       ps,         box, resizeTextMinSize, resizeTextMaxSize, bold, richText, wrap,
         lineSpacing, font.get(), best};
    return best;
}

int Text::cachedFontSize() const {
    return BestFitSize(1);
}

float Text::Cached(SizeCache& c, bool height) const {
    TextSettings s = SettingsFor(fontSize, 1);
    // The rectangle's width matters only to the height of wrapped text; zeroing it otherwise keeps
    // a resize from invalidating the cached value.
    if (!height || horizontalOverflow != HorizontalWrapMode::Wrap) s.boxSize.x = 0;
    bool same = c.text == text_ && c.fontSize == fontSize && c.bold == bold && c.rich == richText &&
                c.wrap == s.wrap && c.lineSpacing == lineSpacing && c.boxWidth == s.boxSize.x &&
                c.font == font.get() && sprites.empty();
    if (same) return c.value;
    c = {text_, fontSize, bold, richText, s.wrap, lineSpacing, s.boxSize.x, font.get(), 0};
    c.value = height ? TextLayout::PreferredHeight(text_, s) : TextLayout::PreferredWidth(text_, s);
    return c.value;
}

float Text::preferredWidth() const {
    return Cached(widthCache_, false);
}

float Text::preferredHeight() const {
    return Cached(heightCache_, true);
}

void Text::BuildBatches(std::vector<UIBatch>& out) const {
    RectTransform* r = rectTransform();
    if (!r || text_.empty()) return;
    float ps = pixelScale_;
    TextLayout layout = TextLayout::Build(text_, SettingsFor(BestFitSize(ps), ps));
    Rect rc = r->rect();
    for (const TextLayout::Glyph& g : layout.glyphs()) {
        // Looked up again for each glyph, as push_back may move the batches.
        UIBatch* batch = nullptr;
        for (auto& b : out)
            if (b.texture == g.texture) batch = &b;
        if (!batch) {
            out.push_back({g.texture, {}});
            batch = &out.back();
        }
        float x0 = rc.xMin() + g.rect.x / ps, x1 = rc.xMin() + g.rect.xMax() / ps;
        // Layout y runs down from the top and canvas y runs up: at scale 2, a glyph at y 20 starts
        // 10 units below the top edge.
        float yTop = rc.yMax() - g.rect.y / ps, yBottom = rc.yMax() - g.rect.yMax() / ps;
        // Sprites keep their own colours and take only the text's alpha.
        Color c = g.isSprite ? Color(1, 1, 1, color().a) : g.color;
        batch->mesh.AddRect(Rect::MinMaxRect(x0, yBottom, x1, yTop), g.uv, c);
    }
}

}  // namespace engine
