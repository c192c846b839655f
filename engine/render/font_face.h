#pragma once
// Internal to the text code: one FreeType face with its HarfBuzz font, and the glyph atlas.
// Not part of the public render API (font.h and text_layout.h are).
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/rect.h"
#include "engine/render/font.h"

namespace engine {

class Texture;

struct Font::Face {
    FT_Face ft = nullptr;
    hb_font_t* hb = nullptr;
    std::string path;
    int index = 0;
    int currentSize = 0;
    ~Face();
    // Sets the pixel size used by FreeType and HarfBuzz.
    void UseSize(int pixelSize);
    bool HasGlyph(uint32_t codepoint) const { return FT_Get_Char_Index(ft, codepoint) != 0; }
};

struct AtlasGlyph {
    const Texture* page = nullptr;
    Rect uv;
    int width = 0, height = 0;  // bitmap pixels
    int left = 0, top = 0;      // bearing from the pen position (top: up from the baseline)
};

// Rasterised glyphs by (face, glyph, size, embolden) on 512 x 512 pages of white with alpha.
class GlyphAtlas {
  public:
    static GlyphAtlas& Instance();
    const AtlasGlyph& Get(Font::Face* face, uint32_t glyph, int pixelSize, bool embolden);
    void Reset();

  private:
    struct Page;
    std::vector<std::unique_ptr<Page>> pages_;
    std::unordered_map<std::string, AtlasGlyph> glyphs_;
};

}  // namespace engine
