#pragma once
// `Texture`: an RGBA8 image in CPU memory (top row first, (0, 0) is the top-left pixel), with
// filter and wrap modes and an optional mip chain. The software renderer reads it directly.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };
// Pixels are always stored as RGBA8; RGB24 textures keep alpha at 255 and encode without it.
enum class TextureFormat { RGBA32, RGB24 };

class Texture : public Tracked {
  public:
    Texture();
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);
    Texture(const Texture& o);
    Texture& operator=(const Texture&) = delete;
    ~Texture() override;

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;

    /* SIZE AND FORMAT */
    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    bool mipChain() const { return mipChain_; }
    // Levels including the full-size one (1 without a mip chain).
    int mipmapCount() const;
    // New size, format and mip flag; the pixels become transparent black.
    bool Reinitialize(int width, int height, TextureFormat format, bool mipChain);
    // New size keeping the format; the pixels become transparent black. False for sizes < 1.
    bool Resize(int width, int height);

    /* PIXELS (out-of-range coordinates follow wrapMode) */
    Color32 GetPixel32(int x, int y) const;
    Color GetPixel(int x, int y) const;
    void SetPixel32(int x, int y, Color32 c);  // outside the texture: ignored
    void SetPixel(int x, int y, Color c);
    // Whole image or a block, row by row from the top row.
    std::vector<Color> GetPixels() const;
    std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    void SetPixels(const std::vector<Color>& colors);  // must hold width * height entries
    void SetPixels(int x, int y, int blockWidth, int blockHeight, const Color* colors);
    std::vector<Color32> GetPixels32() const;
    void SetPixels32(const std::vector<Color32>& colors);
    void SetPixels32(int x, int y, int blockWidth, int blockHeight, const Color32* colors);
    void Fill(Color32 c);

    /* SAMPLING (u right, v down, 0..1 across the texture) */
    // Bilinear filtering of straight colours between texel centres, whatever filterMode says.
    Color GetPixelBilinear(float u, float v) const;
    // Filtered by filterMode.
    Color Sample(float u, float v) const;

    // Rebuilds the mip chain (when the texture has one) and marks the pixels changed.
    void Apply(bool updateMipmaps = true);

    /* PNG */
    // Replaces size and pixels with the decoded image (RGB24 when the image has no alpha and this
    // texture is RGB24). False with a logged error for bad or truncated data; the texture is unchanged.
    bool LoadImage(const std::string& pngBytes);
    // RGBA (or RGB for RGB24 textures) PNG bytes; empty when the texture is empty.
    std::string EncodeToPNG() const;

    /* RAW ACCESS (renderer and fast copies) */
    const uint8_t* data() const { return pixels_.data(); }
    // Writable pixels; marks them changed.
    uint8_t* MutableData();
    size_t byteSize() const { return pixels_.size(); }
    // Level 0 is the full image; higher levels exist only after Apply with a mip chain.
    const uint8_t* MipData(int level) const;
    int MipWidth(int level) const;
    int MipHeight(int level) const;
    // Bumped by every change of the pixels (caches compare it).
    uint64_t version() const { return version_; }
    void MarkChanged();
    // Writable pixels where only rows [y0, y1) are changed (clamped to the image); marks them.
    uint8_t* MutableRows(int y0, int y1);
    // The rows [y0, y1) changed since `version` (y0 == y1 when none): every row after a change of
    // the whole image, else the span from the first to the last changed row.
    void RowsChangedSince(uint64_t version, int& y0, int& y1) const;
    // Level pixels with colour multiplied by alpha, rebuilt lazily after changes (renderer use).
    const uint8_t* PremultipliedData(int level) const;
    // When every texel of the level (premultiplied or raw) has r == g == b == a, its one-byte
    // plane of those values; otherwise nullptr. Lets the renderer filter one channel, not four.
    const uint8_t* CoverageData(int level, bool premultiplied) const;
    // Per row of the level (premultiplied or raw): first | end << 16, the columns [first, end)
    // outside which every texel is zero (0 for a clear row); nullptr for levels over 65535 wide.
    const uint32_t* RowExtents(int level, bool premultiplied) const;

  protected:
    void Allocate(int width, int height);

    int width_ = 0;
    int height_ = 0;
    TextureFormat format_ = TextureFormat::RGBA32;
    bool mipChain_ = false;
    std::vector<uint8_t> pixels_;
    std::vector<std::vector<uint8_t>> mips_;  // levels 1..n
    uint64_t version_ = 1;
    uint64_t wholeVersion_ = 1;          // the last change of the whole image
    std::vector<uint64_t> rowVersions_;  // per row, its last change alone (made on first use)

  private:
    struct PremulCache;
    PremulCache& Cache() const;
    mutable std::unique_ptr<PremulCache> premul_;
};

}  // namespace engine
