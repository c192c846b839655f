#pragma once
// `TextLayout`: a string shaped (HarfBuzz) and laid out in a box: size, colour, bold,
// alignment, line breaks ("\n"), word wrapping and the rich tags <size=N>, <color=#RRGGBB[AA]>,
// <b>, <sprite=N> (and their closing tags). Positions are pixels, top-left origin of the box.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace engine {

class Font;
class Material;
class Sprite;
class Texture;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextSettings {
    std::shared_ptr<Font> font;  // null: Font::Default()
    int fontSize = 14;           // pixels
    float sizeScale = 1;         // pixels per unit of a <size=N> tag (the text's own scale)
    Color color = Color::white();
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wrap = true;  // wrap at the box width (when it is > 0)
    float lineSpacing = 1;
    Vector2 boxSize;  // pixels; 0 width means no wrapping, 0 height no vertical alignment
    std::vector<std::shared_ptr<Sprite>> sprites;  // for <sprite=N>
};

class TextLayout {
  public:
    struct Glyph {
        Rect rect;                         // pixels in the box
        Rect uv;                           // in `texture`
        const Texture* texture = nullptr;  // the glyph atlas or a sprite's texture
        Color color;
        bool isSprite = false;
    };
    struct Line {
        float width = 0;     // pixels
        float height = 0;    // pixels
        float baseline = 0;  // from the box top
    };

    static TextLayout Build(const std::string& utf8, const TextSettings& settings);
    // Width of the longest line without wrapping, in pixels.
    static float PreferredWidth(const std::string& utf8, const TextSettings& settings);
    // Height of the text wrapped at settings.boxSize.x.
    static float PreferredHeight(const std::string& utf8, const TextSettings& settings);
    // The text with its rich tags removed.
    static std::string StripTags(const std::string& utf8);

    const std::vector<Glyph>& glyphs() const { return glyphs_; }
    const std::vector<Line>& lines() const { return lines_; }
    float width() const { return width_; }
    float height() const { return height_; }

    // Draws into Graphics::Target() with the box's top-left at `origin` (pixels), every glyph
    // colour multiplied by `tint`, scaled by `scale` about the origin.
    void Draw(Vector2 origin, Color tint = Color::white(), float scale = 1,
              const Material* material = nullptr) const;

  private:
    std::vector<Glyph> glyphs_;
    std::vector<Line> lines_;
    float width_ = 0;
    float height_ = 0;
};

}  // namespace engine
