#pragma once
// `Font`: a typeface loaded with FreeType (regular and bold files), with the system fallback
// chain for scripts it lacks (Latin, Korean, Japanese, Simplified and Traditional Chinese, Thai,
// Arabic from Debian's Noto and DejaVu fonts). Glyphs are rasterised into a shared atlas.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class Texture;

class Font : public Tracked {
  public:
    ~Font() override;

    // A font from a file (".ttf", ".otf", ".ttc" with a face index); nullptr with an error line
    // when the file is missing or unreadable. `boldPath` may be empty (bold is then emboldened).
    static std::shared_ptr<Font> FromFile(const std::string& path, int faceIndex = 0,
                                          const std::string& boldPath = "", int boldFaceIndex = 0);
    // A font by family name: "Noto Sans", "DejaVu Sans", "Noto Sans CJK KR" (JP, SC, TC),
    // "Noto Sans Thai", "Noto Sans Arabic". nullptr with an error line when unknown or missing.
    static std::shared_ptr<Font> Find(const std::string& family);
    // "Noto Sans" (or "DejaVu Sans" when Noto is missing); never null when any system font exists.
    static std::shared_ptr<Font> Default();
    // Frees the glyph atlas and the cached fonts (tests).
    static void ResetCache();

    const std::string& name() const { return name_; }

    /* METRICS AT A PIXEL SIZE (pixels, y down from the baseline) */
    float Ascent(int pixelSize) const;
    float Descent(int pixelSize) const;  // positive below the baseline
    float LineHeight(int pixelSize) const;

    // Internal: the faces for shaping, the font's own first, then the fallbacks; embolden is
    // set where bold has no file of its own.
    struct Face;
    struct FaceChoice {
        Face* face;
        bool embolden;
    };
    std::vector<FaceChoice> FacesFor(bool bold) const;

  private:
    Font() = default;
    friend struct FontLibrary;
    std::string name_;
    std::vector<std::shared_ptr<Face>> regular_;
    std::vector<std::shared_ptr<Face>> bold_;
};

}  // namespace engine
