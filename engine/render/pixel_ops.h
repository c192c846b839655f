#pragma once
// Pixel arithmetic shared by the renderer's kernels (internal to engine/render): RGBA8 pixels as
// little-endian 32-bit words (r in the low byte), rounded multiplies by x / 255, blends of a
// premultiplied source, and word-wide fills and copies. SSE2 where the compiler offers it; every
// vector form gives the same bytes as the scalar one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/render/shader.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace engine::pixel {

constexpr uint32_t kLanes = 0x00FF00FFu;

// Round(a * b / 255) for a, b in 0..255.
inline uint32_t Mul255(uint32_t a, uint32_t b) {
    uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// Each 8-bit channel of `p` times m / 255, rounded.
inline uint32_t ScaleSwar(uint32_t p, uint32_t m) {
    uint32_t rb = (p & kLanes) * m + 0x00800080u;
    uint32_t ga = ((p >> 8) & kLanes) * m + 0x00800080u;
    rb = ((rb + ((rb >> 8) & kLanes)) >> 8) & kLanes;
    ga = ((ga + ((ga >> 8) & kLanes)) >> 8) & kLanes;
    return rb | (ga << 8);
}

// Channel-wise saturating add.
inline uint32_t AddSat(uint32_t a, uint32_t b) {
    uint32_t rb = (a & kLanes) + (b & kLanes);
    uint32_t ga = ((a >> 8) & kLanes) + ((b >> 8) & kLanes);
    rb |= 0x01000100u - ((rb >> 8) & 0x00010001u);
    ga |= 0x01000100u - ((ga >> 8) & 0x00010001u);
    return (rb & kLanes) | ((ga & kLanes) << 8);
}

// Linear blend of two pixels with weight f/256 towards b.
inline uint32_t LerpSwar(uint32_t a, uint32_t b, uint32_t f) {
    uint32_t g = 256 - f;
    uint32_t rb = ((a & kLanes) * g + (b & kLanes) * f + 0x00800080u) >> 8;
    uint32_t ga = (((a >> 8) & kLanes) * g + ((b >> 8) & kLanes) * f + 0x00800080u) >> 8;
    return (rb & kLanes) | ((ga & kLanes) << 8);
}

// Each channel times its factor k[c] / 255.
inline uint32_t Tint(uint32_t p, const uint32_t k[4]) {
    return Mul255(p & 255, k[0]) | (Mul255((p >> 8) & 255, k[1]) << 8) |
           (Mul255((p >> 16) & 255, k[2]) << 16) | (Mul255(p >> 24, k[3]) << 24);
}

// Colour multiplied by alpha, alpha kept.
inline uint32_t Premultiply(uint32_t p) {
    uint32_t a = p >> 24;
    if (a == 255) return p;
    uint32_t rb = (p & kLanes) * a + 0x00800080u;
    uint32_t g = ((p >> 8) & 0xFFu) * a + 0x80u;
    rb = ((rb + ((rb >> 8) & kLanes)) >> 8) & kLanes;
    g = ((g + (g >> 8)) >> 8) & 0xFFu;
    return rb | (g << 8) | (a << 24);
}

// Blends a source pixel (premultiplied, except for Replace) into the destination.
template <BlendMode B>
inline void BlendPixel(uint32_t& d, uint32_t s) {
    if constexpr (B == BlendMode::Replace) {
        d = s;
    } else if constexpr (B == BlendMode::Additive) {
        d = AddSat(d, s);
    } else if constexpr (B == BlendMode::Multiply) {
        uint32_t ia = 255 - (s >> 24);
        uint32_t r = std::min<uint32_t>(255, (s & 255) + ia),
                 g = std::min<uint32_t>(255, ((s >> 8) & 255) + ia),
                 b = std::min<uint32_t>(255, ((s >> 16) & 255) + ia);
        d = Mul255(d & 255, r) | (Mul255((d >> 8) & 255, g) << 8) | (Mul255((d >> 16) & 255, b) << 16) |
            (d & 0xFF000000u);
    } else {
        uint32_t sa = s >> 24;
        if (sa == 255)
            d = s;
        else
            d = AddSat(s, ScaleSwar(d, 255 - sa));
    }
}

// The straight-over kernels run on premultiplied sources; the others keep their own.
constexpr BlendMode KernelBlend(BlendMode b) {
    return b == BlendMode::StraightOver ? BlendMode::PremultipliedOver : b;
}

#ifdef __SSE2__
// Round(x * y / 255) in 16-bit lanes (x, y in 0..255): for t = x * y + 128 < 2^16,
// (t + (t >> 8)) >> 8 equals (t * 257) >> 16.
inline __m128i Mul255x8(__m128i x, __m128i y) {
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, y), _mm_set1_epi16(128));
    return _mm_mulhi_epu16(t, _mm_set1_epi16(257));
}

// The alpha lane of each pixel of two unpacked pixels, in all four of its lanes.
inline __m128i AlphaLanes(__m128i p16) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(p16, 0xFF), 0xFF);
}

// Premultiplies two unpacked pixels (alpha times 255 / 255 stays alpha).
inline __m128i Premultiply16(__m128i p16) {
    const __m128i alphaOne = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    return Mul255x8(
        p16,
        _mm_or_si128(_mm_andnot_si128(_mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0), AlphaLanes(p16)), alphaOne));
}

// Blends two unpacked premultiplied source pixels into two unpacked destination pixels; the result
// is unpacked, unsaturated (packing saturates, as AddSat does).
template <BlendMode B>
inline __m128i Blend16(__m128i d16, __m128i s16) {
    if constexpr (B == BlendMode::Replace) {
        return s16;
    } else if constexpr (B == BlendMode::Additive) {
        return _mm_add_epi16(d16, s16);
    } else if constexpr (B == BlendMode::Multiply) {
        // d * min(255, s + 255 - sa) per colour channel, alpha kept.
        const __m128i c255 = _mm_set1_epi16(255);
        __m128i f = _mm_min_epi16(c255, _mm_add_epi16(s16, _mm_sub_epi16(c255, AlphaLanes(s16))));
        f = _mm_or_si128(_mm_and_si128(f, _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1)),
                         _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
        return Mul255x8(d16, f);
    } else {
        return _mm_add_epi16(s16, Mul255x8(d16, _mm_sub_epi16(_mm_set1_epi16(255), AlphaLanes(s16))));
    }
}

// Blends four packed premultiplied source pixels into four packed destination pixels.
template <BlendMode B>
inline __m128i Blend4(__m128i d, __m128i s) {
    if constexpr (B == BlendMode::Replace) {
        return s;
    } else if constexpr (B == BlendMode::Additive) {
        return _mm_adds_epu8(d, s);
    } else {
        const __m128i zero = _mm_setzero_si128();
        __m128i lo = Blend16<B>(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero));
        __m128i hi = Blend16<B>(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero));
        return _mm_packus_epi16(lo, hi);
    }
}
#endif

// n pixels of one value (32-bit words, 16 bytes at a time where possible).
inline void FillPixels(uint32_t* dst, size_t n, uint32_t value) {
    if ((value & 0xFF) * 0x01010101u == value) {
        std::memset(dst, static_cast<int>(value & 0xFF), n * 4);
        return;
    }
    size_t i = 0;
#ifdef __SSE2__
    const __m128i v = _mm_set1_epi32(static_cast<int>(value));
    for (; i + 16 <= n; i += 16) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 4), v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 8), v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 12), v);
    }
    for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), v);
#endif
    for (; i < n; ++i) dst[i] = value;
}

// Copies n pixels with every alpha set to 255.
inline void CopyOpaque(uint32_t* dst, const uint32_t* src, size_t n) {
    size_t i = 0;
#ifdef __SSE2__
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 8 <= n; i += 8) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i + 4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(a, alpha));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 4), _mm_or_si128(b, alpha));
    }
#endif
    for (; i < n; ++i) dst[i] = src[i] | 0xFF000000u;
}

// Sets the alpha byte of n pixels to 255 in place.
inline void SetOpaque(uint32_t* px, size_t n) {
    CopyOpaque(px, px, n);
}

}  // namespace engine::pixel
