#include "engine/render/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/material.h"
#include "engine/render/render_module.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace engine {

namespace {

constexpr uint32_t kLanes = 0x00FF00FFu;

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

inline uint32_t Tint(uint32_t p, const uint32_t k[4]) {
    return Mul255(p & 255, k[0]) | (Mul255((p >> 8) & 255, k[1]) << 8) |
           (Mul255((p >> 16) & 255, k[2]) << 16) | (Mul255(p >> 24, k[3]) << 24);
}

// Blend a source pixel (premultiplied, except for Replace) into the destination.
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

#ifdef __SSE2__
// Round(x * y / 255) in 16-bit lanes (x, y in 0..255).
inline __m128i Mul255x8(__m128i x, __m128i y) {
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, y), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}
#endif

// Blends colour kp scaled by the coverage m[i] into dst[i] (over or additive); the same pixels as
// BlendPixel of ScaleSwar(kp, m[i]).
template <BlendMode B>
void BlendCoverageRow(uint32_t* dst, const uint8_t* m, int n, uint32_t kp) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i k16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(kp)), zero);
    const __m128i c255 = _mm_set1_epi16(255);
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
            __m128i alo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(slo, 0xFF), 0xFF);
            __m128i ahi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(shi, 0xFF), 0xFF);
            __m128i dlo = _mm_add_epi16(slo, Mul255x8(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(c255, alo)));
            __m128i dhi = _mm_add_epi16(shi, Mul255x8(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(c255, ahi)));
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

struct Source {
    const uint32_t* texels = nullptr;
    const uint8_t* coverage = nullptr;  // one byte per texel when r == g == b == a everywhere
    int w = 1, h = 1;
    bool repeat = false;
    uint32_t k[4] = {255, 255, 255, 255};
};

inline int Wrap(int i, int n, bool repeat) {
    if (repeat) {
        i %= n;
        return i < 0 ? i + n : i;
    }
    return i < 0 ? 0 : (i >= n ? n - 1 : i);
}

// One row of pixels: U, V are 16.16 texel coordinates of the first pixel centre (bilinear: offset
// by half a texel), stepping by dU, dV.
template <BlendMode B, bool Bilinear, bool Tinted>
void Span(uint32_t* dst, int n, int32_t U, int32_t V, int32_t dU, int32_t dV, const Source& s) {
    const int w = s.w, h = s.h;
    const uint32_t* tex = s.texels;
    constexpr bool kSkipClear = B != BlendMode::Replace;
    if (!Bilinear) {
        for (int i = 0; i < n; ++i, U += dU, V += dV) {
            int x = Wrap(U >> 16, w, s.repeat), y = Wrap(V >> 16, h, s.repeat);
            uint32_t p = tex[y * w + x];
            if (kSkipClear && p == 0) continue;
            if (Tinted) p = Tint(p, s.k);
            BlendPixel<B>(dst[i], p);
        }
        return;
    }
    if (dV == 0) {
        // Axis-aligned rows share their two source rows and weight: filter the used part of the
        // row pair vertically once, then each pixel is one horizontal lerp.
        int first = U >> 16,
            last = static_cast<int>((static_cast<int64_t>(U) + static_cast<int64_t>(n - 1) * dU) >> 16);
        if (first > last) std::swap(first, last);
        ++last;
        int used = last - first + 1;
        if (used <= 4 * n + 16) {
            int y0 = V >> 16;
            uint32_t fy = (V >> 8) & 255, gy = 256 - fy;
            int ya = Wrap(y0, h, s.repeat) * w, yb = Wrap(y0 + 1, h, s.repeat) * w;
            if (s.coverage) {
                thread_local std::vector<uint8_t> row;
                if (row.size() < static_cast<size_t>(used) + 1) row.resize(used + 1);
                const uint8_t* r0 = s.coverage + ya;
                const uint8_t* r1 = s.coverage + yb;
                uint8_t* out = row.data();
                if (!s.repeat && first >= 0 && last < w) {
                    for (int k = 0; k < used; ++k)
                        out[k] = static_cast<uint8_t>((r0[first + k] * gy + r1[first + k] * fy + 128) >> 8);
                } else {
                    for (int k = 0; k < used; ++k) {
                        int x = Wrap(first + k, w, s.repeat);
                        out[k] = static_cast<uint8_t>((r0[x] * gy + r1[x] * fy + 128) >> 8);
                    }
                }
                const uint32_t kp = s.k[0] | (s.k[1] << 8) | (s.k[2] << 16) | (s.k[3] << 24);
                U -= first << 16;
                if constexpr (B == BlendMode::PremultipliedOver || B == BlendMode::Additive) {
                    // Coverage of the span first, then colour and blend four pixels at a time.
                    thread_local std::vector<uint8_t> cover;
                    if (cover.size() < static_cast<size_t>(n)) cover.resize(n);
                    uint8_t* c = cover.data();
                    for (int i = 0; i < n; ++i, U += dU) {
                        int x = U >> 16;
                        uint32_t fx = (U >> 8) & 255;
                        c[i] = static_cast<uint8_t>((out[x] * (256 - fx) + out[x + 1] * fx + 128) >> 8);
                    }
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
                return;
            }
            thread_local std::vector<uint32_t> row;
            if (row.size() < static_cast<size_t>(used) + 1) row.resize(used + 1);
            const uint32_t* r0 = tex + ya;
            const uint32_t* r1 = tex + yb;
            uint32_t* out = row.data();
            for (int k = 0; k < used; ++k) {
                int x = Wrap(first + k, w, s.repeat);
                out[k] = LerpSwar(r0[x], r1[x], fy);
            }
            U -= first << 16;
            int i = 0;
#ifdef __SSE2__
            if constexpr (B == BlendMode::PremultipliedOver || B == BlendMode::Additive) {
                // Two pixels per step; the same arithmetic as LerpSwar, Tint and BlendPixel.
                const __m128i zero = _mm_setzero_si128();
                const __m128i c128 = _mm_set1_epi16(128), c255 = _mm_set1_epi16(255);
                const __m128i k16 = _mm_set_epi16(static_cast<short>(s.k[3]), static_cast<short>(s.k[2]),
                                                  static_cast<short>(s.k[1]), static_cast<short>(s.k[0]),
                                                  static_cast<short>(s.k[3]), static_cast<short>(s.k[2]),
                                                  static_cast<short>(s.k[1]), static_cast<short>(s.k[0]));
                for (; i + 2 <= n; i += 2) {
                    int xa = U >> 16, fa = (U >> 8) & 255;
                    U += dU;
                    int xb = U >> 16, fb = (U >> 8) & 255;
                    U += dU;
                    __m128i ta = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(out + xa));
                    __m128i tb = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(out + xb));
                    if (kSkipClear &&
                        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_unpacklo_epi64(ta, tb), zero)) == 0xFFFF)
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
                    __m128i res;
                    if constexpr (B == BlendMode::Additive) {
                        res = _mm_add_epi16(d, src);
                    } else {
                        __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
                        res = _mm_add_epi16(src, Mul255x8(d, _mm_sub_epi16(c255, alpha)));
                    }
                    _mm_storel_epi64(dp, _mm_packus_epi16(res, zero));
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
            return;
        }
    }
    for (int i = 0; i < n; ++i, U += dU, V += dV) {
        int x0 = U >> 16, y0 = V >> 16;
        uint32_t fx = (U >> 8) & 255, fy = (V >> 8) & 255;
        int xa = Wrap(x0, w, s.repeat), xb = Wrap(x0 + 1, w, s.repeat);
        const uint32_t* r0 = tex + Wrap(y0, h, s.repeat) * w;
        const uint32_t* r1 = tex + Wrap(y0 + 1, h, s.repeat) * w;
        uint32_t a = r0[xa], b = r0[xb], c = r1[xa], d = r1[xb];
        if (kSkipClear && (a | b | c | d) == 0) continue;
        uint32_t p = LerpSwar(LerpSwar(a, c, fy), LerpSwar(b, d, fy), fx);
        if (Tinted) p = Tint(p, s.k);
        BlendPixel<B>(dst[i], p);
    }
}

using SpanFn = void (*)(uint32_t*, int, int32_t, int32_t, int32_t, int32_t, const Source&);

template <BlendMode B>
SpanFn PickSpan(bool bilinear, bool tinted) {
    if (bilinear) return tinted ? Span<B, true, true> : Span<B, true, false>;
    return tinted ? Span<B, false, true> : Span<B, false, false>;
}

SpanFn PickSpan(BlendMode b, bool bilinear, bool tinted) {
    switch (b) {
        case BlendMode::Replace:
            return PickSpan<BlendMode::Replace>(bilinear, tinted);
        case BlendMode::Additive:
            return PickSpan<BlendMode::Additive>(bilinear, tinted);
        case BlendMode::Multiply:
            return PickSpan<BlendMode::Multiply>(bilinear, tinted);
        default:
            return PickSpan<BlendMode::PremultipliedOver>(bilinear, tinted);
    }
}

// Blend of a straight float colour through the integer kernels.
inline uint32_t PackSource(Color c, BlendMode b) {
    auto byte = [](float f) {
        return static_cast<uint32_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
    };
    uint32_t r = byte(c.r), g = byte(c.g), bl = byte(c.b), a = byte(c.a);
    if (b == BlendMode::StraightOver || b == BlendMode::Additive || b == BlendMode::Multiply) {
        r = Mul255(r, a), g = Mul255(g, a), bl = Mul255(bl, a);
    }
    return r | (g << 8) | (bl << 16) | (a << 24);
}

void BlendOne(uint32_t& d, uint32_t s, BlendMode b) {
    switch (b) {
        case BlendMode::Replace:
            BlendPixel<BlendMode::Replace>(d, s);
            break;
        case BlendMode::Additive:
            BlendPixel<BlendMode::Additive>(d, s);
            break;
        case BlendMode::Multiply:
            BlendPixel<BlendMode::Multiply>(d, s);
            break;
        default:
            BlendPixel<BlendMode::PremultipliedOver>(d, s);
            break;
    }
}

// Pixel centre coverage of [a, b): first and one-past-last pixel index.
inline void CoverRange(double a, double b, int limit, int& first, int& end) {
    if (!(a == a) || !(b == b)) {  // NaN corners draw nothing
        first = end = 0;
        return;
    }
    first = static_cast<int>(std::clamp(std::ceil(a - 0.5), 0.0, static_cast<double>(limit)));
    end = static_cast<int>(std::clamp(std::ceil(b - 0.5), 0.0, static_cast<double>(limit)));
}

Color MaterialTint(const Material* m, Color tint) {
    return m ? m->color() * tint : tint;
}

// Chooses the mip level for `texels` texels per pixel.
int MipLevelFor(const Texture& t, double texelsPerPixel) {
    if (t.mipmapCount() <= 1 || t.MipData(1) == t.data() || texelsPerPixel < 2) return 0;
    int level = static_cast<int>(std::floor(std::log2(texelsPerPixel)));
    int maxLevel = t.mipmapCount() - 1;
    return std::clamp(level, 0, maxLevel);
}

uint32_t g_white = 0xFFFFFFFFu;

struct Clip {
    bool scissor = false;
    RectInt rect;
    Ref<const Texture> mask;
    bool hasMask = false;
};
Clip& C() {
    static Clip c;
    return c;
}

// Limits rows [y0, y1) and columns [x0, x1) to the scissor.
void ClipRows(int& y0, int& y1) {
    const Clip& c = C();
    if (!c.scissor) return;
    y0 = std::max(y0, c.rect.y), y1 = std::min(y1, c.rect.y + c.rect.height);
}
void ClipColumns(int& x0, int& x1) {
    const Clip& c = C();
    if (!c.scissor) return;
    x0 = std::max(x0, c.rect.x), x1 = std::min(x1, c.rect.x + c.rect.width);
}

// The active mask, or null (a destroyed mask masks nothing out and is forgotten).
const Texture* ActiveMask() {
    Clip& c = C();
    if (!c.hasMask) return nullptr;
    const Texture* m = c.mask.get();
    if (!m) c.hasMask = false;
    return m;
}

// Blends the freshly drawn row back towards its old pixels by the mask's alpha.
void ApplyMask(const Texture& mask, uint32_t* row, const uint32_t* old, int x0, int n, int y) {
    const uint8_t* m = mask.data();
    bool rowInside = y >= 0 && y < mask.height() && m;
    for (int i = 0; i < n; ++i) {
        int x = x0 + i;
        uint32_t a =
            rowInside && x < mask.width() ? m[(static_cast<size_t>(y) * mask.width() + x) * 4 + 3] : 0;
        if (a == 255) continue;
        if (a == 0) {
            row[i] = old[i];
            continue;
        }
        uint32_t o = old[i], d = row[i], out = 0;
        for (int k = 0; k < 32; k += 8) {
            int ov = (o >> k) & 255, nv = (d >> k) & 255;
            int v = ov + static_cast<int>(std::lround((nv - ov) * static_cast<int>(a) / 255.0));
            out |= static_cast<uint32_t>(v) << k;
        }
        row[i] = out;
    }
}

// Lerps each freshly drawn pixel back towards its old value: row = old + (row - old) * cover / 255.
void ApplyCoverage(uint32_t* row, const uint32_t* old, const uint8_t* cover, int n) {
    for (int i = 0; i < n; ++i) {
        uint32_t a = cover[i];
        if (a == 255) continue;
        if (a == 0) {
            row[i] = old[i];
            continue;
        }
        uint32_t o = old[i], d = row[i], out = 0;
        for (int k = 0; k < 32; k += 8) {
            int ov = (o >> k) & 255, t = (static_cast<int>((d >> k) & 255) - ov) * static_cast<int>(a);
            int v = ov + (t >= 0 ? (t + 127) / 255 : -((-t + 127) / 255));
            out |= static_cast<uint32_t>(v) << k;
        }
        row[i] = out;
    }
}

// Alpha of `tex` along a row: 16.16 texel coordinates (offset by half a texel when bilinear).
void SampleAlphaRow(const Texture& tex, int n, int32_t U, int32_t V, int32_t dU, int32_t dV, uint8_t* out) {
    const uint8_t* px = tex.data();
    const int w = tex.width(), h = tex.height();
    const bool repeat = tex.wrapMode == WrapMode::Repeat, bilinear = tex.filterMode == FilterMode::Bilinear;
    auto at = [&](int x, int y) -> uint32_t {
        return px[(static_cast<size_t>(Wrap(y, h, repeat)) * w + Wrap(x, w, repeat)) * 4 + 3];
    };
    for (int i = 0; i < n; ++i, U += dU, V += dV) {
        int x = U >> 16, y = V >> 16;
        if (!bilinear) {
            out[i] = static_cast<uint8_t>(at(x, y));
            continue;
        }
        uint32_t fx = (U >> 8) & 255, fy = (V >> 8) & 255;
        uint32_t top = (at(x, y) * (256 - fy) + at(x, y + 1) * fy + 128) >> 8;
        uint32_t bottom = (at(x + 1, y) * (256 - fy) + at(x + 1, y + 1) * fy + 128) >> 8;
        out[i] = static_cast<uint8_t>((top * (256 - fx) + bottom * fx + 128) >> 8);
    }
}

// Runs `draw` on a row span, then applies the mask when one is set.
template <class F>
void MaskedRow(uint32_t* row, int x0, int n, int y, const Texture* mask, F&& draw) {
    if (!mask) {
        draw();
        return;
    }
    thread_local std::vector<uint32_t> old;
    old.assign(row, row + n);
    draw();
    ApplyMask(*mask, row, old.data(), x0, n, y);
}

// A parallelogram p0, p1, p3 (s along p1 - p0, t along p3 - p0, both in [0, 1)) or a triangle
// p0, p1, p3 (s, t its barycentric weights of p1 and p3), with uv = uvO + s * uvE1 + t * uvE2.
struct Shape {
    bool triangle = false;
    Vector2 p0, p1, p3;
    Vector2 uvO, uvE1{1, 0}, uvE2{0, 1};
    Color color = Color::white();
};

double EdgeFn(Vector2 p, Vector2 q, double x, double y) {
    return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
}
// Top-left rule: a pixel centre exactly on an edge belongs to top and left edges only.
bool OwnsEdge(Vector2 p, Vector2 q) {
    double dx = q.x - p.x, dy = q.y - p.y;
    return (dy < 0) || (dy == 0 && dx > 0);
}

void DrawShapeImpl(Shape g, const Texture* texture, const Material* material, BlendMode blend) {
    RenderTexture& target = Graphics::Target();
    const int tw = target.width(), th = target.height();
    uint32_t* dst = reinterpret_cast<uint32_t*>(target.MutableData());

    const Shader* shader = material ? material->shader() : Shader::Default();
    if (!texture && material) texture = material->mainTexture();
    if (texture && (texture->width() == 0 || texture->height() == 0 || !texture->data())) return;

    if (g.triangle && EdgeFn(g.p0, g.p1, g.p3.x, g.p3.y) < 0) {
        // Clockwise on screen: swap the last two corners (and their uv roles).
        std::swap(g.p1, g.p3);
        std::swap(g.uvE1, g.uvE2);
    }
    const Shape& q = g;
    const double e1x = q.p1.x - q.p0.x, e1y = q.p1.y - q.p0.y;
    const double e2x = q.p3.x - q.p0.x, e2y = q.p3.y - q.p0.y;
    const double det = e1x * e2y - e1y * e2x;
    if (std::fabs(det) < 1e-12) return;
    // s(x, y) and t(x, y): position along e1 and e2 of a target point.
    const double sx = e2y / det, sy = -e2x / det, s0 = -(sx * q.p0.x + sy * q.p0.y);
    const double tx = -e1y / det, ty = e1x / det, t0 = -(tx * q.p0.x + ty * q.p0.y);
    const bool axisAligned = !q.triangle && e1y == 0 && e2x == 0;

    // Bounding rows.
    double fourth = q.triangle ? q.p0.y : q.p1.y + q.p3.y - q.p0.y;
    double minY = std::min(
        {static_cast<double>(q.p0.y), static_cast<double>(q.p1.y), static_cast<double>(q.p3.y), fourth});
    double maxY = std::max(
        {static_cast<double>(q.p0.y), static_cast<double>(q.p1.y), static_cast<double>(q.p3.y), fourth});
    const bool ownAB = OwnsEdge(q.p0, q.p1), ownBC = OwnsEdge(q.p1, q.p3), ownCA = OwnsEdge(q.p3, q.p0);
    int row0, row1;
    CoverRange(minY, maxY, th, row0, row1);
    ClipRows(row0, row1);
    if (row0 >= row1) return;
    const Texture* mask = ActiveMask();

    auto rowSpan = [&](int y, int& x0, int& x1) {
        double yc = y + 0.5;
        if (axisAligned) {
            double ta = t0 + ty * yc;
            if (ta < 0 || ta >= 1) {
                x0 = x1 = 0;
                return;
            }
            double a = std::min(q.p0.x, q.p1.x), b = std::max(q.p0.x, q.p1.x);
            CoverRange(a, b, tw, x0, x1);
            ClipColumns(x0, x1);
            return;
        }
        double lo = -1e30, hi = 1e30;
        auto clip = [&](double k, double c) {  // 0 <= k * x + c < 1
            if (std::fabs(k) < 1e-15) {
                if (c < 0 || c >= 1) lo = 1e30, hi = -1e30;
                return;
            }
            double a = (0 - c) / k, b = (1 - c) / k;
            if (k < 0) std::swap(a, b);
            lo = std::max(lo, a), hi = std::min(hi, b);
        };
        auto atLeast = [&](double k, double c) {  // 0 <= k * x + c
            if (std::fabs(k) < 1e-15) {
                if (c < 0) lo = 1e30, hi = -1e30;
                return;
            }
            if (k > 0)
                lo = std::max(lo, -c / k);
            else
                hi = std::min(hi, -c / k);
        };
        if (q.triangle) {
            atLeast(sx, s0 + sy * yc);
            atLeast(tx, t0 + ty * yc);
            atLeast(-(sx + tx), 1 - (s0 + sy * yc) - (t0 + ty * yc));
        } else {
            clip(sx, s0 + sy * yc);
            clip(tx, t0 + ty * yc);
        }
        if (lo >= hi) {
            x0 = x1 = 0;
            return;
        }
        // Range bounds are pixel-centre positions.
        CoverRange(lo, hi, tw, x0, x1);
        // Settle the ends with the exact test, against rounding.
        auto inside = [&](int x) {
            double xc = x + 0.5;
            if (q.triangle) {
                double wa = EdgeFn(q.p1, q.p3, xc, yc), wb = EdgeFn(q.p3, q.p0, xc, yc),
                       wc = EdgeFn(q.p0, q.p1, xc, yc);
                return (wa > 0 || (wa == 0 && ownBC)) && (wb > 0 || (wb == 0 && ownCA)) &&
                       (wc > 0 || (wc == 0 && ownAB));
            }
            double s = sx * xc + sy * yc + s0, t = tx * xc + ty * yc + t0;
            return s >= 0 && s < 1 && t >= 0 && t < 1;
        };
        while (x0 < x1 && !inside(x0)) ++x0;
        while (x1 > x0 && !inside(x1 - 1)) --x1;
        if (x0 < x1) {
            while (x0 > 0 && inside(x0 - 1)) --x0;
            while (x1 < tw && inside(x1)) ++x1;
        }
        ClipColumns(x0, x1);
    };

    Color tintColor = MaterialTint(material, q.color);

    const Texture* maskTex = shader->builtin == Shader::Builtin::Masked && material
                                 ? material->GetTexture(Material::PropertyToID("_MaskTex"))
                                 : nullptr;
    if (maskTex && (maskTex->width() == 0 || !maskTex->data())) maskTex = nullptr;
    if (shader->builtin == Shader::Builtin::Tint || shader->builtin == Shader::Builtin::Masked) {
        Source src;
        const bool premulSource =
            blend == BlendMode::StraightOver || blend == BlendMode::Additive || blend == BlendMode::Multiply;
        Color32 k = Color32::FromColor(tintColor);
        if (premulSource) {
            src.k[0] = Mul255(k.r, k.a), src.k[1] = Mul255(k.g, k.a), src.k[2] = Mul255(k.b, k.a);
        } else {
            src.k[0] = k.r, src.k[1] = k.g, src.k[2] = k.b;
        }
        src.k[3] = k.a;
        bool bilinear = false;
        double W = 1, H = 1;
        if (texture) {
            // Texels per pixel along each quad edge.
            double lenU = std::hypot(e1x, e1y), lenV = std::hypot(e2x, e2y);
            double rho = std::max(
                std::hypot(q.uvE1.x * texture->width(), q.uvE1.y * texture->height()) / std::max(lenU, 1e-9),
                std::hypot(q.uvE2.x * texture->width(), q.uvE2.y * texture->height()) / std::max(lenV, 1e-9));
            int level = MipLevelFor(*texture, std::fabs(rho));
            src.texels = reinterpret_cast<const uint32_t*>(premulSource ? texture->PremultipliedData(level)
                                                                        : texture->MipData(level));
            src.coverage = texture->CoverageData(level, premulSource);
            src.w = texture->MipWidth(level), src.h = texture->MipHeight(level);
            src.repeat = texture->wrapMode == WrapMode::Repeat;
            bilinear = texture->filterMode == FilterMode::Bilinear;
            W = src.w, H = src.h;
        } else {
            src.texels = &g_white;
        }
        bool tinted = !(src.k[0] == 255 && src.k[1] == 255 && src.k[2] == 255 && src.k[3] == 255);
        SpanFn span = PickSpan(blend, bilinear, tinted);
        // Texel coordinates as an affine function of the pixel centre.
        const double half = bilinear ? 0.5 : 0.0;
        const double ux = W * (q.uvE1.x * sx + q.uvE2.x * tx), uy = W * (q.uvE1.x * sy + q.uvE2.x * ty);
        const double u0 = W * (q.uvO.x + q.uvE1.x * s0 + q.uvE2.x * t0) - half;
        const double vx = H * (q.uvE1.y * sx + q.uvE2.y * tx), vy = H * (q.uvE1.y * sy + q.uvE2.y * ty);
        const double v0 = H * (q.uvO.y + q.uvE1.y * s0 + q.uvE2.y * t0) - half;
        const int32_t dU = static_cast<int32_t>(std::lround(ux * 65536.0));
        // Rows of an axis-aligned mapping keep one source row pair (the fast path).
        const int32_t dV = vx == 0 ? 0 : static_cast<int32_t>(std::lround(vx * 65536.0));
        // The masking shader's "_MaskTex" is sampled at the same uv, in its own texels.
        double mW = maskTex ? maskTex->width() : 1, mH = maskTex ? maskTex->height() : 1;
        double mHalf = maskTex && maskTex->filterMode == FilterMode::Bilinear ? 0.5 : 0.0;
        const double mux = ux / W * mW, muy = uy / W * mW, mu0 = (u0 + half) / W * mW - mHalf;
        const double mvx = vx / H * mH, mvy = vy / H * mH, mv0 = (v0 + half) / H * mH - mHalf;
        const int32_t mdU = static_cast<int32_t>(std::lround(mux * 65536.0));
        const int32_t mdV = static_cast<int32_t>(std::lround(mvx * 65536.0));
        for (int y = row0; y < row1; ++y) {
            int x0, x1;
            rowSpan(y, x0, x1);
            if (x0 >= x1) continue;
            double xc = x0 + 0.5, yc = y + 0.5;
            double Uf = ux * xc + uy * yc + u0, Vf = vx * xc + vy * yc + v0;
            if (src.repeat) {  // keep the fixed-point coordinates small on tiled quads
                Uf -= std::floor(Uf / W) * W;
                Vf -= std::floor(Vf / H) * H;
            }
            // 16.16 fixed point, rounded to the nearest step.
            int32_t U = static_cast<int32_t>(std::floor(Uf * 65536.0 + 0.5));
            int32_t V = static_cast<int32_t>(std::floor(Vf * 65536.0 + 0.5));
            uint32_t* row = dst + static_cast<size_t>(y) * tw + x0;
            if (y + 2 < row1)  // the target is far bigger than the cache: fetch rows ahead
                for (int k = 0; k < x1 - x0; k += 16) __builtin_prefetch(row + 2 * tw + k, 1);
            const int n = x1 - x0;
            MaskedRow(row, x0, n, y, mask, [&] {
                if (!maskTex) {
                    span(row, n, U, V, dU, dV, src);
                    return;
                }
                thread_local std::vector<uint32_t> old;
                thread_local std::vector<uint8_t> cover;
                old.assign(row, row + n);
                cover.resize(n);
                double mUf = mux * xc + muy * yc + mu0, mVf = mvx * xc + mvy * yc + mv0;
                if (maskTex->wrapMode == WrapMode::Repeat) {
                    mUf -= std::floor(mUf / mW) * mW;
                    mVf -= std::floor(mVf / mH) * mH;
                }
                SampleAlphaRow(*maskTex, n, static_cast<int32_t>(std::floor(mUf * 65536.0 + 0.5)),
                               static_cast<int32_t>(std::floor(mVf * 65536.0 + 0.5)), mdU, mdV, cover.data());
                span(row, n, U, V, dU, dV, src);
                ApplyCoverage(row, old.data(), cover.data(), n);
            });
        }
        return;
    }

    // Per-pixel path: custom shaders.
    FragmentInput in{};
    in.material = material;
    in.mainTexture = texture;
    in.vertexColor = q.color;
    for (int y = row0; y < row1; ++y) {
        int x0, x1;
        rowSpan(y, x0, x1);
        if (x0 >= x1) continue;
        MaskedRow(dst + static_cast<size_t>(y) * tw + x0, x0, x1 - x0, y, mask, [&] {
            for (int x = x0; x < x1; ++x) {
                double xc = x + 0.5, yc = y + 0.5;
                double s = sx * xc + sy * yc + s0, t = tx * xc + ty * yc + t0;
                Vector2 uv(static_cast<float>(q.uvO.x + q.uvE1.x * s + q.uvE2.x * t),
                           static_cast<float>(q.uvO.y + q.uvE1.y * s + q.uvE2.y * t));
                in.uv = uv;
                in.pixel = Vector2(static_cast<float>(xc), static_cast<float>(yc));
                in.targetUV = Vector2(static_cast<float>(xc / tw), static_cast<float>(yc / th));
                Color c = shader->fragment ? shader->fragment(in) : Color::white();
                BlendOne(dst[static_cast<size_t>(y) * tw + x], PackSource(c, blend), blend);
            }
        });
    }
}

void DrawQuadImpl(const Quad& q, const Texture* texture, const Material* material, BlendMode blend) {
    Shape g;
    g.p0 = q.p0, g.p1 = q.p1, g.p3 = q.p3;
    g.uvO = {q.uv.x, q.uv.y};
    g.uvE1 = {q.uv.width, 0};
    g.uvE2 = {0, q.uv.height};
    g.color = q.color;
    DrawShapeImpl(g, texture, material, blend);
}

bool Near(Vector2 a, Vector2 b) {
    return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f;
}

// The parallelogram a b c d (in order around it) as a Quad when its uvs are an axis-aligned
// rectangle and its vertex colours are equal.
bool AsQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d, bool textured, Quad& q) {
    if (!(a.color == b.color) || !(a.color == c.color) || !(a.color == d.color)) return false;
    if (!Near(a.position + c.position, b.position + d.position)) return false;
    if (!textured) {
        q.p0 = a.position, q.p1 = b.position, q.p3 = d.position;
        q.color = a.color;
        return true;
    }
    const Vertex *p1 = nullptr, *p3 = nullptr;
    if (b.uv.y == a.uv.y && d.uv.x == a.uv.x && c.uv.x == b.uv.x && c.uv.y == d.uv.y)
        p1 = &b, p3 = &d;
    else if (d.uv.y == a.uv.y && b.uv.x == a.uv.x && c.uv.x == d.uv.x && c.uv.y == b.uv.y)
        p1 = &d, p3 = &b;
    else
        return false;
    q.p0 = a.position;
    q.p1 = p1->position;
    q.p3 = p3->position;
    q.uv = Rect(a.uv.x, a.uv.y, p1->uv.x - a.uv.x, p3->uv.y - a.uv.y);
    q.color = a.color;
    return q.uv.width != 0 && q.uv.height != 0;
}

}  // namespace

RenderTexture& Graphics::Target() {
    RenderTexture* t = RenderTexture::active();
    if (!t) t = &RenderModule::ScreenTarget();
    t->Create();
    return *t;
}

void Graphics::Clear(Color color, bool clearDepth) {
    Target().Clear(color, clearDepth);
}

void Graphics::SetScissor(RectInt rect) {
    C().scissor = true;
    C().rect = rect;
}
void Graphics::ClearScissor() {
    C().scissor = false;
}
bool Graphics::HasScissor() {
    return C().scissor;
}
RectInt Graphics::scissor() {
    return C().rect;
}

void Graphics::SetMask(const Texture* mask) {
    C().mask = mask;
    C().hasMask = mask != nullptr;
}
void Graphics::ClearMask() {
    SetMask(nullptr);
}
const Texture* Graphics::mask() {
    return ActiveMask();
}

void Graphics::DrawTexture(Rect dest, const Texture* texture, const Material* material) {
    Quad q;
    q.p0 = {dest.x, dest.y};
    q.p1 = {dest.x + dest.width, dest.y};
    q.p3 = {dest.x, dest.y + dest.height};
    DrawQuad(q, texture, material);
}

void Graphics::DrawTexture(Rect dest, const Texture* texture, Color tint, BlendMode blend) {
    Quad q;
    q.p0 = {dest.x, dest.y};
    q.p1 = {dest.x + dest.width, dest.y};
    q.p3 = {dest.x, dest.y + dest.height};
    q.color = tint;
    DrawQuadImpl(q, texture, nullptr, blend);
}

void Graphics::DrawTexture(Rect dest, float degrees, Vector2 pivot, const Texture* texture,
                           const Material* material, Color tint) {
    float r = degrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    auto rot = [&](Vector2 p) {
        Vector2 d = p - pivot;
        return Vector2(pivot.x + c * d.x - s * d.y, pivot.y + s * d.x + c * d.y);
    };
    Quad q;
    q.p0 = rot({dest.x, dest.y});
    q.p1 = rot({dest.x + dest.width, dest.y});
    q.p3 = rot({dest.x, dest.y + dest.height});
    q.color = tint;
    DrawQuad(q, texture, material);
}

void Graphics::DrawQuad(const Quad& quad, const Texture* texture, const Material* material, BlendMode blend) {
    DrawQuadImpl(quad, texture, material, blend);
}

void Graphics::DrawQuad(const Quad& quad, const Texture* texture, const Material* material) {
    DrawQuadImpl(quad, texture, material, material ? material->blendMode() : BlendMode::StraightOver);
}

void Graphics::DrawTriangles(const std::vector<Vertex>& v, const std::vector<uint32_t>& indices,
                             const Texture* texture, const Material* material) {
    RenderTexture& target = Graphics::Target();
    const int tw = target.width(), th = target.height();
    uint32_t* dst = reinterpret_cast<uint32_t*>(target.MutableData());
    const Shader* shader = material ? material->shader() : Shader::Default();
    BlendMode blend = material ? material->blendMode() : BlendMode::StraightOver;
    if (!texture && material) texture = material->mainTexture();
    Color mcol = material ? material->color() : Color::white();
    FragmentInput in{};
    in.material = material;
    in.mainTexture = texture;
    const Texture* mask = ActiveMask();
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= v.size() || indices[i + 1] >= v.size() || indices[i + 2] >= v.size()) continue;
        // Two triangles a b c, c d a forming one evenly coloured textured parallelogram take the quad path.
        if (i + 5 < indices.size() && indices[i + 3] == indices[i + 2] && indices[i + 5] == indices[i] &&
            indices[i + 4] < v.size()) {
            Quad q;
            bool textured = texture || (shader->builtin == Shader::Builtin::None);
            if (AsQuad(v[indices[i]], v[indices[i + 1]], v[indices[i + 2]], v[indices[i + 4]], textured, q)) {
                DrawQuadImpl(q, texture, material, blend);
                i += 3;
                continue;
            }
        }
        const Vertex* a = &v[indices[i]];
        const Vertex* b = &v[indices[i + 1]];
        const Vertex* c = &v[indices[i + 2]];
        if (a->color == b->color && a->color == c->color) {
            // One colour: the span kernels, as for quads.
            Shape g;
            g.triangle = true;
            g.p0 = a->position, g.p1 = b->position, g.p3 = c->position;
            g.uvO = a->uv, g.uvE1 = b->uv - a->uv, g.uvE2 = c->uv - a->uv;
            g.color = a->color;
            DrawShapeImpl(g, texture, material, blend);
            continue;
        }
        double area = (b->position.x - a->position.x) * (c->position.y - a->position.y) -
                      (b->position.y - a->position.y) * (c->position.x - a->position.x);
        if (std::fabs(area) < 1e-12) continue;
        if (area < 0) std::swap(b, c), area = -area;
        int x0, x1, y0, y1;
        CoverRange(std::min({a->position.x, b->position.x, c->position.x}),
                   std::max({a->position.x, b->position.x, c->position.x}), tw, x0, x1);
        CoverRange(std::min({a->position.y, b->position.y, c->position.y}),
                   std::max({a->position.y, b->position.y, c->position.y}), th, y0, y1);
        ClipColumns(x0, x1);
        ClipRows(y0, y1);
        if (x0 >= x1) continue;
        auto edge = [](const Vector2& p, const Vector2& q, double x, double y) {
            return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
        };
        // Top-left rule: pixels exactly on an edge belong to top and left edges only.
        auto owns = [](const Vector2& p, const Vector2& q) {
            double dx = q.x - p.x, dy = q.y - p.y;
            return (dy < 0) || (dy == 0 && dx > 0);
        };
        bool oA = owns(b->position, c->position), oB = owns(c->position, a->position),
             oC = owns(a->position, b->position);
        for (int y = y0; y < y1; ++y)
            MaskedRow(dst + static_cast<size_t>(y) * tw + x0, x0, x1 - x0, y, mask, [&] {
                for (int x = x0; x < x1; ++x) {
                    double xc = x + 0.5, yc = y + 0.5;
                    double wa = edge(b->position, c->position, xc, yc),
                           wb = edge(c->position, a->position, xc, yc),
                           wc = edge(a->position, b->position, xc, yc);
                    if (wa < 0 || wb < 0 || wc < 0) continue;
                    if ((wa == 0 && !oA) || (wb == 0 && !oB) || (wc == 0 && !oC)) continue;
                    wa /= area, wb /= area, wc /= area;
                    Vector2 uv(static_cast<float>(a->uv.x * wa + b->uv.x * wb + c->uv.x * wc),
                               static_cast<float>(a->uv.y * wa + b->uv.y * wb + c->uv.y * wc));
                    Color vc = a->color * static_cast<float>(wa) + b->color * static_cast<float>(wb) +
                               c->color * static_cast<float>(wc);
                    Color col;
                    if (shader->builtin == Shader::Builtin::None && shader->fragment) {
                        in.uv = uv;
                        in.pixel = Vector2(static_cast<float>(xc), static_cast<float>(yc));
                        in.targetUV = Vector2(static_cast<float>(xc / tw), static_cast<float>(yc / th));
                        in.vertexColor = vc;
                        col = shader->fragment(in);
                    } else {
                        col = (texture ? texture->Sample(uv.x, uv.y) : Color::white()) * vc * mcol;
                    }
                    BlendOne(dst[static_cast<size_t>(y) * tw + x], PackSource(col, blend), blend);
                }
            });
    }
}

void Graphics::Blit(const Texture* source, RenderTexture* dest, const Material* material) {
    if (!dest) dest = &RenderModule::ScreenTarget();
    dest->Create();
    RenderTexture* prev = RenderTexture::active();
    std::unique_ptr<Texture> snapshot;
    if (source == dest) {
        snapshot = std::make_unique<Texture>(*source);
        source = snapshot.get();
    }
    RenderTexture::SetActive(dest);
    Quad q;
    q.p0 = {0, 0};
    q.p1 = {static_cast<float>(dest->width()), 0};
    q.p3 = {0, static_cast<float>(dest->height())};
    if (!material && source && source->width() == dest->width() && source->height() == dest->height()) {
        CopyTexture(*source, *dest);
    } else if (material) {
        DrawQuadImpl(q, source, material, material->blendMode());
    } else {
        DrawQuadImpl(q, source, nullptr, BlendMode::Replace);
    }
    RenderTexture::SetActive(prev);
}

void Graphics::CopyTexture(const Texture& source, Texture& dest) {
    if (auto* rt = dynamic_cast<RenderTexture*>(&dest)) rt->Create();
    if (!source.data() || source.byteSize() == 0 || dest.byteSize() == 0) return;
    int w = std::min(source.width(), dest.width()), h = std::min(source.height(), dest.height());
    const uint8_t* s = source.data();
    uint8_t* d = dest.MutableData();
    if (w == source.width() && w == dest.width()) {
        std::memcpy(d, s, static_cast<size_t>(w) * h * 4);
    } else {
        for (int y = 0; y < h; ++y)
            std::memcpy(d + static_cast<size_t>(y) * dest.width() * 4,
                        s + static_cast<size_t>(y) * source.width() * 4, static_cast<size_t>(w) * 4);
    }
    if (dest.format() == TextureFormat::RGB24)  // RGB24 keeps alpha opaque
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) d[(static_cast<size_t>(y) * dest.width() + x) * 4 + 3] = 255;
}

}  // namespace engine
