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
int FilterRows(const T* r0, const T* r1, int count, uint32_t fy, T* out) {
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

template <bool Additive, bool Tinted>
int ColourAlong(uint32_t* dst, int n, const uint32_t* row, const int32_t* left, const uint16_t* lanes,
                const uint32_t k[4]) {
    const __m256i zero = _mm256_setzero_si256(), half = _mm256_set1_epi16(128);
    const __m256i k16 = _mm256_set1_epi64x(static_cast<long long>(
        k[0] | (k[1] << 16) | (static_cast<uint64_t>(k[2]) << 32) | (static_cast<uint64_t>(k[3]) << 48)));
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    auto pairOf = [&](int j) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + left[j])); };
    auto lanesOf = [&](int j) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes + j * 8)); };
    // Pixels j .. j + 3 filtered, in 16-bit lanes as j, j + 1 | j + 2, j + 3.
    auto four = [&](int j) {
        __m256i t = _mm256_set_m128i(_mm_unpacklo_epi64(pairOf(j + 2), pairOf(j + 3)),
                                     _mm_unpacklo_epi64(pairOf(j), pairOf(j + 1)));
        __m256i ma =
            _mm256_mullo_epi16(_mm256_unpacklo_epi8(t, zero), _mm256_set_m128i(lanesOf(j + 2), lanesOf(j)));
        __m256i mb = _mm256_mullo_epi16(_mm256_unpackhi_epi8(t, zero),
                                        _mm256_set_m128i(lanesOf(j + 3), lanesOf(j + 1)));
        __m256i sum = _mm256_add_epi16(_mm256_unpacklo_epi64(ma, mb), _mm256_unpackhi_epi64(ma, mb));
        __m256i v = _mm256_srli_epi16(_mm256_add_epi16(sum, half), 8);
        return Tinted ? Mul255(v, k16) : v;
    };
    // Pixels i .. i + 7, as above.
    auto eight = [&](int i, Pixels8 q) {
        const __m256i x = four(i), y = four(i + 4);
        // As the target unpacks: 0 1 | 4 5 and 2 3 | 6 7.
        const __m256i sLo = _mm256_permute2x128_si256(x, y, 0x20),
                      sHi = _mm256_permute2x128_si256(x, y, 0x31);
        const __m256i s = _mm256_packus_epi16(sLo, sHi);
        if (_mm256_testz_si256(s, s)) return;  // clear source pixels change nothing
        const bool opaqueAll =
            _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(s, opaque), opaque)) == -1;
        if (!Additive && opaqueAll) {
            q.Store(s);  // opaque source pixels replace the target
            return;
        }
        const __m256i d = q.Load();
        const __m256i lo = Blend<Additive>(_mm256_unpacklo_epi8(d, zero), sLo);
        const __m256i hi = Blend<Additive>(_mm256_unpackhi_epi8(d, zero), sHi);
        q.Store(_mm256_packus_epi16(lo, hi));
    };
    for (int i = 0; i < n; i += 8) eight(i, Pixels8{dst + i, n - i < 8 ? n - i : 8});
    return n;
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
                     const int32_t* left, const uint16_t* lanes, const uint32_t k[4]) {
    if (additive)
        return tinted ? ColourAlong<true, true>(dst, n, row, left, lanes, k)
                      : ColourAlong<true, false>(dst, n, row, left, lanes, k);
    return tinted ? ColourAlong<false, true>(dst, n, row, left, lanes, k)
                  : ColourAlong<false, false>(dst, n, row, left, lanes, k);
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
}  // namespace engine::spans::avx2

#endif
