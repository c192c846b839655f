/*
 * Opens font files as FreeType faces paired with HarfBuzz fonts, groups them into fonts with a
 * fallback chain, and rasterises glyphs into shared atlas pages. Find, FromFile and Default go
 * through one FontLibrary, whose Make opens the regular face, an optional bold one and then the
 * fallbacks. Fonts own their faces, and the same file is shared between fonts while one of them
 * lives. A face holds one pixel size at a time, so metrics and glyph loading call UseSize before
 * reading from it.
 */
#include "engine/render/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ft.h>

#include <filesystem>
#include <map>

#include "engine/core/log.h"
#include "engine/render/font_face.h"
#include "engine/render/texture.h"

namespace engine {

namespace {
constexpr int kPage = 512;

// The index selects a face inside a collection file: the four CJK entries share the same two files
// and differ only by it.
struct Family {
    const char* name;
    const char* regular;
    int regularIndex;
    const char* bold;
    int boldIndex;
};

// Debian's font packages (fonts-noto-core, fonts-noto-cjk, fonts-dejavu-core).
const Family kFamilies[] = {
    {"Noto Sans", "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 0,
     "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf", 0},
    {"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0,
     "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 0},
    {"Noto Sans CJK KR", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 1,
     "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 1},
    {"Noto Sans CJK JP", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0,
     "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 0},
    {"Noto Sans CJK SC", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2,
     "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 2},
    {"Noto Sans CJK TC", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 3,
     "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 3},
    {"Noto Sans Thai", "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf", 0,
     "/usr/share/fonts/truetype/noto/NotoSansThai-Bold.ttf", 0},
    {"Noto Sans Arabic", "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf", 0,
     "/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf", 0},
};
// Tried in this order for characters the chosen font lacks.
const char* const kFallbacks[] = {"Noto Sans", "DejaVu Sans", "Noto Sans CJK KR", "Noto Sans Thai",
                                  "Noto Sans Arabic"};

// Matches the exact name and returns a pointer into the static table; the names in kFallbacks all
// occur there, so loops over them use the result unchecked.
const Family* FindFamily(const std::string& name) {
    for (const Family& f : kFamilies)
        if (name == f.name) return &f;
    return nullptr;
}
}  // namespace

struct FontLibrary {
    FT_Library ft = nullptr;
    // Weak, so a face closes once the last font using it goes; the maps of fonts below hold strong
    // references and keep theirs loaded.
    std::map<std::pair<std::string, int>, std::weak_ptr<Font::Face>> faces;
    std::map<std::string, std::shared_ptr<Font>> families;
    std::shared_ptr<Font> defaultFont;
    // Remembers a failed search too, so Default scans the disk and logs once until ResetCache.
    bool defaultTried = false;

    static FontLibrary& Get() {
        static FontLibrary lib;
        if (!lib.ft) FT_Init_FreeType(&lib.ft);
        return lib;
    }

    std::shared_ptr<Font::Face> OpenFace(const std::string& path, int index, bool quiet) {
        auto key = std::make_pair(path, index);
        // A miss leaves an empty entry for the key, which is filled at the end on success; an
        // expired entry locks to null and is reopened.
        if (auto f = faces[key].lock()) return f;
        FT_Face face = nullptr;
        if (!std::filesystem::exists(path) || FT_New_Face(ft, path.c_str(), index, &face) != 0) {
            if (!quiet) Log::Error("Font file cannot be read: " + path);
            return nullptr;
        }
        auto f = std::make_shared<Font::Face>();
        f->ft = face;
        f->path = path;
        f->index = index;
        f->hb = hb_ft_font_create_referenced(face);
        faces[key] = f;
        return f;
    }

    // Regular and bold faces of the fallback families, appended after `font`'s own.
    void AddFallbacks(Font& font, std::vector<std::shared_ptr<Font::Face>>& regular,
                      std::vector<std::shared_ptr<Font::Face>>& bold) {
        for (const char* name : kFallbacks) {
            const Family* fam = FindFamily(name);
            auto r = OpenFace(fam->regular, fam->regularIndex, true);
            if (!r) continue;
            bool dup = false;
            // Pointer equality suffices because OpenFace returns the same live face for the same
            // path and index; this keeps the font's own face from appearing twice.
            for (auto& e : regular) dup |= e == r;
            if (dup) continue;
            auto b = OpenFace(fam->bold, fam->boldIndex, true);
            regular.push_back(r);
            // Both lists grow together, so index i names the same family in each; the regular face
            // stands in for a missing bold.
            bold.push_back(b ? b : r);
        }
    }

    std::shared_ptr<Font> Make(const std::string& name, const std::string& path, int index,
                               const std::string& boldPath, int boldIndex, bool quiet) {
        auto r = OpenFace(path, index, quiet);
        if (!r) return nullptr;
        std::shared_ptr<Font::Face> b = boldPath.empty() ? nullptr : OpenFace(boldPath, boldIndex, true);
        auto font = std::shared_ptr<Font>(new Font());
        font->name_ = name;
        font->regular_.push_back(r);
        font->bold_.push_back(b ? b : r);
        AddFallbacks(*font, font->regular_, font->bold_);
        return font;
    }
};

Font::Face::~Face() {
    if (hb) hb_font_destroy(hb);
    // hb_ft_font_create_referenced holds its own reference to the FT face.
    if (ft) FT_Done_Face(ft);
}

void Font::Face::UseSize(int pixelSize) {
    if (pixelSize == currentSize) return;
    FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(pixelSize));
    // HarfBuzz keeps its own scale taken from the face and must be told of the change, or shaping
    // would go on using the old size.
    hb_ft_font_changed(hb);
    currentSize = pixelSize;
}

Font::~Font() = default;

std::shared_ptr<Font> Font::FromFile(const std::string& path, int faceIndex, const std::string& boldPath,
                                     int boldFaceIndex) {
    // The name is the file name without its extension, and the font itself is not cached: a second
    // call builds a new Font around any faces still open.
    return FontLibrary::Get().Make(std::filesystem::path(path).stem().string(), path, faceIndex, boldPath,
                                   boldFaceIndex, false);
}

std::shared_ptr<Font> Font::Find(const std::string& family) {
    auto& lib = FontLibrary::Get();
    auto it = lib.families.find(family);
    if (it != lib.families.end()) return it->second;
    const Family* fam = FindFamily(family);
    if (!fam) {
        Log::Error("Font not found: " + family);
        return nullptr;
    }
    auto font = lib.Make(fam->name, fam->regular, fam->regularIndex, fam->bold, fam->boldIndex, false);
    if (!font) {
        Log::Error("Font not found: " + family);
        return nullptr;
    }
    lib.families[family] = font;
    return font;
}

std::shared_ptr<Font> Font::Default() {
    auto& lib = FontLibrary::Get();
    if (lib.defaultFont || lib.defaultTried) return lib.defaultFont;
    lib.defaultTried = true;
    for (const char* name : kFallbacks) {
        const Family* fam = FindFamily(name);
        if (auto f = lib.Make(fam->name, fam->regular, fam->regularIndex, fam->bold, fam->boldIndex, true)) {
            lib.defaultFont = f;
            break;
        }
    }
    if (!lib.defaultFont) Log::Error("No system font could be loaded");
    return lib.defaultFont;
}

void Font::ResetCache() {
    auto& lib = FontLibrary::Get();
    // Destroys the pages, so AtlasGlyph references and their page pointers must not be used
    // afterwards; fonts still held by callers stay valid.
    GlyphAtlas::Instance().Reset();
    lib.families.clear();
    lib.defaultFont.reset();
    lib.defaultTried = false;
}

float Font::Ascent(int pixelSize) const {
    if (regular_.empty()) return pixelSize * 0.8f;
    regular_[0]->UseSize(pixelSize);
    // FreeType gives 26.6 fixed point, 64 units to a pixel: 832 becomes 13.
    return regular_[0]->ft->size->metrics.ascender / 64.0f;
}

float Font::Descent(int pixelSize) const {
    if (regular_.empty()) return pixelSize * 0.2f;
    regular_[0]->UseSize(pixelSize);
    return -regular_[0]->ft->size->metrics.descender / 64.0f;
}

float Font::LineHeight(int pixelSize) const {
    if (regular_.empty()) return pixelSize * 1.2f;
    regular_[0]->UseSize(pixelSize);
    return regular_[0]->ft->size->metrics.height / 64.0f;
}

std::vector<Font::FaceChoice> Font::FacesFor(bool bold) const {
    std::vector<FaceChoice> out;
    for (size_t i = 0; i < regular_.size(); ++i) {
        // Sharing one face in both lists means no bold file was opened, which is what asks for
        // emboldening.
        if (!bold)
            out.push_back({regular_[i].get(), false});
        else
            out.push_back({bold_[i].get(), bold_[i] == regular_[i]});
    }
    return out;
}

/* GLYPH ATLAS */

struct GlyphAtlas::Page {
    std::unique_ptr<Texture> texture;
    int x = 0, y = 0, rowHeight = 0;  // shelf packing
};

GlyphAtlas& GlyphAtlas::Instance() {
    static GlyphAtlas a;
    return a;
}

void GlyphAtlas::Reset() {
    glyphs_.clear();
    pages_.clear();
}

// The returned reference stays valid until Reset, because unordered_map does not move its elements
// when it grows.
const AtlasGlyph& GlyphAtlas::Get(Font::Face* face, uint32_t glyph, int pixelSize, bool embolden) {
    // Separators keep neighbouring numbers apart, and using path and index rather than the pointer
    // lets entries outlast a closed face.
    std::string key = face->path + "#" + std::to_string(face->index) + "#" + std::to_string(glyph) + "#" +
                      std::to_string(pixelSize) + (embolden ? "b" : "");
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    AtlasGlyph g;
    face->UseSize(pixelSize);
    if (FT_Load_Glyph(face->ft, glyph, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0) {
        FT_GlyphSlot slot = face->ft->glyph;
        // Strength is in 1/64 pixel: up to size 24 it stays at 64, one pixel, and at size 48 it is
        // 128.
        if (embolden && slot->format == FT_GLYPH_FORMAT_OUTLINE)
            FT_Outline_Embolden(&slot->outline, std::max<FT_Pos>(64, pixelSize * 64 / 24));
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_Bitmap& bm = slot->bitmap;
            g.width = static_cast<int>(bm.width);
            g.height = static_cast<int>(bm.rows);
            g.left = slot->bitmap_left;
            g.top = slot->bitmap_top;
            // 510 is the largest side that fits with the one-texel margins; an empty or larger
            // glyph keeps its measurements but has a null page.
            if (g.width > 0 && g.height > 0 && g.width <= kPage - 2 && g.height <= kPage - 2) {
                Page* page = pages_.empty() ? nullptr : pages_.back().get();
                auto fits = [&](Page* p) {
                    // At x = 500 a glyph 20 wide needs 521, so it opens a new shelf below the
                    // tallest glyph of the old one.
                    if (p->x + g.width + 1 > kPage) p->x = 1, p->y += p->rowHeight + 1, p->rowHeight = 0;
                    return p->y + g.height + 1 <= kPage;
                };
                if (!page || !fits(page)) {
                    pages_.push_back(std::make_unique<Page>());
                    page = pages_.back().get();
                    page->texture = std::make_unique<Texture>(kPage, kPage);
                    page->texture->name = "Glyph Atlas";
                    page->texture->filterMode = FilterMode::Bilinear;
                    // White everywhere; glyph coverage goes into alpha.
                    page->texture->Fill({255, 255, 255, 0});
                    page->x = page->y = 1;
                }
                uint8_t* px = page->texture->MutableData();
                // Source rows are pitch bytes apart, which can exceed the width; only every fourth
                // target byte, the alpha, is written.
                for (int row = 0; row < g.height; ++row)
                    for (int col = 0; col < g.width; ++col)
                        px[((page->y + row) * kPage + page->x + col) * 4 + 3] =
                            bm.buffer[row * bm.pitch + col];
                g.page = page->texture.get();
                g.uv = Rect(static_cast<float>(page->x) / kPage, static_cast<float>(page->y) / kPage,
                            static_cast<float>(g.width) / kPage, static_cast<float>(g.height) / kPage);
                // The spare texel keeps bilinear filtering from picking up the neighbouring glyph.
                page->x += g.width + 1;
                page->rowHeight = std::max(page->rowHeight, g.height);
            }
        }
    }
    // Failed glyphs are stored as well, empty, so they are not loaded again on every request.
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace engine
