/*
 * Keeps an image as four bytes per pixel and serves it to callers as colours, filtered samples,
 * PNG bytes, mip levels and forms prepared for drawing. Writers change the base pixels and raise a
 * version counter; the smaller mip levels follow only when Apply rebuilds them from the base. The
 * premultiplied pixels, coverage planes and row extents are built on first request, kept in one
 * lazily made cache, and dropped together once the version or the number of levels has moved on.
 * Format RGB24 is held to by the pixel setters, which force alpha to 255.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/render/pixel_ops.h"
#include "engine/render/png.h"

namespace engine {

// Derived data for one version of the pixels. In the two-element arrays, index 0 is built from the
// raw pixels and index 1 from the premultiplied ones; the inner index is the mip level.
struct Texture::PremulCache {
    // Starts at 0 while a texture's version starts at 1, so a new cache is seen as stale and gets
    // its per-level vectors sized on first use.
    uint64_t version = 0;
    // Premultiplied RGBA per level; an empty vector means not built yet.
    std::vector<std::vector<uint8_t>> levels;
    // Per level and source (raw, premultiplied): 0 unknown, 1 grey, 2 not grey.
    std::vector<int> greyState[2];
    // Filled just for levels whose greyState is 1.
    std::vector<std::vector<uint8_t>> planes[2];
    std::vector<std::vector<uint32_t>> extents[2];
};

namespace {
// Needs size > 0, since Repeat divides by it; callers rule out empty textures first. The C++
// remainder keeps the sign, hence the correction: with size 4, -1 gives -1 and then 3, while Clamp
// gives 0.
inline int WrapCoord(int v, int size, WrapMode mode) {
    if (mode == WrapMode::Repeat) {
        v %= size;
        return v < 0 ? v + size : v;
    }
    return v < 0 ? 0 : (v >= size ? size - 1 : v);
}
inline uint8_t ToByte(float f) {
    f = f < 0 ? 0 : (f > 1 ? 1 : f);
    return static_cast<uint8_t>(std::lround(f * 255.0f));
}
// Round(a * b / 255) for a, b in 0..255.
inline uint8_t Mul255(unsigned a, unsigned b) {
    unsigned t = a * b + 128;
    return static_cast<uint8_t>((t + (t >> 8)) >> 8);
}
}  // namespace

Texture::Texture(int width, int height, TextureFormat format, bool mipChain)
    : format_(format), mipChain_(mipChain) {
    Allocate(width, height);
}

// The cache, version counters and row marks are not copied: the copy starts again at version 1 and
// builds its own cache. Version numbers therefore compare only within one texture.
Texture::Texture(const Texture& o)
    : Tracked(o),
      name(o.name),
      filterMode(o.filterMode),
      wrapMode(o.wrapMode),
      width_(o.width_),
      height_(o.height_),
      format_(o.format_),
      mipChain_(o.mipChain_),
      pixels_(o.pixels_),
      mips_(o.mips_) {}

Texture::Texture() = default;
// Defined here because destroying the unique_ptr needs the complete PremulCache, which the header
// only declares.
Texture::~Texture() = default;

// Reads format_, so callers set it first. Negative sizes become 0, old pixels and mips are
// dropped, and RGB24 starts opaque black instead of transparent.
void Texture::Allocate(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    if (format_ == TextureFormat::RGB24)
        for (size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 255;
    mips_.clear();
    MarkChanged();
}

// Computed from the size, so it gives the full count even before Apply has built the levels. An
// 8x2 image counts 4: 8x2, 4x1, 2x1, 1x1.
int Texture::mipmapCount() const {
    if (!mipChain_) return 1;
    int n = 1, w = width_, h = height_;
    while (w > 1 || h > 1) {
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        ++n;
    }
    return n;
}

// Sizes are checked before anything is assigned, so a refused call leaves the texture as it was.
bool Texture::Reinitialize(int width, int height, TextureFormat format, bool mipChain) {
    if (width < 1 || height < 1) return false;
    format_ = format;
    mipChain_ = mipChain;
    Allocate(width, height);
    return true;
}

bool Texture::Resize(int width, int height) {
    return Reinitialize(width, height, format_, mipChain_);
}

Color32 Texture::GetPixel32(int x, int y) const {
    if (pixels_.empty()) return {0, 0, 0, 0};
    x = WrapCoord(x, width_, wrapMode);
    y = WrapCoord(y, height_, wrapMode);
    const uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

Color Texture::GetPixel(int x, int y) const {
    return GetPixel32(x, y).ToColor();
}

// Leaves existing mip levels untouched until the next Apply.
void Texture::SetPixel32(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return;
    uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = format_ == TextureFormat::RGB24 ? 255 : c.a;
    MarkChanged();
}

void Texture::SetPixel(int x, int y, Color c) {
    SetPixel32(x, y, Color32::FromColor(c));
}

std::vector<Color> Texture::GetPixels() const {
    return GetPixels(0, 0, width_, height_);
}

// Goes through GetPixel, so parts of the block outside the image are filled according to wrapMode,
// unlike SetPixels, which skips them.
std::vector<Color> Texture::GetPixels(int x, int y, int bw, int bh) const {
    std::vector<Color> out;
    if (bw <= 0 || bh <= 0) return out;
    out.reserve(static_cast<size_t>(bw) * bh);
    for (int j = 0; j < bh; ++j)
        for (int i = 0; i < bw; ++i) out.push_back(GetPixel(x + i, y + j));
    return out;
}

// Extra entries are ignored; too few log an error and write nothing.
void Texture::SetPixels(const std::vector<Color>& colors) {
    if (colors.size() < static_cast<size_t>(width_) * height_) {
        Log::Error("Texture.SetPixels: expected " + std::to_string(width_ * height_) + " colours, got " +
                   std::to_string(colors.size()));
        return;
    }
    SetPixels(0, 0, width_, height_, colors.data());
}

void Texture::SetPixels(int x, int y, int bw, int bh, const Color* colors) {
    if (!colors || pixels_.empty()) return;
    for (int j = 0; j < bh; ++j)
        for (int i = 0; i < bw; ++i) {
            int px = x + i, py = y + j;
            if (px < 0 || py < 0 || px >= width_ || py >= height_) continue;
            // The index uses the block's own width, so clipped pixels still use up their entry and
            // the rest stay aligned.
            Color c = colors[static_cast<size_t>(j) * bw + i];
            uint8_t* p = pixels_.data() + (static_cast<size_t>(py) * width_ + px) * 4;
            p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b);
            p[3] = format_ == TextureFormat::RGB24 ? 255 : ToByte(c.a);
        }
    MarkChanged();
}

std::vector<Color32> Texture::GetPixels32() const {
    std::vector<Color32> out(static_cast<size_t>(width_) * height_);
    // Relies on Color32 being exactly four bytes in r, g, b, a order, matching the stored pixels.
    if (!out.empty()) std::memcpy(out.data(), pixels_.data(), pixels_.size());
    return out;
}

void Texture::SetPixels32(const std::vector<Color32>& colors) {
    if (colors.size() < static_cast<size_t>(width_) * height_) {
        Log::Error("Texture.SetPixels32: expected " + std::to_string(width_ * height_) + " colours, got " +
                   std::to_string(colors.size()));
        return;
    }
    SetPixels32(0, 0, width_, height_, colors.data());
}

void Texture::SetPixels32(int x, int y, int bw, int bh, const Color32* colors) {
    if (!colors || pixels_.empty()) return;
    for (int j = 0; j < bh; ++j) {
        int py = y + j;
        if (py < 0 || py >= height_) continue;
        for (int i = 0; i < bw; ++i) {
            int px = x + i;
            if (px < 0 || px >= width_) continue;
            Color32 c = colors[static_cast<size_t>(j) * bw + i];
            uint8_t* p = pixels_.data() + (static_cast<size_t>(py) * width_ + px) * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = format_ == TextureFormat::RGB24 ? 255 : c.a;
        }
    }
    MarkChanged();
}

void Texture::Fill(Color32 c) {
    if (format_ == TextureFormat::RGB24) c.a = 255;
    // Packs red into the lowest byte, which a little-endian machine stores first: {1, 2, 3, 4}
    // becomes 0x04030201.
    const uint32_t value = c.r | (c.g << 8) | (c.b << 16) | (static_cast<uint32_t>(c.a) << 24);
    pixel::FillPixels(reinterpret_cast<uint32_t*>(pixels_.data()), pixels_.size() / 4, value);
    MarkChanged();
}

Color Texture::GetPixelBilinear(float u, float v) const {
    if (width_ == 0 || height_ == 0) return Color::clear();
    // Texel centres lie at half positions, hence the -0.5. At width 4, u = 0.5 gives fx = 1.5:
    // columns 1 and 2 mixed equally.
    float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
    // Floor, not truncation, keeps tx and ty in 0..1 for negative positions: u = 0 gives fx =
    // -0.5, x0 = -1, tx = 0.5. GetPixel then resolves column -1 by wrapMode.
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    Color a = GetPixel(x0, y0), b = GetPixel(x0 + 1, y0), c = GetPixel(x0, y0 + 1),
          d = GetPixel(x0 + 1, y0 + 1);
    return Color::LerpUnclamped(Color::LerpUnclamped(a, b, tx), Color::LerpUnclamped(c, d, tx), ty);
}

Color Texture::Sample(float u, float v) const {
    if (filterMode == FilterMode::Bilinear) return GetPixelBilinear(u, v);
    if (width_ == 0 || height_ == 0) return Color::clear();
    // At u = 1 the column equals the width, which Clamp turns into the last column and Repeat into
    // column 0.
    return GetPixel(static_cast<int>(std::floor(u * width_)), static_cast<int>(std::floor(v * height_)));
}

// With updateMipmaps false the old levels stay, but the version still rises and cached data is
// rebuilt.
void Texture::Apply(bool updateMipmaps) {
    if (mipChain_ && updateMipmaps) {
        mips_.clear();
        const uint8_t* src = pixels_.data();
        int w = width_, h = height_;
        while (w > 1 || h > 1) {
            int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
            std::vector<uint8_t> level(static_cast<size_t>(nw) * nh * 4);
            for (int y = 0; y < nh; ++y)
                for (int x = 0; x < nw; ++x) {
                    // The clamp matters once a side has shrunk to 1: both samples then take index
                    // 0, so a 4x1 level averages each pair twice.
                    int sx0 = std::min(2 * x, w - 1), sx1 = std::min(2 * x + 1, w - 1);
                    int sy0 = std::min(2 * y, h - 1), sy1 = std::min(2 * y + 1, h - 1);
                    for (int c = 0; c < 4; ++c) {
                        unsigned s = src[(sy0 * w + sx0) * 4 + c] + src[(sy0 * w + sx1) * 4 + c] +
                                     src[(sy1 * w + sx0) * 4 + c] + src[(sy1 * w + sx1) * 4 + c];
                        // Adding 2 rounds to nearest: a sum of 1020 gives 255, a sum of 6 gives 2.
                        level[(y * nw + x) * 4 + c] = static_cast<uint8_t>((s + 2) / 4);
                    }
                }
            mips_.push_back(std::move(level));
            // Each level is made from the one before. Growing mips_ later moves the inner vectors
            // without moving their buffers, so this pointer stays valid.
            src = mips_.back().data();
            w = nw, h = nh;
        }
    }
    MarkChanged();
}

bool Texture::LoadImage(const std::string& pngBytes) {
    // Decoding comes before any member is changed, which is what keeps the texture intact on
    // failure.
    auto img = DecodePng(pngBytes, format_ == TextureFormat::RGB24);
    if (!img) return false;
    int w = img->width, h = img->height;
    std::vector<uint8_t> px;
    if (img->channels == 3) {
        px.resize(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i) {
            px[i * 4] = img->pixels[i * 3], px[i * 4 + 1] = img->pixels[i * 3 + 1],
                   px[i * 4 + 2] = img->pixels[i * 3 + 2];
            px[i * 4 + 3] = 255;
        }
    } else {
        // Taken over as is, so the decoder must deliver four bytes per pixel here. An RGB24
        // texture switches to RGBA32 to keep the image's alpha.
        px = std::move(img->pixels);
        if (format_ == TextureFormat::RGB24) format_ = TextureFormat::RGBA32;
    }
    width_ = w, height_ = h;
    pixels_ = std::move(px);
    mips_.clear();
    Apply(true);
    return true;
}

std::string Texture::EncodeToPNG() const {
    if (width_ == 0 || height_ == 0) return {};
    if (format_ == TextureFormat::RGB24) {
        std::vector<uint8_t> rgb(static_cast<size_t>(width_) * height_ * 3);
        for (size_t i = 0, n = static_cast<size_t>(width_) * height_; i < n; ++i) {
            rgb[i * 3] = pixels_[i * 4], rgb[i * 3 + 1] = pixels_[i * 4 + 1],
                    rgb[i * 3 + 2] = pixels_[i * 4 + 2];
        }
        return EncodePng(rgb.data(), width_, height_, 3);
    }
    return EncodePng(pixels_.data(), width_, height_, 4);
}

// The change is recorded when the pointer is handed out, not when it is written through. Finish
// writing before cached data is requested, or call this again or MarkChanged afterwards.
uint8_t* Texture::MutableData() {
    MarkChanged();
    return pixels_.data();
}

const uint8_t* Texture::MipData(int level) const {
    if (level <= 0 || mips_.empty()) return pixels_.data();
    // Levels past the end give the smallest one; mips_ starts at level 1, hence the -1.
    return mips_[std::min<size_t>(level, mips_.size()) - 1].data();
}

// Limits the level as MipData does and halves as Apply does, so size and data agree. Width 5 gives
// 2, then 1.
int Texture::MipWidth(int level) const {
    int w = width_;
    int n = std::min<int>(level, static_cast<int>(mips_.size()));
    for (int i = 0; i < n; ++i) w = std::max(1, w / 2);
    return w;
}

int Texture::MipHeight(int level) const {
    int h = height_;
    int n = std::min<int>(level, static_cast<int>(mips_.size()));
    for (int i = 0; i < n; ++i) h = std::max(1, h / 2);
    return h;
}

void Texture::MarkChanged() {
    wholeVersion_ = ++version_;
}

// Raises version_ but not wholeVersion_, so RowsChangedSince can report a partial span. An empty
// range still raises the version, with no row marked.
uint8_t* Texture::MutableRows(int y0, int y1) {
    ++version_;
    y0 = std::max(y0, 0), y1 = std::min(y1, height_);
    if (y0 < y1) {
        // Marks from another height can be thrown away, because the size change itself raised
        // wholeVersion_.
        if (rowVersions_.size() != static_cast<size_t>(height_)) rowVersions_.assign(height_, 0);
        std::fill(rowVersions_.begin() + y0, rowVersions_.begin() + y1, version_);
    }
    return pixels_.data();
}

// Example: whole image changed at 5, row 2 at 6, row 7 at 7. Since 4 gives every row, since 5
// gives [2, 8), since 6 gives [7, 8).
void Texture::RowsChangedSince(uint64_t version, int& y0, int& y1) const {
    y0 = y1 = 0;
    if (wholeVersion_ > version) {
        y1 = height_;
        return;
    }
    if (rowVersions_.size() != static_cast<size_t>(height_)) return;
    int first = 0, end = height_;
    while (first < end && rowVersions_[first] <= version) ++first;
    while (end > first && rowVersions_[end - 1] <= version) --end;
    y0 = first, y1 = end;
}

// Clearing drops the buffers, so pointers obtained from the cache last only until the first cached
// request after a change.
Texture::PremulCache& Texture::Cache() const {
    if (!premul_) premul_ = std::make_unique<PremulCache>();
    size_t levels = 1 + mips_.size();
    if (premul_->version != version_ || premul_->levels.size() != levels) {
        premul_->levels.assign(levels, {});
        for (int k = 0; k < 2; ++k) {
            premul_->greyState[k].assign(levels, 0);
            premul_->planes[k].assign(levels, {});
            premul_->extents[k].assign(levels, {});
        }
        premul_->version = version_;
    }
    return *premul_;
}

const uint8_t* Texture::PremultipliedData(int level) const {
    PremulCache& cache = Cache();
    level = std::clamp(level, 0, static_cast<int>(cache.levels.size()) - 1);
    auto& out = cache.levels[level];
    if (out.empty()) {
        const uint8_t* src = MipData(level);
        size_t n = static_cast<size_t>(MipWidth(level)) * MipHeight(level) * 4;
        out.resize(n);
        // Two channels per multiply; alpha is put back as it was.
        for (size_t i = 0; i < n; i += 4) {
            uint32_t p;
            std::memcpy(&p, src + i, 4);
            uint32_t a = p >> 24;
            if (a != 255) {
                // Red and blue are multiplied together in separate 16-bit halves. The largest
                // value, 255 * 255 + 128 = 65153, fits in 16 bits, so neither spills into the
                // other. For red 200 and alpha 128: 25728, plus 100, shifted by 8, gives 100.
                uint32_t rb = (p & 0x00FF00FFu) * a + 0x00800080u;
                uint32_t g = ((p >> 8) & 0xFFu) * a + 0x80u;
                rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
                g = ((g + (g >> 8)) >> 8) & 0xFFu;
                p = rb | (g << 8) | (a << 24);
            }
            std::memcpy(out.data() + i, &p, 4);
        }
    }
    return out.data();
}

// The answer depends on the source: white at alpha 128 is not uniform raw, but premultiplied it is
// 128 in all four channels. A negative result is remembered too, so the scan runs once per
// version.
const uint8_t* Texture::CoverageData(int level, bool premultiplied) const {
    PremulCache& cache = Cache();
    level = std::clamp(level, 0, static_cast<int>(cache.levels.size()) - 1);
    int k = premultiplied ? 1 : 0;
    // This reference survives the PremultipliedData call below, as the version has not changed and
    // Cache() resets nothing.
    int& state = cache.greyState[k][level];
    if (state == 0) {
        const uint8_t* src = premultiplied ? PremultipliedData(level) : MipData(level);
        size_t n = static_cast<size_t>(MipWidth(level)) * MipHeight(level);
        std::vector<uint8_t> plane(n);
        state = 1;
        for (size_t i = 0; i < n; ++i) {
            const uint8_t* p = src + i * 4;
            if (p[0] != p[3] || p[1] != p[3] || p[2] != p[3]) {
                state = 2;
                break;
            }
            plane[i] = p[3];
        }
        if (state == 1) cache.planes[k][level] = std::move(plane);
    }
    return state == 1 ? cache.planes[k][level].data() : nullptr;
}

const uint32_t* Texture::RowExtents(int level, bool premultiplied) const {
    PremulCache& cache = Cache();
    level = std::clamp(level, 0, static_cast<int>(cache.levels.size()) - 1);
    const int w = MipWidth(level), h = MipHeight(level);
    // The end column can equal the width and must fit in 16 bits.
    if (w > 65535) return nullptr;
    auto& out = cache.extents[premultiplied ? 1 : 0][level];
    if (out.empty()) {
        const uint32_t* px =
            reinterpret_cast<const uint32_t*>(premultiplied ? PremultipliedData(level) : MipData(level));
        out.resize(h);
        for (int y = 0; y < h; ++y) {
            const uint32_t* row = px + static_cast<size_t>(y) * w;
            int first = 0, end = w;
            while (first < w && row[first] == 0) ++first;
            while (end > first && row[end - 1] == 0) --end;
            // Columns 2 to 4 in use give first 2 and end 5, packed as 2 | 5 << 16 = 327682. A row
            // with content has end of at least 1, so 0 can stand for a clear row.
            out[y] = first < end ? static_cast<uint32_t>(first) | (static_cast<uint32_t>(end) << 16) : 0;
        }
    }
    return out.data();
}

}  // namespace engine
