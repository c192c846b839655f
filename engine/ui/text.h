#pragma once
// `Text`: a UI text laid out by the renderer's text layout in the rectangle (rich tags,
// alignment, wrapping), optionally auto-sized between a minimum and a maximum font size so
// that it fits. Font sizes are canvas units; glyphs are rasterised at the drawn pixel size.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/font.h"
#include "engine/render/sprite.h"
#include "engine/render/text_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"

namespace engine {

class Text : public Graphic, public ILayoutElement {
  public:
    ENGINE_CLONEABLE(Text)
    enum class HorizontalWrapMode { Wrap, Overflow };

    const std::string& text() const { return text_; }
    virtual void SetText(const std::string& value) { text_ = value; }

    std::shared_ptr<Font> font;  // null: the default font
    int fontSize = 14;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    float lineSpacing = 1;
    std::vector<std::shared_ptr<Sprite>> sprites;  // <sprite=N>
    // Auto-size: the largest size in min..max that fits the rectangle.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // The size used at the last layout (fontSize unless auto-sizing chose another).
    int cachedFontSize() const;
    // Settings of a layout at `size` in a box of the rectangle's size scaled by `pixelScale`.
    TextSettings SettingsFor(int size, float pixelScale) const;

    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }

    void BuildBatches(std::vector<UIBatch>& out) const override;
    // Pixels per canvas unit used for the next BuildBatches (set by the canvas while drawing).
    void SetPixelScale(float s) { pixelScale_ = s > 0 ? s : 1; }

  private:
    int BestFitSize(float pixelScale) const;
    // Layouts ask for sizes every frame; the last answer is kept while nothing it depends on changed.
    struct SizeCache {
        std::string text;
        int fontSize = -1;
        bool bold = false, rich = false, wrap = false;
        float lineSpacing = 0, boxWidth = -1;
        const Font* font = nullptr;
        float value = 0;
    };
    float Cached(SizeCache& cache, bool height) const;
    // The auto-size search lays the text out several times; its answer is kept per input.
    struct FitCache {
        std::string text;
        float pixelScale = 0;
        Vector2 box{-1, -1};
        int minSize = 0, maxSize = 0;
        bool bold = false, rich = false, wrap = false;
        float lineSpacing = 0;
        const Font* font = nullptr;
        int result = 0;
    };
    mutable FitCache fitCache_;
    std::string text_;
    float pixelScale_ = 1;
    mutable SizeCache widthCache_, heightCache_;
};

}  // namespace engine
