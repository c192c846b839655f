#include "engine/render/span_kernels.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/render/pixel_ops.h"
#include "engine/render/span_kernels_avx2.h"

namespace engine::spans {

bool avx2::Available() {
#ifdef DRAWGAME_RENDER_AVX2
    // Asked while static objects are made, so the processor's features are read first.
    static const bool ok = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
    return ok;
#else
    return false;
#endif
}

bool avx2::WideAvailable() {
#ifdef DRAWGAME_RENDER_AVX2
    static const bool ok = Available() && __builtin_cpu_supports("avx512f") &&
                           __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl");
    return ok;
#else
    return false;
#endif
}

namespace {
bool g_avx2 = avx2::Available();
bool g_wide = avx2::WideAvailable();
}  // namespace

bool avx2::Use(bool on) {
    bool was = g_avx2;
    g_avx2 = on && Available();
    return was;
}

bool avx2::UseWide(bool on) {
    bool was = g_wide;
    g_wide = on && WideAvailable();
    return was;
}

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

std::vector<uint8_t> g_coverageRow;
std::vector<uint32_t> g_colourRow, g_colourSpan;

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

// The horizontal half of a row-pair span: the texel pair and weight each pixel reads. Every row
// of an axis-aligned shape has the same one, so it is kept while the rows ask for it.
struct ColumnPlan {
    static constexpr int kPad = 8;
    int n = -1;
    int32_t U = 0, dU = 0;
    int first = 0, used = 0;
    bool fits = false;
    std::vector<int32_t> left;      // the pixel's left texel, counted from `first`
    std::vector<uint16_t> weight;   // towards the right texel, 0..255
    std::vector<uint16_t> weight7;  // the same times 128
    std::vector<int32_t> firstAt;   // rows running right: FirstAtLeast of each column (made when asked)
    bool firstAtReady = false;
    std::vector<uint16_t> lanes;  // colour rows: 256 - weight four times, then weight four times
    bool lanesReady = false;

    const ColumnPlan& For(int count, int32_t u, int32_t du) {
        if (count == n && u == U && du == dU) return *this;
        n = count, U = u, dU = du;
        lanesReady = firstAtReady = false;
        fits = RowPairColumns(n, U, dU, first, used);
        if (!fits) return *this;
        // Padded to whole groups of eight with copies of the last pixel's pair.
        left.resize(n + kPad), weight.resize(n + kPad), weight7.resize(n + kPad);
        int32_t r = U - (first << 16);
        for (int i = 0; i < n; ++i, r += dU) {
            left[i] = r >> 16;
            weight[i] = static_cast<uint16_t>((r >> 8) & 255);
            weight7[i] = static_cast<uint16_t>(weight[i] << 7);
        }
        for (int i = n; i < n + kPad; ++i)
            left[i] = left[n - 1], weight[i] = weight[n - 1], weight7[i] = weight7[n - 1];
        return *this;
    }
    // Rows running right: FirstAtLeast of every column 0..used.
    const int32_t* FirstAt() {
        if (!firstAtReady) {
            firstAt.resize(used + 1);
            for (int c = 0, i = 0; c <= used; ++c) {
                while (i < n && left[i] < c) ++i;
                firstAt[c] = i;
            }
            firstAtReady = true;
        }
        return firstAt.data();
    }
    // Rows running right: the first pixel whose left texel is `column` or later.
    int FirstAtLeast(int column) { return column <= 0 ? 0 : column > used ? n : FirstAt()[column]; }
    const uint16_t* Lanes() {
        if (!lanesReady) {
            lanes.resize(static_cast<size_t>(n + kPad) * 8);
            for (int i = 0; i < n + kPad; ++i)
                for (int c = 0; c < 4; ++c) {
                    lanes[i * 8 + c] = static_cast<uint16_t>(256 - weight[i]);
                    lanes[i * 8 + 4 + c] = weight[i];
                }
            lanesReady = true;
        }
        return lanes.data();
    }
};

ColumnPlan g_plan;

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

// The SSE2 form of the row-pair filters: out[k] = r0[k] and r1[k] weighted fy / 256 towards r1 in
// blocks of 16 bytes, the last one ending at the last element (some done twice); how many it did
// (0 when there are fewer than a block).
template <class T>
int FilterBlocks(const T* r0, const T* r1, int count, uint32_t fy, T* out) {
    int done = 0;
#ifdef __SSE2__
    constexpr int kBlock = 16 / sizeof(T);
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    const __m128i wa = _mm_set1_epi16(static_cast<short>(256 - fy)),
                  wb = _mm_set1_epi16(static_cast<short>(fy));
    auto block = [&](int at) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + at));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + at));
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), wa),
                                   _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), wb));
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), wa),
                                   _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), wb));
        lo = _mm_srli_epi16(_mm_add_epi16(lo, half), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(hi, half), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), _mm_packus_epi16(lo, hi));
    };
    for (; done + kBlock <= count; done += kBlock) block(done);
    if (done < count && count >= kBlock) block(count - kBlock), done = count;
#else
    (void)r0, (void)r1, (void)count, (void)fy, (void)out;
#endif
    return done;
}

// out[k] = the coverage rows r0, r1 at column first + k, weighted fy / 256 towards r1.
void FilterCoverageRows(const uint8_t* r0, const uint8_t* r1, int first, int used, int w, bool repeat,
                        uint32_t fy, uint8_t* out) {
    const uint32_t gy = 256 - fy;
    auto lerp = [&](int k, int x) { out[k] = LerpByte(r0[x], r1[x], gy, fy); };
    auto block = [&](int k, int x, int count) {
        const int done = g_avx2 ? avx2::FilterCoverageRows(r0 + x, r1 + x, count, fy, out + k) : 0;
        return done ? done : FilterBlocks(r0 + x, r1 + x, count, fy, out + k);
    };
    FilterColumns(first, used, w, repeat, lerp, block);
}

// out[k] = the colour rows r0, r1 at column first + k, weighted fy / 256 towards r1.
void FilterColourRows(const uint32_t* r0, const uint32_t* r1, int first, int used, int w, bool repeat,
                      uint32_t fy, uint32_t* out) {
    auto lerp = [&](int k, int x) { out[k] = LerpSwar(r0[x], r1[x], fy); };
    auto block = [&](int k, int x, int count) {
        const int done = g_avx2 ? avx2::FilterColourRows(r0 + x, r1 + x, count, fy, out + k) : 0;
        return done ? done : FilterBlocks(r0 + x, r1 + x, count, fy, out + k);
    };
    FilterColumns(first, used, w, repeat, lerp, block);
}

// Blends the tint kp scaled by the filtered coverage row `row` along the plan's columns into dst
// (over or additive): the same pixels as BlendPixel of ScaleSwar(kp, coverage).
template <BlendMode B>
void BlendCoverageAlong(uint32_t* dst, int n, const uint8_t* row, const int32_t* left, const uint16_t* weight,
                        uint32_t kp) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128), c256 = _mm_set1_epi16(256);
    const __m128i lowByte = _mm_set1_epi16(0xFF);
    const __m128i k4 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(kp)), zero);
    const __m128i k16 = _mm_unpacklo_epi64(k4, k4);
    // Eight pixels from pixel j into q.
    auto eight = [&](int j, uint32_t* q8) {
        uint16_t pair[8];
        for (int t = 0; t < 8; ++t) std::memcpy(&pair[t], row + left[j + t], 2);
        __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pair));
        __m128i f = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weight + j));
        __m128i a = _mm_and_si128(p, lowByte), b = _mm_srli_epi16(p, 8);
        __m128i c = _mm_add_epi16(_mm_mullo_epi16(a, _mm_sub_epi16(c256, f)), _mm_mullo_epi16(b, f));
        c = _mm_srli_epi16(_mm_add_epi16(c, half), 8);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(c, zero)) == 0xFFFF) return;
        // Each pixel's coverage in its four channel lanes, two pixels a register.
        const __m128i c01 = _mm_unpacklo_epi16(c, c), c23 = _mm_unpackhi_epi16(c, c);
        const __m128i m[4] = {_mm_unpacklo_epi32(c01, c01), _mm_unpackhi_epi32(c01, c01),
                              _mm_unpacklo_epi32(c23, c23), _mm_unpackhi_epi32(c23, c23)};
        __m128i* q = reinterpret_cast<__m128i*>(q8);
        const __m128i d0 = _mm_loadu_si128(q), d1 = _mm_loadu_si128(q + 1);
        __m128i d[4] = {_mm_unpacklo_epi8(d0, zero), _mm_unpackhi_epi8(d0, zero), _mm_unpacklo_epi8(d1, zero),
                        _mm_unpackhi_epi8(d1, zero)};
        for (int t = 0; t < 4; ++t) d[t] = Blend16<B>(d[t], Mul255x8(m[t], k16));
        _mm_storeu_si128(q, _mm_packus_epi16(d[0], d[1]));
        _mm_storeu_si128(q + 1, _mm_packus_epi16(d[2], d[3]));
    };
    for (; i + 8 <= n; i += 8) eight(i, dst + i);
    if (i < n) {  // the last pixels through a copy (the plan is padded past them)
        uint32_t tail[8] = {};
        std::memcpy(tail, dst + i, static_cast<size_t>(n - i) * 4);
        eight(i, tail);
        std::memcpy(dst + i, tail, static_cast<size_t>(n - i) * 4);
        i = n;
    }
#endif
    for (; i < n; ++i) {
        const int x = left[i];
        const uint32_t fx = weight[i];
        const uint32_t m = LerpByte(row[x], row[x + 1], 256 - fx, fx);
        if (m == 0) continue;
        BlendPixel<B>(dst[i], ScaleSwar(kp, m));
    }
}

// src[i] = the filtered colour row `row` along the plan's columns, tinted by k when Tinted.
template <bool Tinted>
void FilterColourAlong(const uint32_t* row, int n, const int32_t* left, const uint16_t* weight,
                       const uint16_t* lanes, const uint32_t k[4], uint32_t* src) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    const __m128i k16 =
        _mm_set_epi16(static_cast<short>(k[3]), static_cast<short>(k[2]), static_cast<short>(k[1]),
                      static_cast<short>(k[0]), static_cast<short>(k[3]), static_cast<short>(k[2]),
                      static_cast<short>(k[1]), static_cast<short>(k[0]));
    // Two pixels: each texel pair times its weights (lanes 0-3 left, 4-7 right), halves summed.
    auto two = [&](int j) {
        __m128i ta = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + left[j]));
        __m128i tb = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + left[j + 1]));
        __m128i ma = _mm_mullo_epi16(_mm_unpacklo_epi8(ta, zero),
                                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes + j * 8)));
        __m128i mb = _mm_mullo_epi16(_mm_unpacklo_epi8(tb, zero),
                                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes + j * 8 + 8)));
        __m128i sum = _mm_add_epi16(_mm_unpacklo_epi64(ma, mb), _mm_unpackhi_epi64(ma, mb));
        __m128i v = _mm_srli_epi16(_mm_add_epi16(sum, half), 8);
        return Tinted ? Mul255x8(v, k16) : v;
    };
    // Whole groups of four; the scratch and the padded plan take the last group past n.
    for (; i < n; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(src + i), _mm_packus_epi16(two(i), two(i + 2)));
#endif
    for (; i < n; ++i) {
        uint32_t p = LerpSwar(row[left[i]], row[left[i] + 1], weight[i]);
        src[i] = Tinted ? Tint(p, k) : p;
    }
}

// Blends n premultiplied source pixels into dst; runs of clear ones are skipped and runs of
// opaque ones replace the target (over).
template <BlendMode B>
void BlendRow(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    auto four = [&](const uint32_t* s4, uint32_t* d4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s4));
        if (B != BlendMode::Replace && _mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF) return;
        __m128i* q = reinterpret_cast<__m128i*>(d4);
        if (B == BlendMode::PremultipliedOver &&
            _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, opaque), opaque)) == 0xFFFF) {
            _mm_storeu_si128(q, s);
            return;
        }
        _mm_storeu_si128(q, Blend4<B>(_mm_loadu_si128(q), s));
    };
    for (; i + 4 <= n; i += 4) four(src + i, dst + i);
    if (i < n) {  // the last pixels through copies
        uint32_t s4[4] = {}, d4[4] = {};
        std::memcpy(s4, src + i, static_cast<size_t>(n - i) * 4);
        std::memcpy(d4, dst + i, static_cast<size_t>(n - i) * 4);
        four(s4, d4);
        std::memcpy(dst + i, d4, static_cast<size_t>(n - i) * 4);
        i = n;
    }
#endif
    for (; i < n; ++i)
        if (B == BlendMode::Replace || src[i] != 0) BlendPixel<B>(dst[i], src[i]);
}

// The pixels [i0, i1) of a row-pair run whose texel pairs may be other than clear, from the two
// rows' extents: under the blends that keep the target where the source is clear, the others
// need no work. False when no pixel can change.
bool NonClearPixels(const Source& s, int ya, int yb, uint32_t fy, ColumnPlan& plan, int n, int& i0, int& i1) {
    i0 = 0, i1 = n;
    if (!s.extents || s.repeat || plan.dU <= 0) return true;
    const uint32_t ea = s.extents[ya], eb = fy ? s.extents[yb] : 0;  // fy 0: the second row weighs nothing
    if ((ea | eb) == 0) return false;
    int cf, ce;
    if (ea == 0 || eb == 0) {
        const uint32_t e = ea | eb;
        cf = static_cast<int>(e & 0xFFFF), ce = static_cast<int>(e >> 16);
    } else {
        cf = static_cast<int>(std::min(ea & 0xFFFF, eb & 0xFFFF)),
        ce = static_cast<int>(std::max(ea >> 16, eb >> 16));
    }
    // Pixel i reads columns first + left[i] and the next one, clamped to the texture (so the
    // first column reaches from the left and the last from the right): it reaches the extent when
    // first + left[i] lies in [cf - 1, ce), one run of pixels as left[] rises along the row.
    i0 = cf == 0 ? 0 : plan.FirstAtLeast(cf - 1 - plan.first);
    i1 = ce == s.w ? n : std::max(i0, plan.FirstAtLeast(ce - plan.first));
    return i0 < i1;
}

// The row pair of a one-channel (coverage) texture: filtered vertically once, then along the row.
template <BlendMode B, bool Tinted>
void CoverageRowPairSpan(uint32_t* dst, int n, int32_t V, ColumnPlan& plan, const Source& s) {
    constexpr bool kSkipClear = B != BlendMode::Replace;
    const int y0 = V >> 16;
    const uint32_t fy = (V >> 8) & 255;
    const int ya = Wrap(y0, s.h, s.repeat), yb = Wrap(y0 + 1, s.h, s.repeat);
    int i0 = 0, i1 = n;
    if (kSkipClear && !NonClearPixels(s, ya, yb, fy, plan, n, i0, i1)) return;
    // The filtered columns those pixels read (rows run either way).
    const int k0 = std::min(plan.left[i0], plan.left[i1 - 1]),
              k1 = std::max(plan.left[i0], plan.left[i1 - 1]) + 2;
    uint8_t* out = Scratch(g_coverageRow, static_cast<size_t>(plan.used) + 32);
    FilterCoverageRows(s.coverage + ya * s.w, s.coverage + yb * s.w, plan.first + k0, k1 - k0, s.w, s.repeat,
                       fy, out + k0);
    const uint32_t kp = s.PackedTint();
    const int32_t* left = plan.left.data() + i0;
    const uint16_t* weight = plan.weight.data() + i0;
    dst += i0, n = i1 - i0;
    if constexpr (B == BlendMode::PremultipliedOver || B == BlendMode::Additive) {
        const int done =
            g_avx2 ? avx2::BlendCoverageAlong(B == BlendMode::Additive, dst, n, out, left, weight, kp) : 0;
        BlendCoverageAlong<B>(dst + done, n - done, out, left + done, weight + done, kp);
        return;
    }
    for (int i = 0; i < n; ++i) {
        const int x = left[i];
        const uint32_t fx = weight[i];
        uint32_t a = out[x], b = out[x + 1];
        if (kSkipClear && (a | b) == 0) continue;
        uint32_t m = (a * (256 - fx) + b * fx + 128) >> 8;
        uint32_t p = Tinted ? ScaleSwar(kp, m) : m * 0x01010101u;
        BlendPixel<B>(dst[i], p);
    }
}

// The row pair of a colour texture: filtered vertically once, then along the row into a run of
// source pixels that is blended in.
template <BlendMode B, bool Tinted>
void ColourRowPairSpan(uint32_t* dst, int n, int32_t V, ColumnPlan& plan, const Source& s) {
    const int y0 = V >> 16;
    const uint32_t fy = (V >> 8) & 255;
    const int ya = Wrap(y0, s.h, s.repeat), yb = Wrap(y0 + 1, s.h, s.repeat);
    int i0 = 0, i1 = n;
    if (B != BlendMode::Replace && !NonClearPixels(s, ya, yb, fy, plan, n, i0, i1)) return;
    const int k0 = std::min(plan.left[i0], plan.left[i1 - 1]),
              k1 = std::max(plan.left[i0], plan.left[i1 - 1]) + 2;
    uint32_t* out = Scratch(g_colourRow, static_cast<size_t>(plan.used) + 16);
    FilterColourRows(s.texels + ya * s.w, s.texels + yb * s.w, plan.first + k0, k1 - k0, s.w, s.repeat, fy,
                     out + k0);
    const int32_t* left = plan.left.data() + i0;
    const uint16_t* weight = plan.weight.data() + i0;
    dst += i0, n = i1 - i0;
    int done = 0;
    if (g_avx2 && (B == BlendMode::PremultipliedOver || B == BlendMode::Additive))
        done = avx2::BlendColourAlong(B == BlendMode::Additive, Tinted, dst, n, out, left,
                                      plan.weight7.data() + i0, s.k);
    if (done == n) return;
    const uint16_t* lanes = plan.Lanes() + static_cast<size_t>(i0) * 8;
    uint32_t* src = Scratch(g_colourSpan, static_cast<size_t>(n - done) + 4);
    FilterColourAlong<Tinted>(out, n - done, left + done, weight + done, lanes + done * 8, s.k, src);
    BlendRow<B>(dst + done, src, n - done);
}

template <BlendMode B, bool Bilinear, bool Tinted>
void Span(uint32_t* dst, int n, int32_t U, int32_t V, int32_t dU, int32_t dV, const Source& s) {
    if constexpr (!Bilinear) {
        PointSpan<B, Tinted>(dst, n, U, V, dU, dV, s);
    } else {
        if (dV == 0) {
            ColumnPlan& plan = g_plan;
            plan.For(n, U, dU);
            if (plan.fits) {
                if (s.coverage)
                    CoverageRowPairSpan<B, Tinted>(dst, n, V, plan, s);
                else
                    ColourRowPairSpan<B, Tinted>(dst, n, V, plan, s);
                return;
            }
        }
        BilinearSpan<B, Tinted>(dst, n, U, V, dU, dV, s);
    }
}

// Rows of an axis-aligned bilinear mapping; colour textures that do not repeat go to the widest
// kernels as one run.
template <BlendMode B, bool Tinted>
void Rows(uint32_t* dst, ptrdiff_t stride, int rows, int n, int32_t U, int32_t dU, const int32_t* V,
          const Source& s) {
    ColumnPlan& plan = g_plan;
    plan.For(n, U, dU);
    if constexpr (B == BlendMode::PremultipliedOver || B == BlendMode::Additive) {
        if (g_avx2 && plan.fits && !s.coverage && s.extents && !s.repeat && dU > 0) {
            avx2::ColourRowsPlan p;
            p.texels = s.texels, p.extents = s.extents, p.w = s.w, p.h = s.h;
            p.first = plan.first, p.used = plan.used, p.n = n, p.dU = dU;
            p.left = plan.left.data(), p.weight7 = plan.weight7.data();
            p.firstAt = n > avx2::kFullRowsUpTo ? plan.FirstAt() : nullptr;
            p.scratch = Scratch(g_colourRow, avx2::kColourRowsChunk * (static_cast<size_t>(plan.used) + 64));
            avx2::ColourRows(B == BlendMode::Additive, Tinted, g_wide, dst, stride, V, rows, p, s.k);
            return;
        }
    }
    constexpr int kAhead = 4;  // rows fetched ahead: the target is far bigger than the cache
    for (int r = 0; r < rows; ++r) {
        uint32_t* row = dst + r * stride;
        if (r + kAhead < rows)
            for (int x = 0; x < n; x += 16) __builtin_prefetch(row + kAhead * stride + x, 1);
        Span<B, true, Tinted>(row, n, U, V[r], dU, 0, s);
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

RowsFn PickRows(BlendMode b, bool tinted) {
    switch (b) {
        case BlendMode::Replace:
            return tinted ? Rows<BlendMode::Replace, true> : Rows<BlendMode::Replace, false>;
        case BlendMode::Additive:
            return tinted ? Rows<BlendMode::Additive, true> : Rows<BlendMode::Additive, false>;
        case BlendMode::Multiply:
            return tinted ? Rows<BlendMode::Multiply, true> : Rows<BlendMode::Multiply, false>;
        default:
            return tinted ? Rows<BlendMode::PremultipliedOver, true>
                          : Rows<BlendMode::PremultipliedOver, false>;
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
