#include "engine/render/span_kernels.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/render/pixel_ops.h"

namespace engine::spans {

namespace {

using namespace pixel;

inline int Wrap(int i, int n, bool repeat) {
    if (repeat) {
        i %= n;
        return i < 0 ? i + n : i;
    }
    return i < 0 ? 0 : (i >= n ? n - 1 : i);
}

// A scratch row of at least n entries, reused by every span (main thread only).
template <class T>
T* Scratch(std::vector<T>& v, size_t n) {
    if (v.size() < n) v.resize(n);
    return v.data();
}

std::vector<uint8_t> g_coverageRow, g_coverageSpan;
std::vector<uint32_t> g_colourRow;

/* POINT SAMPLING */

template <BlendMode B, bool Tinted>
void PointSpan(uint32_t* dst, int n, int32_t U, int32_t V, int32_t dU, int32_t dV, const Source& s) {
    constexpr bool kSkipClear = B != BlendMode::Replace;
    for (int i = 0; i < n; ++i, U += dU, V += dV) {
        int x = Wrap(U >> 16, s.w, s.repeat), y = Wrap(V >> 16, s.h, s.repeat);
        uint32_t p = s.texels[y * s.w + x];
        if (kSkipClear && p == 0) continue;
        if (Tinted) p = Tint(p, s.k);
        BlendPixel<B>(dst[i], p);
    }
}

/* BILINEAR, ANY DIRECTION */

template <BlendMode B, bool Tinted>
void BilinearSpan(uint32_t* dst, int n, int32_t U, int32_t V, int32_t dU, int32_t dV, const Source& s) {
    constexpr bool kSkipClear = B != BlendMode::Replace;
    const int w = s.w, h = s.h;
    for (int i = 0; i < n; ++i, U += dU, V += dV) {
        int x0 = U >> 16, y0 = V >> 16;
        uint32_t fx = (U >> 8) & 255, fy = (V >> 8) & 255;
        int xa = Wrap(x0, w, s.repeat), xb = Wrap(x0 + 1, w, s.repeat);
        const uint32_t* r0 = s.texels + Wrap(y0, h, s.repeat) * w;
        const uint32_t* r1 = s.texels + Wrap(y0 + 1, h, s.repeat) * w;
        uint32_t a = r0[xa], b = r0[xb], c = r1[xa], d = r1[xb];
        if (kSkipClear && (a | b | c | d) == 0) continue;
        uint32_t p = LerpSwar(LerpSwar(a, c, fy), LerpSwar(b, d, fy), fx);
        if (Tinted) p = Tint(p, s.k);
        BlendPixel<B>(dst[i], p);
    }
}

/* BILINEAR ALONG A ROW PAIR (rows of axis-aligned mappings) */

// The texel columns [first, first + used) a row reads, the right neighbour of the last included;
// false when the row reads too few of them for filtering the pair first to pay.
bool RowPairColumns(int n, int32_t U, int32_t dU, int& first, int& used) {
    first = U >> 16;
    int last = static_cast<int>((static_cast<int64_t>(U) + static_cast<int64_t>(n - 1) * dU) >> 16);
    if (first > last) std::swap(first, last);
    ++last;
    used = last - first + 1;
    return used <= 4 * n + 16;
}

inline uint8_t LerpByte(uint32_t a, uint32_t b, uint32_t g, uint32_t f) {
    return static_cast<uint8_t>((a * g + b * f + 128) >> 8);
}

// Filters columns [first, first + used) of two rows vertically: `lerp(k, x)` writes column
// first + k from texture column x; `block(k, x, count)` may do count columns from x at once
// (only where every column lies inside the texture).
template <class Lerp, class Block>
void FilterColumns(int first, int used, int w, bool repeat, Lerp lerp, Block block) {
    if (repeat) {
        for (int k = 0; k < used; ++k) lerp(k, Wrap(first + k, w, true));
        return;
    }
    int k = 0;
    for (; k < used && first + k < 0; ++k) lerp(k, 0);  // clamped to the first column
    int inside = std::min(used, w - first);
    if (inside > k) {
        k += block(k, first + k, inside - k);
        for (; k < inside; ++k) lerp(k, first + k);
    }
    for (; k < used; ++k) lerp(k, w - 1);  // clamped to the last column
}

// out[k] = the coverage rows r0, r1 at column first + k, weighted fy / 256 towards r1.
void FilterCoverageRows(const uint8_t* r0, const uint8_t* r1, int first, int used, int w, bool repeat,
                        uint32_t fy, uint8_t* out) {
    const uint32_t gy = 256 - fy;
    auto lerp = [&](int k, int x) { out[k] = LerpByte(r0[x], r1[x], gy, fy); };
    auto block = [&](int k, int x, int count) {
        int done = 0;
#ifdef __SSE2__
        const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
        const __m128i wa = _mm_set1_epi16(static_cast<short>(gy)),
                      wb = _mm_set1_epi16(static_cast<short>(fy));
        for (; done + 16 <= count; done += 16) {
            __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + x + done));
            __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + x + done));
            __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), wa),
                                       _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), wb));
            __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), wa),
                                       _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), wb));
            lo = _mm_srli_epi16(_mm_add_epi16(lo, half), 8);
            hi = _mm_srli_epi16(_mm_add_epi16(hi, half), 8);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k + done), _mm_packus_epi16(lo, hi));
        }
#endif
        return done;
    };
    FilterColumns(first, used, w, repeat, lerp, block);
}

// out[k] = the colour rows r0, r1 at column first + k, weighted fy / 256 towards r1.
void FilterColourRows(const uint32_t* r0, const uint32_t* r1, int first, int used, int w, bool repeat,
                      uint32_t fy, uint32_t* out) {
    auto lerp = [&](int k, int x) { out[k] = LerpSwar(r0[x], r1[x], fy); };
    auto block = [&](int k, int x, int count) {
        int done = 0;
#ifdef __SSE2__
        const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
        const __m128i wa = _mm_set1_epi16(static_cast<short>(256 - fy)),
                      wb = _mm_set1_epi16(static_cast<short>(fy));
        for (; done + 4 <= count; done += 4) {
            __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + x + done));
            __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + x + done));
            __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), wa),
                                       _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), wb));
            __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), wa),
                                       _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), wb));
            lo = _mm_srli_epi16(_mm_add_epi16(lo, half), 8);
            hi = _mm_srli_epi16(_mm_add_epi16(hi, half), 8);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k + done), _mm_packus_epi16(lo, hi));
        }
#endif
        return done;
    };
    FilterColumns(first, used, w, repeat, lerp, block);
}

// c[i] = the filtered row `row` at U + i * dU (16.16 from row[0]), between its two neighbours.
void FilterCoverageAlong(const uint8_t* row, int n, int32_t U, int32_t dU, uint8_t* c) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128), c256 = _mm_set1_epi16(256);
    const __m128i lowByte = _mm_set1_epi16(0xFF), fracMask = _mm_set1_epi32(255);
    __m128i u0 = _mm_setr_epi32(U, U + dU, U + 2 * dU, U + 3 * dU);
    const __m128i step4 = _mm_set1_epi32(4 * dU), step8 = _mm_set1_epi32(8 * dU);
    for (; i + 8 <= n; i += 8) {
        uint16_t pair[8];
        int32_t u = U + i * dU;
        for (int j = 0; j < 8; ++j, u += dU) std::memcpy(&pair[j], row + (u >> 16), 2);
        __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pair));
        __m128i a = _mm_and_si128(p, lowByte), b = _mm_srli_epi16(p, 8);
        __m128i f0 = _mm_and_si128(_mm_srli_epi32(u0, 8), fracMask);
        __m128i f1 = _mm_and_si128(_mm_srli_epi32(_mm_add_epi32(u0, step4), 8), fracMask);
        __m128i f = _mm_packs_epi32(f0, f1);
        __m128i v = _mm_add_epi16(_mm_mullo_epi16(a, _mm_sub_epi16(c256, f)), _mm_mullo_epi16(b, f));
        v = _mm_srli_epi16(_mm_add_epi16(v, half), 8);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(c + i), _mm_packus_epi16(v, zero));
        u0 = _mm_add_epi32(u0, step8);
    }
    U += i * dU;
#endif
    for (; i < n; ++i, U += dU) {
        int x = U >> 16;
        uint32_t fx = (U >> 8) & 255;
        c[i] = LerpByte(row[x], row[x + 1], 256 - fx, fx);
    }
}

// Blends colour kp scaled by the coverage m[i] into dst[i] (over or additive); the same pixels as
// BlendPixel of ScaleSwar(kp, m[i]).
template <BlendMode B>
void BlendCoverageRow(uint32_t* dst, const uint8_t* m, int n, uint32_t kp) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i k16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(kp)), zero);
    for (; i + 4 <= n; i += 4) {
        uint32_t m4;
        std::memcpy(&m4, m + i, 4);
        if (m4 == 0) continue;
        __m128i mv = _mm_cvtsi32_si128(static_cast<int>(m4));
        mv = _mm_unpacklo_epi8(mv, mv);
        mv = _mm_unpacklo_epi16(mv, mv);
        __m128i slo = Mul255x8(_mm_unpacklo_epi8(mv, zero), k16);
        __m128i shi = Mul255x8(_mm_unpackhi_epi8(mv, zero), k16);
        __m128i* p = reinterpret_cast<__m128i*>(dst + i);
        __m128i d = _mm_loadu_si128(p);
        if constexpr (B == BlendMode::Additive) {
            _mm_storeu_si128(p, _mm_adds_epu8(d, _mm_packus_epi16(slo, shi)));
        } else {
            __m128i dlo = Blend16<B>(_mm_unpacklo_epi8(d, zero), slo);
            __m128i dhi = Blend16<B>(_mm_unpackhi_epi8(d, zero), shi);
            _mm_storeu_si128(p, _mm_packus_epi16(dlo, dhi));
        }
    }
#endif
    for (; i < n; ++i) {
        if (m[i] == 0) continue;
        uint32_t sp = ScaleSwar(kp, m[i]);
        if constexpr (B == BlendMode::Additive)
            dst[i] = AddSat(dst[i], sp);
        else
            dst[i] = AddSat(sp, ScaleSwar(dst[i], 255 - (sp >> 24)));
    }
}

// The row pair of a one-channel (coverage) texture.
template <BlendMode B, bool Tinted>
void CoverageRowPairSpan(uint32_t* dst, int n, int32_t U, int32_t V, int32_t dU, int first, int used,
                         const Source& s) {
    constexpr bool kSkipClear = B != BlendMode::Replace;
    const int y0 = V >> 16;
    const uint32_t fy = (V >> 8) & 255;
    uint8_t* out = Scratch(g_coverageRow, static_cast<size_t>(used) + 1);
    FilterCoverageRows(s.coverage + Wrap(y0, s.h, s.repeat) * s.w,
                       s.coverage + Wrap(y0 + 1, s.h, s.repeat) * s.w, first, used, s.w, s.repeat, fy, out);
    const uint32_t kp = s.PackedTint();
    U -= first << 16;
    if constexpr (B == BlendMode::PremultipliedOver || B == BlendMode::Additive) {
        // Coverage of the span first, then colour and blend four pixels at a time.
        uint8_t* c = Scratch(g_coverageSpan, static_cast<size_t>(n));
        FilterCoverageAlong(out, n, U, dU, c);
        BlendCoverageRow<B>(dst, c, n, kp);
        return;
    }
    for (int i = 0; i < n; ++i, U += dU) {
        int x = U >> 16;
        uint32_t fx = (U >> 8) & 255;
        uint32_t a = out[x], b = out[x + 1];
        if (kSkipClear && (a | b) == 0) continue;
        uint32_t m = (a * (256 - fx) + b * fx + 128) >> 8;
        uint32_t p = Tinted ? ScaleSwar(kp, m) : m * 0x01010101u;
        BlendPixel<B>(dst[i], p);
    }
}

// The row pair of a colour texture: filtered vertically once, then one horizontal lerp a pixel.
template <BlendMode B, bool Tinted>
void ColourRowPairSpan(uint32_t* dst, int n, int32_t U, int32_t V, int32_t dU, int first, int used,
                       const Source& s) {
    constexpr bool kSkipClear = B != BlendMode::Replace;
    const int y0 = V >> 16;
    const uint32_t fy = (V >> 8) & 255;
    uint32_t* out = Scratch(g_colourRow, static_cast<size_t>(used) + 1);
    FilterColourRows(s.texels + Wrap(y0, s.h, s.repeat) * s.w, s.texels + Wrap(y0 + 1, s.h, s.repeat) * s.w,
                     first, used, s.w, s.repeat, fy, out);
    U -= first << 16;
    int i = 0;
#ifdef __SSE2__
    if constexpr (B == BlendMode::PremultipliedOver || B == BlendMode::Additive) {
        // Two pixels per step; the same arithmetic as LerpSwar, Tint and BlendPixel.
        const __m128i zero = _mm_setzero_si128();
        const __m128i c128 = _mm_set1_epi16(128);
        const __m128i k16 =
            _mm_set_epi16(static_cast<short>(s.k[3]), static_cast<short>(s.k[2]), static_cast<short>(s.k[1]),
                          static_cast<short>(s.k[0]), static_cast<short>(s.k[3]), static_cast<short>(s.k[2]),
                          static_cast<short>(s.k[1]), static_cast<short>(s.k[0]));
        for (; i + 2 <= n; i += 2) {
            int xa = U >> 16, fa = (U >> 8) & 255;
            U += dU;
            int xb = U >> 16, fb = (U >> 8) & 255;
            U += dU;
            __m128i ta = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(out + xa));
            __m128i tb = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(out + xb));
            if (kSkipClear && _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_unpacklo_epi64(ta, tb), zero)) == 0xFFFF)
                continue;
            // Weights: 256 - f for the left texel (lanes 0-3), f for the right one (lanes 4-7).
            __m128i wa = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(256 - fa)),
                                            _mm_set1_epi16(static_cast<short>(fa)));
            __m128i wb = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(256 - fb)),
                                            _mm_set1_epi16(static_cast<short>(fb)));
            __m128i ma = _mm_mullo_epi16(_mm_unpacklo_epi8(ta, zero), wa);
            __m128i mb = _mm_mullo_epi16(_mm_unpacklo_epi8(tb, zero), wb);
            __m128i sum = _mm_add_epi16(_mm_unpacklo_epi64(ma, mb), _mm_unpackhi_epi64(ma, mb));
            __m128i src = _mm_srli_epi16(_mm_add_epi16(sum, c128), 8);
            if (Tinted) src = Mul255x8(src, k16);
            __m128i* dp = reinterpret_cast<__m128i*>(dst + i);
            __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64(dp), zero);
            _mm_storel_epi64(dp, _mm_packus_epi16(Blend16<B>(d, src), zero));
        }
    }
#endif
    for (; i < n; ++i, U += dU) {
        int x = U >> 16;
        uint32_t fx = (U >> 8) & 255;
        uint32_t a = out[x], b = out[x + 1];
        if (kSkipClear && (a | b) == 0) continue;
        uint32_t p = LerpSwar(a, b, fx);
        if (Tinted) p = Tint(p, s.k);
        BlendPixel<B>(dst[i], p);
    }
}

template <BlendMode B, bool Bilinear, bool Tinted>
void Span(uint32_t* dst, int n, int32_t U, int32_t V, int32_t dU, int32_t dV, const Source& s) {
    if constexpr (!Bilinear) {
        PointSpan<B, Tinted>(dst, n, U, V, dU, dV, s);
    } else {
        int first, used;
        if (dV == 0 && RowPairColumns(n, U, dU, first, used)) {
            if (s.coverage)
                CoverageRowPairSpan<B, Tinted>(dst, n, U, V, dU, first, used, s);
            else
                ColourRowPairSpan<B, Tinted>(dst, n, U, V, dU, first, used, s);
            return;
        }
        BilinearSpan<B, Tinted>(dst, n, U, V, dU, dV, s);
    }
}

/* ONE COLOUR */

template <BlendMode B>
void SolidSpan(uint32_t* dst, int n, uint32_t p) {
    if constexpr (B == BlendMode::Replace) {
        FillPixels(dst, n, p);
        return;
    }
    if (p == 0) return;  // a clear source changes nothing in these blends
    if constexpr (B == BlendMode::PremultipliedOver) {
        if ((p >> 24) == 255) {
            FillPixels(dst, n, p);
            return;
        }
    }
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i s = _mm_set1_epi32(static_cast<int>(p));
    const __m128i s16 = _mm_unpacklo_epi8(s, zero);
    for (; i + 4 <= n; i += 4) {
        __m128i* q = reinterpret_cast<__m128i*>(dst + i);
        __m128i d = _mm_loadu_si128(q);
        if constexpr (B == BlendMode::Additive) {
            _mm_storeu_si128(q, _mm_adds_epu8(d, s));
        } else {
            __m128i lo = Blend16<B>(_mm_unpacklo_epi8(d, zero), s16);
            __m128i hi = Blend16<B>(_mm_unpackhi_epi8(d, zero), s16);
            _mm_storeu_si128(q, _mm_packus_epi16(lo, hi));
        }
    }
#endif
    for (; i < n; ++i) BlendPixel<B>(dst[i], p);
}

/* ONE TEXEL PER PIXEL */

template <BlendMode B, bool Tinted, bool Premultiply>
void DirectSpan(uint32_t* dst, int n, const uint32_t* t, const uint32_t k[4]) {
    constexpr bool kSkipClear = B != BlendMode::Replace;
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i k16 =
        _mm_set_epi16(static_cast<short>(k[3]), static_cast<short>(k[2]), static_cast<short>(k[1]),
                      static_cast<short>(k[0]), static_cast<short>(k[3]), static_cast<short>(k[2]),
                      static_cast<short>(k[1]), static_cast<short>(k[0]));
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i));
        if (kSkipClear && _mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF) continue;
        __m128i* q = reinterpret_cast<__m128i*>(dst + i);
        if constexpr (Premultiply || Tinted) {
            __m128i lo = _mm_unpacklo_epi8(s, zero), hi = _mm_unpackhi_epi8(s, zero);
            if constexpr (Premultiply) lo = Premultiply16(lo), hi = Premultiply16(hi);
            if constexpr (Tinted) lo = Mul255x8(lo, k16), hi = Mul255x8(hi, k16);
            s = _mm_packus_epi16(lo, hi);
        }
        if constexpr (B == BlendMode::PremultipliedOver) {
            // Four opaque source pixels replace the target.
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, opaque), opaque)) == 0xFFFF) {
                _mm_storeu_si128(q, s);
                continue;
            }
        }
        _mm_storeu_si128(q, Blend4<B>(_mm_loadu_si128(q), s));
    }
#endif
    for (; i < n; ++i) {
        uint32_t p = t[i];
        if constexpr (Premultiply) p = pixel::Premultiply(p);
        if (kSkipClear && p == 0) continue;
        if constexpr (Tinted) p = Tint(p, k);
        BlendPixel<B>(dst[i], p);
    }
}

template <BlendMode B>
SpanFn PickSpanFor(bool bilinear, bool tinted) {
    if (bilinear) return tinted ? Span<B, true, true> : Span<B, true, false>;
    return tinted ? Span<B, false, true> : Span<B, false, false>;
}

template <BlendMode B>
DirectFn PickDirectFor(bool tinted, bool premultiply) {
    if (premultiply) return tinted ? DirectSpan<B, true, true> : DirectSpan<B, false, true>;
    return tinted ? DirectSpan<B, true, false> : DirectSpan<B, false, false>;
}

}  // namespace

SpanFn PickSpan(BlendMode b, bool bilinear, bool tinted) {
    switch (b) {
        case BlendMode::Replace:
            return PickSpanFor<BlendMode::Replace>(bilinear, tinted);
        case BlendMode::Additive:
            return PickSpanFor<BlendMode::Additive>(bilinear, tinted);
        case BlendMode::Multiply:
            return PickSpanFor<BlendMode::Multiply>(bilinear, tinted);
        default:
            return PickSpanFor<BlendMode::PremultipliedOver>(bilinear, tinted);
    }
}

SolidFn PickSolid(BlendMode b) {
    switch (b) {
        case BlendMode::Replace:
            return SolidSpan<BlendMode::Replace>;
        case BlendMode::Additive:
            return SolidSpan<BlendMode::Additive>;
        case BlendMode::Multiply:
            return SolidSpan<BlendMode::Multiply>;
        default:
            return SolidSpan<BlendMode::PremultipliedOver>;
    }
}

DirectFn PickDirect(BlendMode b, bool tinted, bool premultiply) {
    switch (b) {
        case BlendMode::Replace:
            return PickDirectFor<BlendMode::Replace>(tinted, premultiply);
        case BlendMode::Additive:
            return PickDirectFor<BlendMode::Additive>(tinted, premultiply);
        case BlendMode::Multiply:
            return PickDirectFor<BlendMode::Multiply>(tinted, premultiply);
        default:
            return PickDirectFor<BlendMode::PremultipliedOver>(tinted, premultiply);
    }
}

}  // namespace engine::spans
