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
        // Each pixel's alpha word in its four channel words.
        const __m256i spread = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7,
                                                6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15);
        const __m256i alpha = _mm256_shuffle_epi8(s, spread);
        return _mm256_add_epi16(s, Mul255(d, _mm256_sub_epi16(_mm256_set1_epi16(255), alpha)));
    }
}

// Rows a and b of 32 bytes weighted towards b by f7 / 32768 (f7 = 128 fy), rounded, into out
// (see LerpLanes).
inline void Lerp32(const void* a32, const void* b32, __m256i f7, void* out) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i a = _mm256_loadu_si256(static_cast<const __m256i*>(a32));
    __m256i b = _mm256_loadu_si256(static_cast<const __m256i*>(b32));
    const __m256i aLo = _mm256_unpacklo_epi8(a, zero), aHi = _mm256_unpackhi_epi8(a, zero);
    const __m256i lo =
        _mm256_add_epi16(aLo, _mm256_mulhrs_epi16(_mm256_sub_epi16(_mm256_unpacklo_epi8(b, zero), aLo), f7));
    const __m256i hi =
        _mm256_add_epi16(aHi, _mm256_mulhrs_epi16(_mm256_sub_epi16(_mm256_unpackhi_epi8(b, zero), aHi), f7));
    // Unpacking and packing within each 128-bit half keeps the bytes in order.
    _mm256_storeu_si256(static_cast<__m256i*>(out), _mm256_packus_epi16(lo, hi));
}

// Both filters run whole blocks of 32 bytes, the last one ending at the last column (columns
// done twice come out the same).
template <class T>
inline int FilterRows(const T* r0, const T* r1, int count, uint32_t fy, T* out) {
    constexpr int kBlock = 32 / sizeof(T);
    if (count < kBlock) return 0;
    const __m256i f7 = _mm256_set1_epi16(static_cast<short>(fy << 7));
    int k = 0;
    for (; k + kBlock <= count; k += kBlock) Lerp32(r0 + k, r1 + k, f7, out + k);
    if (k < count) Lerp32(r0 + count - kBlock, r1 + count - kBlock, f7, out + count - kBlock);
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

// Texels a and b (16-bit lanes) filtered with f in 0..255 towards b: the same as
// (a * (256 - f) + b * f + 128) >> 8, which is a + round-down(((b - a) * f + 128) / 256), which
// mulhrs gives for b - a and f7 = 128 f.
inline __m256i LerpLanes(__m256i a, __m256i b, __m256i f7) {
    return _mm256_add_epi16(a, _mm256_mulhrs_epi16(_mm256_sub_epi16(b, a), f7));
}

// How far apart the left texels of neighbouring pixels may lie: anywhere (rows running either
// way); rows running right with at most 15 or 31 texels between the first and last of eight;
// the same with at most 31 or 63 between the first and last of sixteen (AVX-512).
enum class Reach { Any, Sixteen, ThirtyTwo, Wide, WideFar };

// Lane j: w[ix[j]] or w[8 + ix[j] % 8] where `upper` is set.
inline __m256i PickOfSixteen(const uint32_t* w, __m256i ix, __m256i upper) {
    auto load = [](const uint32_t* q) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q)); };
    return _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(load(w), ix),
                              _mm256_permutevar8x32_epi32(load(w + 8), ix), upper);
}

// Lane j: w[ix[j]], for ix in 0..15.
inline __m256i Pick16(const uint32_t* w, __m256i ix) {
    return PickOfSixteen(w, ix, _mm256_cmpgt_epi32(ix, _mm256_set1_epi32(7)));
}

// Lane j: w[ix[j]], for ix in 0..31.
inline __m256i Pick32(const uint32_t* w, __m256i ix) {
    const __m256i eight = _mm256_set1_epi32(8);
    const __m256i upper = _mm256_cmpeq_epi32(_mm256_and_si256(ix, eight), eight);
    return _mm256_blendv_epi8(PickOfSixteen(w, ix, upper), PickOfSixteen(w + 16, ix, upper),
                              _mm256_cmpgt_epi32(ix, _mm256_set1_epi32(15)));
}

// The blend of colour texels filtered along a row, with its constants made once.
template <bool Additive, bool Tinted, Reach R = Reach::Any>
struct ColourKernel {
    const uint32_t* row;      // the filtered texel row
    const int32_t* left;      // per pixel: its left texel in `row` (padded by 8)
    const uint16_t* weight7;  // per pixel: 128 x (0..255 towards the right texel) (padded by 8)
    const __m256i zero = _mm256_setzero_si256();
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    // Each pixel's weight in its four channel lanes, as the pixels unpack: 0 1 | 4 5 and 2 3 | 6 7.
    const __m256i spreadLo = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 2, 3, 2, 3, 2, 3, 2, 3, 8, 9, 8, 9, 8,
                                              9, 8, 9, 10, 11, 10, 11, 10, 11, 10, 11);
    const __m256i spreadHi = _mm256_setr_epi8(4, 5, 4, 5, 4, 5, 4, 5, 6, 7, 6, 7, 6, 7, 6, 7, 12, 13, 12, 13,
                                              12, 13, 12, 13, 14, 15, 14, 15, 14, 15, 14, 15);
    __m256i k16;
    // Over only: whether a source pixel can be opaque (then it replaces the target as it is).
    bool mayBeOpaque;

    ColourKernel(const uint32_t* r, const int32_t* l, const uint16_t* w7, const uint32_t k[4])
        : row(r), left(l), weight7(w7), mayBeOpaque(!Additive && (!Tinted || k[3] == 255)) {
        k16 = _mm256_set1_epi64x(static_cast<long long>(
            k[0] | (k[1] << 16) | (static_cast<uint64_t>(k[2]) << 32) | (static_cast<uint64_t>(k[3]) << 48)));
    }

    // The left texels a and right texels b of pixels i .. i + 7. Every right texel sits in the
    // windows one texel on from those of its left one, at the same place: one index picks both.
    [[gnu::always_inline]] void Texels(const uint32_t* from, int i, __m256i& a, __m256i& b) const {
        const __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(left + i));
        if constexpr (R == Reach::Any) {
            const int l0 = left[i], l7 = left[i + 7];
            const int base = l0 < l7 ? l0 : l7, span = (l0 < l7 ? l7 : l0) - base;
            if (span <= 15) {
                const __m256i ix = _mm256_sub_epi32(at, _mm256_set1_epi32(base));
                a = Pick16(from + base, ix), b = Pick16(from + base + 1, ix);
            } else {
                a = _mm256_i32gather_epi32(reinterpret_cast<const int*>(from), at, 4);
                b = _mm256_i32gather_epi32(reinterpret_cast<const int*>(from + 1), at, 4);
            }
        } else {
            // Rows running right: the first pixel's left texel is the lowest.
            const int base = left[i];
            const __m256i ix = _mm256_sub_epi32(
                at, _mm256_castps_si256(_mm256_broadcast_ss(reinterpret_cast<const float*>(left + i))));
            if constexpr (R == Reach::Sixteen)
                a = Pick16(from + base, ix), b = Pick16(from + base + 1, ix);
            else
                a = Pick32(from + base, ix), b = Pick32(from + base + 1, ix);
        }
    }

    // Pixels i .. i + 7 of the filtered texel row `from` blended over the target pixels d.
    [[gnu::always_inline]] __m256i Eight(const uint32_t* from, int i, __m256i d) const {
        __m256i a, b;
        Texels(from, i, a, b);
        const __m256i f =
            _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(weight7 + i)));
        __m256i sLo = LerpLanes(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero),
                                _mm256_shuffle_epi8(f, spreadLo));
        __m256i sHi = LerpLanes(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero),
                                _mm256_shuffle_epi8(f, spreadHi));
        if (Tinted) sLo = Mul255(sLo, k16), sHi = Mul255(sHi, k16);
        if (mayBeOpaque) {
            // Opaque source pixels replace the target.
            const __m256i s = _mm256_packus_epi16(sLo, sHi);
            if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(s, opaque), opaque)) == -1) return s;
        }
        const __m256i lo = Blend<Additive>(_mm256_unpacklo_epi8(d, zero), sLo);
        const __m256i hi = Blend<Additive>(_mm256_unpackhi_epi8(d, zero), sHi);
        return _mm256_packus_epi16(lo, hi);
    }
    [[gnu::always_inline]] __m256i operator()(int i, __m256i d) const { return Eight(row, i, d); }
};

template <bool Additive, bool Tinted>
int ColourAlong(uint32_t* dst, int n, const uint32_t* row, const int32_t* left, const uint16_t* weight7,
                const uint32_t k[4]) {
    EightAtATime(dst, n, ColourKernel<Additive, Tinted>(row, left, weight7, k));
    return n;
}

#define DRAWGAME_AVX512 __attribute__((target("avx2,avx512f,avx512bw,avx512vl")))

// Round(x * y / 255) in 16-bit lanes (x, y in 0..255).
DRAWGAME_AVX512 inline __m512i Mul255x32(__m512i x, __m512i y) {
    const __m512i t = _mm512_add_epi16(_mm512_mullo_epi16(x, y), _mm512_set1_epi16(128));
    return _mm512_mulhi_epu16(t, _mm512_set1_epi16(257));
}

// FilterRows with AVX-512: 64 bytes at a time, the last ones masked.
[[gnu::noinline]] DRAWGAME_AVX512 void FilterRowsWide(const uint32_t* r0, const uint32_t* r1, int count,
                                                      uint32_t fy, uint32_t* out) {
    const __m512i zero = _mm512_setzero_si512(), f7 = _mm512_set1_epi16(static_cast<short>(fy << 7));
    for (int k = 0; k < count; k += 16) {
        const __mmask16 mask = count - k >= 16 ? 0xFFFF : static_cast<__mmask16>((1u << (count - k)) - 1);
        const __m512i a = _mm512_maskz_loadu_epi32(mask, r0 + k), b = _mm512_maskz_loadu_epi32(mask, r1 + k);
        const __m512i aLo = _mm512_unpacklo_epi8(a, zero), aHi = _mm512_unpackhi_epi8(a, zero);
        const __m512i lo = _mm512_add_epi16(
            aLo, _mm512_mulhrs_epi16(_mm512_sub_epi16(_mm512_unpacklo_epi8(b, zero), aLo), f7));
        const __m512i hi = _mm512_add_epi16(
            aHi, _mm512_mulhrs_epi16(_mm512_sub_epi16(_mm512_unpackhi_epi8(b, zero), aHi), f7));
        _mm512_mask_storeu_epi32(out + k, mask, _mm512_packus_epi16(lo, hi));
    }
}

// The blends of `count` rows with AVX-512, sixteen pixels at a time, the last ones masked: row j
// blends pixels from[j] .. to[j] of dst + j * stride from the filtered texel row
// scratch + j * across, exactly as ColourKernel does eight at a time. The left texels of any
// sixteen neighbours lie within 31 of each other (63 when Far).
template <bool Additive, bool Tinted, bool Far>
DRAWGAME_AVX512 void WideRows(uint32_t* dst, ptrdiff_t stride, const uint32_t* scratch, ptrdiff_t across,
                              const int* from, const int* to, int count, const int32_t* left,
                              const uint16_t* weight7, const uint32_t k[4]) {
    const __m512i zero = _mm512_setzero_si512();
    const __m512i k16 = _mm512_set1_epi64(static_cast<long long>(
        k[0] | (k[1] << 16) | (static_cast<uint64_t>(k[2]) << 32) | (static_cast<uint64_t>(k[3]) << 48)));
    const __m512i opaque = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
    const __m512i c255 = _mm512_set1_epi16(255);
    // Each pixel's weight in its four channel words, as the pixels unpack: lane L holds pixels
    // 4L, 4L + 1 (low) and 4L + 2, 4L + 3 (high).
    alignas(64) static constexpr uint16_t kLo[32] = {0, 0, 0, 0, 1, 1, 1, 1, 4,  4,  4,  4,  5,  5,  5,  5,
                                                     8, 8, 8, 8, 9, 9, 9, 9, 12, 12, 12, 12, 13, 13, 13, 13};
    alignas(64) static constexpr uint16_t kHi[32] = {2,  2,  2,  2,  3,  3,  3,  3,  6,  6,  6,
                                                     6,  7,  7,  7,  7,  10, 10, 10, 10, 11, 11,
                                                     11, 11, 14, 14, 14, 14, 15, 15, 15, 15};
    const __m512i spreadLo = _mm512_load_si512(kLo), spreadHi = _mm512_load_si512(kHi);
    // Each pixel's alpha word in its four channel words.
    alignas(64) static constexpr uint8_t kAlpha[64] = {
        6,  7,  6,  7,  6,  7,  6,  7,  14, 15, 14, 15, 14, 15, 14, 15, 6,  7,  6,  7,  6,  7,
        6,  7,  14, 15, 14, 15, 14, 15, 14, 15, 6,  7,  6,  7,  6,  7,  6,  7,  14, 15, 14, 15,
        14, 15, 14, 15, 6,  7,  6,  7,  6,  7,  6,  7,  14, 15, 14, 15, 14, 15, 14, 15};
    const __m512i alphaWords = _mm512_load_si512(kAlpha);
    const bool mayBeOpaque = !Additive && (!Tinted || k[3] == 255);
    for (int j = 0; j < count; ++j) {
        const int i0 = from[j], m = to[j] - i0;
        const uint32_t* row = scratch + j * across;
        uint32_t* q = dst + j * stride + i0;
        for (int i = 0; i < m; i += 16) {
            const __mmask16 mask = m - i >= 16 ? 0xFFFF : static_cast<__mmask16>((1u << (m - i)) - 1);
            const int at = i0 + i;
            // Left texels from the 32 (Far: 64) from the first pixel's, right ones from those one on.
            const int base = left[at];
            const uint32_t* w = row + base;
            const __m512i ix =
                _mm512_sub_epi32(_mm512_maskz_loadu_epi32(mask, left + at), _mm512_set1_epi32(base));
            __m512i a = _mm512_permutex2var_epi32(_mm512_loadu_si512(w), ix, _mm512_loadu_si512(w + 16));
            __m512i b = _mm512_permutex2var_epi32(_mm512_loadu_si512(w + 1), ix, _mm512_loadu_si512(w + 17));
            if constexpr (Far) {  // left texels up to 63 apart: the next 32 as well
                const __mmask16 up = _mm512_cmpgt_epi32_mask(ix, _mm512_set1_epi32(31));
                a = _mm512_mask_mov_epi32(
                    a, up,
                    _mm512_permutex2var_epi32(_mm512_loadu_si512(w + 32), ix, _mm512_loadu_si512(w + 48)));
                b = _mm512_mask_mov_epi32(
                    b, up,
                    _mm512_permutex2var_epi32(_mm512_loadu_si512(w + 33), ix, _mm512_loadu_si512(w + 49)));
            }
            const __m512i f = _mm512_castsi256_si512(_mm256_maskz_loadu_epi16(mask, weight7 + at));
            const __m512i aLo = _mm512_unpacklo_epi8(a, zero), aHi = _mm512_unpackhi_epi8(a, zero);
            __m512i sLo = _mm512_add_epi16(
                aLo, _mm512_mulhrs_epi16(_mm512_sub_epi16(_mm512_unpacklo_epi8(b, zero), aLo),
                                         _mm512_permutexvar_epi16(spreadLo, f)));
            __m512i sHi = _mm512_add_epi16(
                aHi, _mm512_mulhrs_epi16(_mm512_sub_epi16(_mm512_unpackhi_epi8(b, zero), aHi),
                                         _mm512_permutexvar_epi16(spreadHi, f)));
            if (Tinted) sLo = Mul255x32(sLo, k16), sHi = Mul255x32(sHi, k16);
            if (mayBeOpaque) {
                // Opaque source pixels replace the target.
                const __m512i s = _mm512_packus_epi16(sLo, sHi);
                if (_mm512_mask_cmpneq_epi32_mask(mask, _mm512_and_si512(s, opaque), opaque) == 0) {
                    _mm512_mask_storeu_epi32(q + i, mask, s);
                    continue;
                }
            }
            const __m512i d = _mm512_maskz_loadu_epi32(mask, q + i);
            __m512i lo = _mm512_unpacklo_epi8(d, zero), hi = _mm512_unpackhi_epi8(d, zero);
            if constexpr (Additive) {
                lo = _mm512_add_epi16(lo, sLo), hi = _mm512_add_epi16(hi, sHi);
            } else {
                lo = _mm512_add_epi16(
                    sLo, Mul255x32(lo, _mm512_sub_epi16(c255, _mm512_shuffle_epi8(sLo, alphaWords))));
                hi = _mm512_add_epi16(
                    sHi, Mul255x32(hi, _mm512_sub_epi16(c255, _mm512_shuffle_epi8(sHi, alphaWords))));
            }
            _mm512_mask_storeu_epi32(q + i, mask, _mm512_packus_epi16(lo, hi));
        }
    }
}

// Columns [k0, k1) of the plan filtered between texel rows ya and yb (weight fy towards yb) into
// out; columns outside the texture clamp to its edge columns.
template <bool Wide>
inline void FilterPlanColumns(const ColourRowsPlan& p, int ya, int yb, uint32_t fy, int k0, int k1,
                              uint32_t* out) {
    const int w = p.w, first = p.first;
    const uint32_t* r0 = p.texels + static_cast<ptrdiff_t>(ya) * w;
    const uint32_t* r1 = p.texels + static_cast<ptrdiff_t>(yb) * w;
    auto lerpOne = [&](int col, int x) {
        const uint32_t a = r0[x], b = r1[x], g = 256 - fy;
        const uint32_t rb = ((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * fy + 0x00800080u) >> 8;
        const uint32_t ga = (((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * fy + 0x00800080u) >> 8;
        out[col] = (rb & 0x00FF00FFu) | ((ga & 0x00FF00FFu) << 8);
    };
    int kk = k0;
    for (; kk < k1 && first + kk < 0; ++kk) lerpOne(kk, 0);
    const int inside = k1 < w - first ? k1 : w - first;
    if (Wide && inside > kk) {
        FilterRowsWide(r0 + first + kk, r1 + first + kk, inside - kk, fy, out + kk);
        kk = inside;
    } else if (inside - kk >= 8) {
        FilterRows(r0 + first + kk, r1 + first + kk, inside - kk, fy, out + kk);
        kk = inside;
    }
    for (; kk < inside; ++kk) lerpOne(kk, first + kk);
    for (; kk < k1; ++kk) lerpOne(kk, w - 1);
}

// The rows of one colour plan (see ColourRowsPlan), a chunk at a time: every row of the chunk is
// filtered between its two texel rows first, then blended, so the blends never load what the
// filter has only just stored. Narrow plans blend every row in full (the same work on every row,
// which the branch predictor follows); wider ones only the run of each row that can change.
template <bool Additive, bool Tinted, Reach R>
void ColourRowsOf(uint32_t* dst, ptrdiff_t stride, const int32_t* V, int rows, const ColourRowsPlan& p,
                  const uint32_t k[4]) {
    constexpr bool kWide = R == Reach::Wide || R == Reach::WideFar;
    const int w = p.w, h = p.h, n = p.n, first = p.first;
    const ptrdiff_t across = p.used + 64;  // one filtered row of the scratch
    const ColourKernel<Additive, Tinted, R> kernel(nullptr, p.left, p.weight7, k);
    auto load = [](const uint32_t* q) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q)); };
    auto store = [](uint32_t* q, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(q), v); };
    // The target is far bigger than the cache: every row is fetched towards it before any is drawn.
    for (int r = 0; r < rows; ++r) {
        const char* row = reinterpret_cast<const char*>(dst + r * stride);
        for (int x = 0; x < n - 1; x += 16) _mm_prefetch(row + 4 * x, _MM_HINT_T1);
        _mm_prefetch(row + 4 * (n - 1), _MM_HINT_T1);
    }
    const bool full = n <= kFullRowsUpTo;
    constexpr int kChunk = kColourRowsChunk;
    int from[kChunk], to[kChunk];  // the pixels each row of the chunk blends
    for (int c = 0; c < rows; c += kChunk) {
        const int count = rows - c < kChunk ? rows - c : kChunk;
        for (int j = 0; j < count; ++j) {
            from[j] = to[j] = 0;
            const int32_t v = V[c + j];
            const int y0 = v >> 16;
            const uint32_t fy = (v >> 8) & 255;
            const int ya = y0 < 0 ? 0 : (y0 >= h ? h - 1 : y0),
                      yb = y0 + 1 < 0 ? 0 : (y0 + 1 >= h ? h - 1 : y0 + 1);
            // The pixels whose texel pairs may be other than clear (fy 0: the second row weighs nothing).
            const uint32_t ea = p.extents[ya], eb = fy ? p.extents[yb] : 0;
            if ((ea | eb) == 0) continue;
            int i0 = 0, i1 = n;
            if (!full) {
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
                i0 = cf == 0 ? 0 : firstAtLeast(cf - 1 - first);
                i1 = ce == w ? n : firstAtLeast(ce - first);
                if (i1 <= i0) continue;
                if constexpr (!kWide) {
                    // Whole groups of eight: the run grows over pixels of the row that read only
                    // clear texels (they stay as they are), as far as the row allows.
                    const int grown = (i1 - i0 + 7) & ~7;
                    if (grown <= n) {
                        i1 = i0 + grown < n ? i0 + grown : n;
                        i0 = i1 - grown;
                    } else {
                        i0 = 0, i1 = n;
                    }
                }
            }
            from[j] = i0, to[j] = i1;
            // The columns those pixels read, filtered between the two texel rows.
            FilterPlanColumns<kWide>(p, ya, yb, fy, p.left[i0], p.left[i1 - 1] + 2, p.scratch + j * across);
        }
        if constexpr (kWide) {
            WideRows<Additive, Tinted, R == Reach::WideFar>(dst + c * stride, stride, p.scratch, across, from,
                                                            to, count, p.left, p.weight7, k);
            continue;
        }
        // The groups; a row of fewer than eight pixels is masked, one not of whole groups ends
        // with the group of its last eight pixels over the target as it was.
        for (int j = 0; j < count; ++j) {
            const int i0 = from[j], i1 = to[j], m = i1 - i0;
            if (m == 0) continue;
            const uint32_t* out = p.scratch + j * across;
            uint32_t* q = dst + (c + j) * stride + i0;
            if (m < 8) {
                const Pixels8 part{q, m};
                part.Store(kernel.Eight(out, i0, part.Load()));
                continue;
            }
            const int whole = m & ~7;
            const __m256i last = load(q + m - 8);
            for (int i = 0; i < whole; i += 8) store(q + i, kernel.Eight(out, i0 + i, load(q + i)));
            if (whole != m) store(q + m - 8, kernel.Eight(out, i1 - 8, last));
        }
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
                     const int32_t* left, const uint16_t* weight7, const uint32_t k[4]) {
    if (additive)
        return tinted ? ColourAlong<true, true>(dst, n, row, left, weight7, k)
                      : ColourAlong<true, false>(dst, n, row, left, weight7, k);
    return tinted ? ColourAlong<false, true>(dst, n, row, left, weight7, k)
                  : ColourAlong<false, false>(dst, n, row, left, weight7, k);
}

// The rows by how far apart the left texels of neighbouring pixels lie: those of n pixels lie
// at most ceil((n - 1) dU) apart.
template <bool Additive, bool Tinted>
void ColourRowsReaching(bool wide, uint32_t* dst, ptrdiff_t stride, const int32_t* V, int rows,
                        const ColourRowsPlan& p, const uint32_t k[4]) {
    const int64_t dU = p.dU;
    if (wide && 15 * dU <= 31 * 65536)
        ColourRowsOf<Additive, Tinted, Reach::Wide>(dst, stride, V, rows, p, k);
    else if (wide && 15 * dU <= 63 * 65536)
        ColourRowsOf<Additive, Tinted, Reach::WideFar>(dst, stride, V, rows, p, k);
    else if (7 * dU <= 15 * 65536)
        ColourRowsOf<Additive, Tinted, Reach::Sixteen>(dst, stride, V, rows, p, k);
    else if (7 * dU <= 31 * 65536)
        ColourRowsOf<Additive, Tinted, Reach::ThirtyTwo>(dst, stride, V, rows, p, k);
    else
        ColourRowsOf<Additive, Tinted, Reach::Any>(dst, stride, V, rows, p, k);
}

void ColourRows(bool additive, bool tinted, bool wide, uint32_t* dst, ptrdiff_t stride, const int32_t* V,
                int rows, const ColourRowsPlan& p, const uint32_t k[4]) {
    if (additive)
        tinted ? ColourRowsReaching<true, true>(wide, dst, stride, V, rows, p, k)
               : ColourRowsReaching<true, false>(wide, dst, stride, V, rows, p, k);
    else
        tinted ? ColourRowsReaching<false, true>(wide, dst, stride, V, rows, p, k)
               : ColourRowsReaching<false, false>(wide, dst, stride, V, rows, p, k);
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
void ColourRows(bool, bool, bool, uint32_t*, ptrdiff_t, const int32_t*, int, const ColourRowsPlan&,
                const uint32_t*) {}
}  // namespace engine::spans::avx2

#endif
