#pragma once
// The row kernels of the software renderer (internal to engine/render): each fills or blends one
// horizontal run of target pixels from a texture, a single colour or a run of texels at one
// texel per pixel. Texel coordinates are 16.16 fixed point (bilinear ones offset by half a texel).
#include <cstddef>
#include <cstdint>

#include "engine/render/shader.h"

namespace engine::spans {

// What a textured span reads.
struct Source {
    const uint32_t* texels = nullptr;   // premultiplied for the premultiplying blends, else as stored
    const uint8_t* coverage = nullptr;  // one byte per texel when r == g == b == a everywhere
    const uint32_t* extents = nullptr;  // per row: first | end << 16 of its texels that are not zero
    int w = 1, h = 1;
    bool repeat = false;
    uint32_t k[4] = {255, 255, 255, 255};  // tint per channel

    uint32_t PackedTint() const { return k[0] | (k[1] << 8) | (k[2] << 16) | (k[3] << 24); }
};

// One row of n pixels from texel (U, V), stepping by (dU, dV) per pixel.
using SpanFn = void (*)(uint32_t* dst, int n, int32_t U, int32_t V, int32_t dU, int32_t dV, const Source& s);
// The blend is the kernel blend (straight over runs as premultiplied over on premultiplied texels).
SpanFn PickSpan(BlendMode blend, bool bilinear, bool tinted);

// Rows of an axis-aligned bilinear mapping: row r of `rows` is n pixels at dst + r * stride, from
// texel (U, V[r]) stepping dU a pixel along the row.
using RowsFn = void (*)(uint32_t* dst, ptrdiff_t stride, int rows, int n, int32_t U, int32_t dU,
                        const int32_t* V, const Source& s);
RowsFn PickRows(BlendMode blend, bool tinted);

// n pixels of one (premultiplied, except for Replace) source pixel blended in.
using SolidFn = void (*)(uint32_t* dst, int n, uint32_t pixel);
SolidFn PickSolid(BlendMode blend);

// n texels at one per pixel: `texels` is the first one as stored; `premultiply` multiplies colour
// by alpha on the way (the same bytes as the premultiplied copy of the texture), `tinted` applies k.
using DirectFn = void (*)(uint32_t* dst, int n, const uint32_t* texels, const uint32_t k[4]);
DirectFn PickDirect(BlendMode blend, bool tinted, bool premultiply);

}  // namespace engine::spans
