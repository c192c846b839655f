/*
 * Render target whose colour pixels and depth values are made only when needed. Create allocates
 * the pixels, and Clear, ClearDepth, CopyFrom and depthBuffer call it first, so they also work on
 * a new or released target. Clearing depth only sets a flag, which depthBuffer settles when the
 * values are next asked for. One file-wide reference holds the active target.
 */
#include "engine/render/render_texture.h"

#include <algorithm>
#include <cstring>

#include "engine/render/graphics.h"

namespace engine {

namespace {
Ref<RenderTexture> g_activeRef;
}  // namespace

// Only records the size, at least 1 by 1; no pixels are allocated until Create.
RenderTexture::RenderTexture(int width, int height, int depthBits) : depthBits_(depthBits) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    filterMode = FilterMode::Bilinear;
}

RenderTexture::~RenderTexture() = default;

bool RenderTexture::Create() {
    if (created_) return false;
    Allocate(width_, height_);
    depthStale_ = true;
    created_ = true;
    return true;
}

void RenderTexture::Release() {
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    std::vector<uint8_t>().swap(pixels_);
    std::vector<float>().swap(depth_);
    created_ = false;
    MarkChanged();
}

void RenderTexture::SetSize(int width, int height) {
    width = std::max(1, width), height = std::max(1, height);
    // Compared after clamping, so asking for 0 by 0 on a 1 by 1 target keeps its contents.
    if (width == width_ && height == height_) return;
    Release();
    width_ = width, height_ = height;
}

void RenderTexture::Clear(Color color, bool clearDepth) {
    Create();
    Fill(Color32::FromColor(color));
    if (clearDepth) ClearDepth();
}

void RenderTexture::ClearDepth() {
    Create();
    depthStale_ = true;
}

float* RenderTexture::depthBuffer() {
    if (depthBits_ <= 0) return nullptr;
    Create();
    if (depthStale_) {
        // Sizes and clears the buffer in one step, so after a resize it fits the new dimensions.
        // The cast comes before the multiplication to keep it out of int range.
        depth_.assign(static_cast<size_t>(width_) * height_, 1.0f);
        depthStale_ = false;
    }
    return depth_.data();
}

RenderTexture* RenderTexture::active() {
    return g_activeRef.get();
}

void RenderTexture::SetActive(RenderTexture* target) {
    g_activeRef = target;
}

void RenderTexture::CopyFrom(const Texture& src) {
    Create();
    Graphics::CopyTexture(src, *this);
}

void RenderTexture::ReadPixels(Texture& dest, RectInt source, int destX, int destY) {
    RenderTexture& from = Graphics::Target();
    if (auto* rt = dynamic_cast<RenderTexture*>(&dest)) rt->Create();
    if (dest.byteSize() == 0) return;
    int x0 = std::max(0, source.x), y0 = std::max(0, source.y);
    int x1 = std::min(from.width(), source.x + source.width),
        y1 = std::min(from.height(), source.y + source.height);
    // Shift the destination by what the source clip removed.
    int dx = destX + (x0 - source.x), dy = destY + (y0 - source.y);
    // A negative destination skips source columns instead: destX -2 with source.x 0 starts reading
    // at column 2 and writing at 0.
    if (dx < 0) x0 -= dx, dx = 0;
    if (dy < 0) y0 -= dy, dy = 0;
    // Keeps the copy inside the destination: 10 pixels wide with dx 8 leaves at most two columns.
    x1 = std::min(x1, x0 + dest.width() - dx);
    y1 = std::min(y1, y0 + dest.height() - dy);
    if (x1 <= x0 || y1 <= y0) return;
    bool rgb = dest.format() == TextureFormat::RGB24;
    uint8_t* out = dest.MutableData();
    const uint8_t* in = from.data();
    for (int y = y0; y < y1; ++y) {
        uint8_t* o = out + (static_cast<size_t>(dy + y - y0) * dest.width() + dx) * 4;
        const uint8_t* s = in + (static_cast<size_t>(y) * from.width() + x0) * 4;
        size_t n = static_cast<size_t>(x1 - x0);
        std::memcpy(o, s, n * 4);
        // RGB24 pixels also take four bytes here, so the copied alpha is overwritten.
        if (rgb)
            for (size_t i = 0; i < n; ++i) o[i * 4 + 3] = 255;
    }
}

}  // namespace engine
