// Built with AVX2 enabled (engine/CMakeLists.txt); called only when the processor has it. Nothing
// here comes from a shared template or inline library function: a copy built for AVX2 could be
// the one the linker keeps for every caller.
#include "engine/render/span_kernels_avx2.h"

#ifdef __AVX2__
#include <immintrin.h>

#include <cstring>

namespace engine::spans::avx2 {

namespace {

// Round(x * y / 255) in 16-bit lanes (x, y in 0..255).
inline __m256i Mul255(__m256i x, __m256i y) {
    __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, y), _mm256_set1_epi16(128));
    return _mm256_mulhi_epu16(t, _mm256_set1_epi16(257));
}

// Premultiplied source over (or added to) the target, pixels in 16-bit lanes; packing saturates.
template <bool Additive>
inline __m256i Blend(__m256i d, __m256i s) {
    if constexpr (Additive) {
        return _mm256_add_epi16(d, s);
    } else {
        __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
        return _mm256_add_epi16(s, Mul255(d, _mm256_sub_epi16(_mm256_set1_epi16(255), alpha)));
    }
}

// Rows a and b of 32 bytes weighted (wa, wb) / 256, rounded, into out.
inline void Lerp32(const void* a32, const void* b32, __m256i wa, __m256i wb, void* out) {
    const __m256i zero = _mm256_setzero_si256(), half = _mm256_set1_epi16(128);
    __m256i a = _mm256_loadu_si256(static_cast<const __m256i*>(a32));
    __m256i b = _mm256_loadu_si256(static_cast<const __m256i*>(b32));
    __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(a, zero), wa),
                                  _mm256_mullo_epi16(_mm256_unpacklo_epi8(b, zero), wb));
    __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(a, zero), wa),
                                  _mm256_mullo_epi16(_mm256_unpackhi_epi8(b, zero), wb));
    lo = _mm256_srli_epi16(_mm256_add_epi16(lo, half), 8);
    hi = _mm256_srli_epi16(_mm256_add_epi16(hi, half), 8);
    // Unpacking and packing within each 128-bit half keeps the bytes in order.
    _mm256_storeu_si256(static_cast<__m256i*>(out), _mm256_packus_epi16(lo, hi));
}

// Both filters run whole blocks of 32 bytes, the last one ending at the last column (columns
// done twice come out the same).
template <class T>
inline int FilterRows(const T* r0, const T* r1, int count, uint32_t fy, T* out) {
    constexpr int kBlock = 32 / sizeof(T);
    if (count < kBlock) return 0;
    const __m256i wa = _mm256_set1_epi16(static_cast<short>(256 - fy)),
                  wb = _mm256_set1_epi16(static_cast<short>(fy));
    int k = 0;
    for (; k + kBlock <= count; k += kBlock) Lerp32(r0 + k, r1 + k, wa, wb, out + k);
    if (k < count) Lerp32(r0 + count - kBlock, r1 + count - kBlock, wa, wb, out + count - kBlock);
    return count;
}

// Eight target pixels, or the first `count` of them (the others are neither read nor written).
struct Pixels8 {
    uint32_t* at;
    int count;
    __m256i mask() const {
        return _mm256_cmpgt_epi32(_mm256_set1_epi32(count), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    }
    __m256i Load() const {
        return count == 8 ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at))
                          : _mm256_maskload_epi32(reinterpret_cast<const int*>(at), mask());
    }
    void Store(__m256i v) const {
        if (count == 8)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), v);
        else
            _mm256_maskstore_epi32(reinterpret_cast<int*>(at), mask(), v);
    }
};

// Runs `eight(i, target)` (the blended pixels i .. i + 7 over those target pixels) along a run of
// n pixels. A run of eight or more ends with the group of its last eight pixels, blended over the
// target as it was before the run (pixels done twice come out the same); shorter runs are masked.
template <class Eight>
inline void EightAtATime(uint32_t* dst, int n, Eight&& eight) {
    auto load = [](const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); };
    auto store = [](uint32_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); };
    if (n < 8) {
        if (n > 0) {
            const Pixels8 q{dst, n};
            q.Store(eight(0, q.Load()));
        }
        return;
    }
    const int whole = n & ~7;
    const __m256i last = load(dst + n - 8);
    for (int i = 0; i < whole; i += 8) store(dst + i, eight(i, load(dst + i)));
    if (whole != n) store(dst + n - 8, eight(n - 8, last));
}

template <bool Additive>
int CoverageAlong(uint32_t* dst, int n, const uint8_t* row, const int32_t* left, const uint16_t* weight,
                  uint32_t kp) {
    const __m128i lowByte = _mm_set1_epi16(0xFF), half = _mm_set1_epi16(128), c256 = _mm_set1_epi16(256);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i k16 = _mm256_set1_epi64x(static_cast<long long>(
        (kp & 255) | ((kp >> 8 & 255) << 16) | (static_cast<uint64_t>(kp >> 16 & 255) << 32) |
        (static_cast<uint64_t>(kp >> 24) << 48)));
    // Pixels i .. i + 7 (what is computed past the run's end is not stored; the plan is padded).
    auto eight = [&](int i, Pixels8 q) {
        uint16_t pair[8];
        for (int t = 0; t < 8; ++t) std::memcpy(&pair[t], row + left[i + t], 2);
        __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pair));
        __m128i f = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weight + i));
        __m128i c = _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(p, lowByte), _mm_sub_epi16(c256, f)),
                                  _mm_mullo_epi16(_mm_srli_epi16(p, 8), f));
        c = _mm_srli_epi16(_mm_add_epi16(c, half), 8);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(c, _mm_setzero_si128())) == 0xFFFF) return;
        // Coverage in the channel lanes of the target's pixels as they unpack: 0 1 | 4 5, 2 3 | 6 7.
        const __m128i c01 = _mm_unpacklo_epi16(c, c), c45 = _mm_unpackhi_epi16(c, c);
        const __m256i mLo = _mm256_set_m128i(_mm_unpacklo_epi32(c45, c45), _mm_unpacklo_epi32(c01, c01));
        const __m256i mHi = _mm256_set_m128i(_mm_unpackhi_epi32(c45, c45), _mm_unpackhi_epi32(c01, c01));
        const __m256i d = q.Load();
        const __m256i lo = Blend<Additive>(_mm256_unpacklo_epi8(d, zero), Mul255(mLo, k16));
        const __m256i hi = Blend<Additive>(_mm256_unpackhi_epi8(d, zero), Mul255(mHi, k16));
        q.Store(_mm256_packus_epi16(lo, hi));
    };
    for (int i = 0; i < n; i += 8) eight(i, Pixels8{dst + i, n - i < 8 ? n - i : 8});
    return n;
}

// Pixel p filtered from texels a and b with f in 0..255 towards b, per 16-bit lane: the same as
// (a * (256 - f) + b * f + 128) >> 8, as a + round-down((b - a) * f / 256 + 1 / 2), which
// mulhrs gives for 2 (b - a) and 64 f.
inline __m256i LerpLanes(__m256i a, __m256i b, __m256i f64) {
    const __m256i d = _mm256_sub_epi16(b, a);
    return _mm256_add_epi16(a, _mm256_mulhrs_epi16(_mm256_add_epi16(d, d), f64));
}

// The blend of colour texels filtered along a row, with its constants made once.
template <bool Additive, bool Tinted>
struct ColourKernel {
    const uint32_t* row;     // the filtered texel row
    const int32_t* left;     // per pixel: its left texel in `row` (padded by 8)
    const uint16_t* weight;  // per pixel: 0..255 towards the right texel (padded by 8)
    const __m256i zero = _mm256_setzero_si256(), one = _mm256_set1_epi32(1), seven = _mm256_set1_epi32(7);
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    // Each pixel's weight in its four channel lanes, as the pixels unpack: 0 1 | 4 5 and 2 3 | 6 7.
    const __m256i spreadLo = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 2, 3, 2, 3, 2, 3, 2, 3, 8, 9, 8, 9, 8,
                                              9, 8, 9, 10, 11, 10, 11, 10, 11, 10, 11);
    const __m256i spreadHi = _mm256_setr_epi8(4, 5, 4, 5, 4, 5, 4, 5, 6, 7, 6, 7, 6, 7, 6, 7, 12, 13, 12, 13,
                                              12, 13, 12, 13, 14, 15, 14, 15, 14, 15, 14, 15);
    __m256i k16;

    ColourKernel(const uint32_t* r, const int32_t* l, const uint16_t* w, const uint32_t k[4])
        : row(r), left(l), weight(w) {
        k16 = _mm256_set1_epi64x(static_cast<long long>(
            k[0] | (k[1] << 16) | (static_cast<uint64_t>(k[2]) << 32) | (static_cast<uint64_t>(k[3]) << 48)));
    }

    // Pixels i .. i + 7 blended over the target pixels d.
    [[gnu::always_inline]] __m256i operator()(int i, __m256i d) const {
        const int l0 = left[i], l7 = left[i + 7];
        const int base = l0 < l7 ? l0 : l7, span = (l0 < l7 ? l7 : l0) - base;
        const __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(left + i));
        __m256i a, b;
        if (span <= 14) {
            // Every texel pair lies in the 16 texels from `base`: two permuted windows.
            const __m256i w0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + base));
            const __m256i w1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + base + 8));
            auto pick = [&](__m256i ix) {
                return _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(w0, ix),
                                          _mm256_permutevar8x32_epi32(w1, ix), _mm256_cmpgt_epi32(ix, seven));
            };
            const __m256i ix = _mm256_sub_epi32(at, _mm256_set1_epi32(base));
            a = pick(ix);
            b = pick(_mm256_add_epi32(ix, one));
        } else {
            a = _mm256_i32gather_epi32(reinterpret_cast<const int*>(row), at, 4);
            b = _mm256_i32gather_epi32(reinterpret_cast<const int*>(row + 1), at, 4);
        }
        const __m256i f = _mm256_broadcastsi128_si256(
            _mm_slli_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(weight + i)), 6));
        __m256i sLo = LerpLanes(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero),
                                _mm256_shuffle_epi8(f, spreadLo));
        __m256i sHi = LerpLanes(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero),
                                _mm256_shuffle_epi8(f, spreadHi));
        if (Tinted) sLo = Mul255(sLo, k16), sHi = Mul255(sHi, k16);
        const __m256i s = _mm256_packus_epi16(sLo, sHi);
        // Opaque source pixels replace the target; clear ones leave it as it is.
        if (!Additive && _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(s, opaque), opaque)) == -1)
            return s;
        const __m256i lo = Blend<Additive>(_mm256_unpacklo_epi8(d, zero), sLo);
        const __m256i hi = Blend<Additive>(_mm256_unpackhi_epi8(d, zero), sHi);
        return _mm256_packus_epi16(lo, hi);
    }
};

template <bool Additive, bool Tinted>
int ColourAlong(uint32_t* dst, int n, const uint32_t* row, const int32_t* left, const uint16_t* weight,
                const uint32_t k[4]) {
    EightAtATime(dst, n, ColourKernel<Additive, Tinted>(row, left, weight, k));
    return n;
}

// The rows of one colour plan (see ColourRowsPlan).
template <bool Additive, bool Tinted>
void ColourRowsOf(uint32_t* dst, ptrdiff_t stride, const int32_t* V, int rows, const ColourRowsPlan& p,
                  const uint32_t k[4]) {
    const int w = p.w, h = p.h, n = p.n, first = p.first;
    uint32_t* out = p.scratch;
    const ColourKernel<Additive, Tinted> eight(out, p.left, p.weight, k);
    auto load = [](const uint32_t* q) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q)); };
    auto store = [](uint32_t* q, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(q), v); };
    // Rows fetched ahead of the one drawn: the target is far bigger than the cache.
    constexpr int kAhead = 4;
    const ptrdiff_t ahead = kAhead * stride;
    for (int r = 0; r < rows; ++r) {
        uint32_t* row = dst + r * stride;
        if (r + kAhead < rows) {
            __builtin_prefetch(row + ahead, 1);
            __builtin_prefetch(row + ahead + n - 1, 1);
            for (int x = 16; x < n - 1; x += 16) __builtin_prefetch(row + ahead + x, 1);
        }
        const int y0 = V[r] >> 16;
        const uint32_t fy = (V[r] >> 8) & 255;
        const int ya = y0 < 0 ? 0 : (y0 >= h ? h - 1 : y0),
                  yb = y0 + 1 < 0 ? 0 : (y0 + 1 >= h ? h - 1 : y0 + 1);
        // The pixels whose texel pairs may be other than clear (fy 0: the second row weighs nothing).
        const uint32_t ea = p.extents[ya], eb = fy ? p.extents[yb] : 0;
        if ((ea | eb) == 0) continue;
        int cf, ce;
        if (ea == 0 || eb == 0) {
            const uint32_t e = ea | eb;
            cf = static_cast<int>(e & 0xFFFF), ce = static_cast<int>(e >> 16);
        } else {
            const int fa = static_cast<int>(ea & 0xFFFF), fb = static_cast<int>(eb & 0xFFFF);
            const int xa = static_cast<int>(ea >> 16), xb = static_cast<int>(eb >> 16);
            cf = fa < fb ? fa : fb, ce = xa > xb ? xa : xb;
        }
        // Pixel i reaches the extent when first + left[i] lies in [cf - 1, ce) (edge columns clamp).
        auto firstAtLeast = [&](int column) {
            return column <= 0 ? 0 : column > p.used ? n : p.firstAt[column];
        };
        int i0 = cf == 0 ? 0 : firstAtLeast(cf - 1 - first);
        int i1 = ce == w ? n : firstAtLeast(ce - first);
        if (i1 <= i0) continue;
        // Whole groups of eight: the run grows over pixels of the row that read only clear texels
        // (they stay as they are), as far as the row allows.
        const int grown = (i1 - i0 + 7) & ~7;
        if (grown <= n) {
            i1 = i0 + grown < n ? i0 + grown : n;
            i0 = i1 - grown;
        } else {
            i0 = 0, i1 = n;
        }
        // The columns those pixels read, filtered between the two texel rows.
        const int k0 = p.left[i0], k1 = p.left[i1 - 1] + 2;
        const uint32_t* r0 = p.texels + static_cast<ptrdiff_t>(ya) * w;
        const uint32_t* r1 = p.texels + static_cast<ptrdiff_t>(yb) * w;
        int kk = k0;
        auto lerpOne = [&](int col, int x) {
            const uint32_t a = r0[x], b = r1[x], g = 256 - fy;
            const uint32_t rb = ((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * fy + 0x00800080u) >> 8;
            const uint32_t ga =
                (((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * fy + 0x00800080u) >> 8;
            out[col] = (rb & 0x00FF00FFu) | ((ga & 0x00FF00FFu) << 8);
        };
        for (; kk < k1 && first + kk < 0; ++kk) lerpOne(kk, 0);
        const int inside = k1 < w - first ? k1 : w - first;
        if (inside - kk >= 8) {
            FilterRows(r0 + first + kk, r1 + first + kk, inside - kk, fy, out + kk);
            kk = inside;
        }
        for (; kk < inside; ++kk) lerpOne(kk, first + kk);
        for (; kk < k1; ++kk) lerpOne(kk, w - 1);
        // The groups; a row of fewer than eight pixels is masked, one not of whole groups ends
        // with the group of its last eight pixels over the target as it was.
        const int m = i1 - i0;
        uint32_t* q = row + i0;
        if (m < 8) {
            const Pixels8 part{q, m};
            part.Store(eight(i0, part.Load()));
            continue;
        }
        const int whole = m & ~7;
        const __m256i last = load(q + m - 8);
        for (int i = 0; i < whole; i += 8) store(q + i, eight(i0 + i, load(q + i)));
        if (whole != m) store(q + m - 8, eight(i1 - 8, last));
    }
}

}  // namespace

int FilterCoverageRows(const uint8_t* r0, const uint8_t* r1, int count, uint32_t fy, uint8_t* out) {
    return FilterRows(r0, r1, count, fy, out);
}

int FilterColourRows(const uint32_t* r0, const uint32_t* r1, int count, uint32_t fy, uint32_t* out) {
    return FilterRows(r0, r1, count, fy, out);
}

int BlendCoverageAlong(bool additive, uint32_t* dst, int n, const uint8_t* row, const int32_t* left,
                       const uint16_t* weight, uint32_t kp) {
    return additive ? CoverageAlong<true>(dst, n, row, left, weight, kp)
                    : CoverageAlong<false>(dst, n, row, left, weight, kp);
}

int BlendColourAlong(bool additive, bool tinted, uint32_t* dst, int n, const uint32_t* row,
                     const int32_t* left, const uint16_t* weight, const uint32_t k[4]) {
    if (additive)
        return tinted ? ColourAlong<true, true>(dst, n, row, left, weight, k)
                      : ColourAlong<true, false>(dst, n, row, left, weight, k);
    return tinted ? ColourAlong<false, true>(dst, n, row, left, weight, k)
                  : ColourAlong<false, false>(dst, n, row, left, weight, k);
}

void ColourRows(bool additive, bool tinted, uint32_t* dst, ptrdiff_t stride, const int32_t* V, int rows,
                const ColourRowsPlan& p, const uint32_t k[4]) {
    if (additive)
        tinted ? ColourRowsOf<true, true>(dst, stride, V, rows, p, k)
               : ColourRowsOf<true, false>(dst, stride, V, rows, p, k);
    else
        tinted ? ColourRowsOf<false, true>(dst, stride, V, rows, p, k)
               : ColourRowsOf<false, false>(dst, stride, V, rows, p, k);
}

}  // namespace engine::spans::avx2

#else

namespace engine::spans::avx2 {
int FilterCoverageRows(const uint8_t*, const uint8_t*, int, uint32_t, uint8_t*) {
    return 0;
}
int FilterColourRows(const uint32_t*, const uint32_t*, int, uint32_t, uint32_t*) {
    return 0;
}
int BlendCoverageAlong(bool, uint32_t*, int, const uint8_t*, const int32_t*, const uint16_t*, uint32_t) {
    return 0;
}
int BlendColourAlong(bool, bool, uint32_t*, int, const uint32_t*, const int32_t*, const uint16_t*,
                     const uint32_t*) {
    return 0;
}
void ColourRows(bool, bool, uint32_t*, ptrdiff_t, const int32_t*, int, const ColourRowsPlan&,
                const uint32_t*) {}
}  // namespace engine::spans::avx2

#endif
