#include "engine/render/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/render/material.h"
#include "engine/render/pixel_ops.h"
#include "engine/render/render_module.h"
#include "engine/render/render_texture.h"
#include "engine/render/span_kernels.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

using namespace pixel;

/* BLENDING FLOAT COLOURS */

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

// The blends whose built-in kernels read colour premultiplied by alpha.
bool PremultipliesSource(BlendMode b) {
    return b == BlendMode::StraightOver || b == BlendMode::Additive || b == BlendMode::Multiply;
}

/* COVERAGE AND CLIPPING */

// Pixel centre coverage of [a, b): first and one-past-last pixel index.
inline void CoverRange(double a, double b, int limit, int& first, int& end) {
    if (!(a == a) || !(b == b)) {  // NaN corners draw nothing
        first = end = 0;
        return;
    }
    first = static_cast<int>(std::clamp(std::ceil(a - 0.5), 0.0, static_cast<double>(limit)));
    end = static_cast<int>(std::clamp(std::ceil(b - 0.5), 0.0, static_cast<double>(limit)));
}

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

/* SHAPES */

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

// Which target pixels a shape covers: its rows, then the covered span of each row. The shape's
// position along its edges, s(x, y) and t(x, y), is an affine function of the target point.
struct Raster {
    const Shape* q = nullptr;
    int tw = 0, th = 0;
    double e1x = 0, e1y = 0, e2x = 0, e2y = 0;
    double sx = 0, sy = 0, s0 = 0, tx = 0, ty = 0, t0 = 0;
    bool axisAligned = false;
    bool ownAB = false, ownBC = false, ownCA = false;
    int row0 = 0, row1 = 0;

    // Measures the shape (turning clockwise triangles round); false when nothing is covered.
    bool Setup(Shape& g, int width, int height) {
        if (g.triangle && EdgeFn(g.p0, g.p1, g.p3.x, g.p3.y) < 0) {
            // Clockwise on screen: swap the last two corners (and their uv roles).
            std::swap(g.p1, g.p3);
            std::swap(g.uvE1, g.uvE2);
        }
        q = &g, tw = width, th = height;
        e1x = g.p1.x - g.p0.x, e1y = g.p1.y - g.p0.y;
        e2x = g.p3.x - g.p0.x, e2y = g.p3.y - g.p0.y;
        const double det = e1x * e2y - e1y * e2x;
        if (std::fabs(det) < 1e-12) return false;
        sx = e2y / det, sy = -e2x / det, s0 = -(sx * g.p0.x + sy * g.p0.y);
        tx = -e1y / det, ty = e1x / det, t0 = -(tx * g.p0.x + ty * g.p0.y);
        axisAligned = !g.triangle && e1y == 0 && e2x == 0;
        ownAB = OwnsEdge(g.p0, g.p1), ownBC = OwnsEdge(g.p1, g.p3), ownCA = OwnsEdge(g.p3, g.p0);
        double fourth = g.triangle ? g.p0.y : g.p1.y + g.p3.y - g.p0.y;
        double minY = std::min(
            {static_cast<double>(g.p0.y), static_cast<double>(g.p1.y), static_cast<double>(g.p3.y), fourth});
        double maxY = std::max(
            {static_cast<double>(g.p0.y), static_cast<double>(g.p1.y), static_cast<double>(g.p3.y), fourth});
        CoverRange(minY, maxY, th, row0, row1);
        ClipRows(row0, row1);
        return row0 < row1;
    }

    // Axis-aligned shapes cover the same columns on every row they cover. Their rows were limited
    // to [row0, row1) by the same pixel-centre rule as the columns, so two rectangles that share
    // an edge split its pixels whichever way their corners run.
    bool RowCovered(int y) const { return y >= row0 && y < row1; }
    void AxisAlignedColumns(int& x0, int& x1) const {
        CoverRange(std::min(q->p0.x, q->p1.x), std::max(q->p0.x, q->p1.x), tw, x0, x1);
        ClipColumns(x0, x1);
    }

    // The covered pixels [x0, x1) of row y (clipped to the target and the scissor).
    void RowSpan(int y, int& x0, int& x1) const {
        const double yc = y + 0.5;
        x0 = x1 = 0;
        if (axisAligned) {
            if (RowCovered(y)) AxisAlignedColumns(x0, x1);
            return;
        }
        double lo, hi;
        if (!CentreRange(yc, lo, hi)) return;
        CoverRange(lo, hi, tw, x0, x1);  // range bounds are pixel-centre positions
        SettleEnds(yc, x0, x1);
        ClipColumns(x0, x1);
    }

  private:
    // The pixel centres x of row yc inside the shape, solved from its edge functions.
    bool CentreRange(double yc, double& lo, double& hi) const {
        lo = -1e30, hi = 1e30;
        auto within = [&](double k, double c) {  // 0 <= k * x + c < 1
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
        if (q->triangle) {
            atLeast(sx, s0 + sy * yc);
            atLeast(tx, t0 + ty * yc);
            atLeast(-(sx + tx), 1 - (s0 + sy * yc) - (t0 + ty * yc));
        } else {
            within(sx, s0 + sy * yc);
            within(tx, t0 + ty * yc);
        }
        return lo < hi;
    }

    // The exact inside test of one pixel centre (edge ownership for triangles).
    bool Inside(int x, double yc) const {
        const double xc = x + 0.5;
        if (q->triangle) {
            double wa = EdgeFn(q->p1, q->p3, xc, yc), wb = EdgeFn(q->p3, q->p0, xc, yc),
                   wc = EdgeFn(q->p0, q->p1, xc, yc);
            return (wa > 0 || (wa == 0 && ownBC)) && (wb > 0 || (wb == 0 && ownCA)) &&
                   (wc > 0 || (wc == 0 && ownAB));
        }
        double s = sx * xc + sy * yc + s0, t = tx * xc + ty * yc + t0;
        return s >= 0 && s < 1 && t >= 0 && t < 1;
    }

    // Moves the span's ends onto the exact test, against rounding of the solved range.
    void SettleEnds(double yc, int& x0, int& x1) const {
        while (x0 < x1 && !Inside(x0, yc)) ++x0;
        while (x1 > x0 && !Inside(x1 - 1, yc)) --x1;
        if (x0 < x1) {
            while (x0 > 0 && Inside(x0 - 1, yc)) --x0;
            while (x1 < tw && Inside(x1, yc)) ++x1;
        }
    }
};

/* TEXEL MAPPING */

// std::floor without a rounding instruction to hand (baseline x86-64): the same value.
inline double Floor(double x) {
    if (!(std::fabs(x) < 4503599627370496.0)) return std::floor(x);  // 2^52 and up are whole (or NaN)
    double t = static_cast<double>(static_cast<int64_t>(x));
    return t > x ? t - 1 : t;
}

// Texel coordinates of pixel centres, U = ux * x + uy * y + u0 (V alike), as 16.16 fixed point
// stepping dU, dV a pixel along a row.
struct TexelMap {
    double ux = 0, uy = 0, u0 = 0, vx = 0, vy = 0, v0 = 0;
    double W = 1, H = 1;
    bool repeat = false;
    int32_t dU = 0, dV = 0;

    // The mapping of a shape's uv onto a W x H texel grid (bilinear: offset by half a texel).
    static TexelMap ForShape(const Raster& r, double W, double H, bool bilinear, bool repeat) {
        const Shape& q = *r.q;
        TexelMap m;
        m.W = W, m.H = H, m.repeat = repeat;
        const double half = bilinear ? 0.5 : 0.0;
        m.ux = W * (q.uvE1.x * r.sx + q.uvE2.x * r.tx), m.uy = W * (q.uvE1.x * r.sy + q.uvE2.x * r.ty);
        m.u0 = W * (q.uvO.x + q.uvE1.x * r.s0 + q.uvE2.x * r.t0) - half;
        m.vx = H * (q.uvE1.y * r.sx + q.uvE2.y * r.tx), m.vy = H * (q.uvE1.y * r.sy + q.uvE2.y * r.ty);
        m.v0 = H * (q.uvO.y + q.uvE1.y * r.s0 + q.uvE2.y * r.t0) - half;
        m.dU = static_cast<int32_t>(std::lround(m.ux * 65536.0));
        // Rows of an axis-aligned mapping keep one source row pair (the fast path).
        m.dV = m.vx == 0 ? 0 : static_cast<int32_t>(std::lround(m.vx * 65536.0));
        return m;
    }

    // The same uv on another texture's grid (the masking shader's "_MaskTex").
    TexelMap Rescaled(double w, double h, bool bilinear, bool wraps, double oldHalf) const {
        TexelMap m;
        m.W = w, m.H = h, m.repeat = wraps;
        const double half = bilinear ? 0.5 : 0.0;
        m.ux = ux / W * w, m.uy = uy / W * w, m.u0 = (u0 + oldHalf) / W * w - half;
        m.vx = vx / H * h, m.vy = vy / H * h, m.v0 = (v0 + oldHalf) / H * h - half;
        m.dU = static_cast<int32_t>(std::lround(m.ux * 65536.0));
        m.dV = static_cast<int32_t>(std::lround(m.vx * 65536.0));
        return m;
    }

    // U, V at the centre of pixel (x, y), rounded to the nearest step.
    void At(int x, int y, int32_t& U, int32_t& V) const {
        const double xc = x + 0.5, yc = y + 0.5;
        double Uf = ux * xc + uy * yc + u0, Vf = vx * xc + vy * yc + v0;
        if (repeat) {  // keep the fixed-point coordinates small on tiled quads
            Uf -= Floor(Uf / W) * W;
            Vf -= Floor(Vf / H) * H;
        }
        U = static_cast<int32_t>(Floor(Uf * 65536.0 + 0.5));
        V = static_cast<int32_t>(Floor(Vf * 65536.0 + 0.5));
    }

    // VAt(x, y) of rows y0 .. y0 + count - 1 into v.
    void VDown(int x, int y0, int count, int32_t* v) const {
        if (repeat) {
            for (int i = 0; i < count; ++i) v[i] = VAt(x, y0 + i);
            return;
        }
        // Without wrapping: the same sums, and Floor as a truncation moved down where it rose
        // (every V of a drawn row fits 32 bits), in a loop the compiler can vectorise.
        const double xc = x + 0.5, across = vx * xc;
        for (int i = 0; i < count; ++i) {
            const double yc = (y0 + i) + 0.5;
            const double f = (across + vy * yc + v0) * 65536.0 + 0.5;
            const int32_t t = static_cast<int32_t>(f);
            v[i] = static_cast<double>(t) > f ? t - 1 : t;
        }
    }

    // V alone (axis-aligned rows share U).
    int32_t VAt(int x, int y) const {
        double Vf = vx * (x + 0.5) + vy * (y + 0.5) + v0;
        if (repeat) Vf -= Floor(Vf / H) * H;
        return static_cast<int32_t>(Floor(Vf * 65536.0 + 0.5));
    }

    // One texel per pixel along rows and down columns, never flipped.
    bool OneToOne() const { return dU == 65536 && dV == 0 && uy == 0 && std::lround(vy * 65536.0) == 65536; }
};

/* BUILT-IN SHADERS */

uint32_t g_white = 0xFFFFFFFFu;

// Chooses the mip level for `texels` texels per pixel.
int MipLevelFor(const Texture& t, double texelsPerPixel) {
    if (t.mipmapCount() <= 1 || t.MipData(1) == t.data() || texelsPerPixel < 2) return 0;
    int level = static_cast<int>(std::floor(std::log2(texelsPerPixel)));
    int maxLevel = t.mipmapCount() - 1;
    return std::clamp(level, 0, maxLevel);
}

// How a built-in shader paints the rows of one shape: a single colour (no texture, or a 1 x 1
// level), texels one per pixel when they land on pixel centres, else the filtering spans.
struct RowPainter {
    enum class Kind { Span, Solid, Direct };
    Kind kind = Kind::Span;
    spans::Source src;
    spans::SpanFn span = nullptr;
    spans::SolidFn solid = nullptr;
    spans::DirectFn direct = nullptr;
    uint32_t solidPixel = 0;
    const uint32_t* raw = nullptr;  // the level's texels as stored (direct rows)
    bool bilinear = false;
    BlendMode kernel = BlendMode::PremultipliedOver;
    bool tinted = false;
    // The filtering spans' texels are fetched on first use: direct rows read the stored ones.
    const Texture* texture = nullptr;
    int level = 0;
    bool premulSource = false;
    bool sourceReady = false;

    void Paint(uint32_t* row, int n, int32_t U, int32_t V, int32_t dU, int32_t dV) {
        if (kind == Kind::Solid) {
            solid(row, n, solidPixel);
            return;
        }
        int x, y;
        if (kind == Kind::Direct && DirectTexel(U, V, x, y) && x >= 0 && x + n <= src.w && y >= 0 &&
            y < src.h) {
            direct(row, n, raw + static_cast<size_t>(y) * src.w + x, src.k);
            return;
        }
        FetchSource();
        span(row, n, U, V, dU, dV, src);
    }

    // The texel that pixel (U, V) reads as it is. Bilinear filtering at a texel centre (zero
    // weights) returns the texel itself; under 1/256 texel off the centre along one axis it would
    // weigh in the neighbour by at most 1/256, within one step of the texel, so that is snapped.
    bool DirectTexel(int32_t U, int32_t V, int& x, int& y) const {
        if (!bilinear) {
            x = U >> 16, y = V >> 16;
            return true;
        }
        const int32_t ru = (U + 0x8000) & ~0xFFFF, rv = (V + 0x8000) & ~0xFFFF;
        const int32_t du = U - ru, dv = V - rv;
        const bool uCentred = du >= 0 && du < 256, vCentred = dv >= 0 && dv < 256;
        const bool uNear = std::abs(du) < 256, vNear = std::abs(dv) < 256;
        x = ru >> 16, y = rv >> 16;
        return (uCentred && vNear) || (vCentred && uNear);
    }

    void FetchSource() {
        if (sourceReady) return;
        sourceReady = true;
        if (!texture) return;
        src.texels = reinterpret_cast<const uint32_t*>(premulSource ? texture->PremultipliedData(level)
                                                                    : texture->MipData(level));
        src.coverage = texture->CoverageData(level, premulSource);
        src.extents = texture->RowExtents(level, premulSource);
    }
};

// The painter of a built-in shader drawing `texture` (may be null) over the raster with `tint`.
RowPainter MakePainter(const Raster& r, const Texture* texture, Color tint, BlendMode blend, TexelMap& map) {
    RowPainter p;
    p.premulSource = PremultipliesSource(blend);
    Color32 k = Color32::FromColor(tint);
    if (p.premulSource) {
        p.src.k[0] = Mul255(k.r, k.a), p.src.k[1] = Mul255(k.g, k.a), p.src.k[2] = Mul255(k.b, k.a);
    } else {
        p.src.k[0] = k.r, p.src.k[1] = k.g, p.src.k[2] = k.b;
    }
    p.src.k[3] = k.a;
    const bool tinted = p.src.PackedTint() != 0xFFFFFFFFu;
    const BlendMode kernel = KernelBlend(blend);
    double W = 1, H = 1;
    if (texture) {
        // Texels per pixel along each shape edge.
        const Shape& q = *r.q;
        double lenU = std::hypot(r.e1x, r.e1y), lenV = std::hypot(r.e2x, r.e2y);
        double rho = std::max(
            std::hypot(q.uvE1.x * texture->width(), q.uvE1.y * texture->height()) / std::max(lenU, 1e-9),
            std::hypot(q.uvE2.x * texture->width(), q.uvE2.y * texture->height()) / std::max(lenV, 1e-9));
        p.texture = texture;
        p.level = MipLevelFor(*texture, std::fabs(rho));
        p.src.w = texture->MipWidth(p.level), p.src.h = texture->MipHeight(p.level);
        p.src.repeat = texture->wrapMode == WrapMode::Repeat;
        p.bilinear = texture->filterMode == FilterMode::Bilinear;
        p.raw = reinterpret_cast<const uint32_t*>(texture->MipData(p.level));
        W = p.src.w, H = p.src.h;
    } else {
        p.src.texels = &g_white;
        p.sourceReady = true;
    }
    map = TexelMap::ForShape(r, W, H, p.bilinear, p.src.repeat);
    p.span = spans::PickSpan(kernel, p.bilinear, tinted);
    p.kernel = kernel, p.tinted = tinted;
    if (!texture || (p.src.w == 1 && p.src.h == 1)) {
        // Every pixel samples the same texel.
        uint32_t t = texture ? p.raw[0] : g_white;
        if (texture && p.premulSource) t = Premultiply(t);
        p.kind = RowPainter::Kind::Solid;
        p.solid = spans::PickSolid(kernel);
        p.solidPixel = tinted ? Tint(t, p.src.k) : t;
    } else if (r.axisAligned && map.OneToOne()) {
        p.kind = RowPainter::Kind::Direct;
        p.direct = spans::PickDirect(kernel, tinted, p.premulSource);
    } else {
        p.FetchSource();
    }
    return p;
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

inline int WrapIndex(int i, int n, bool repeat) {
    if (repeat) {
        i %= n;
        return i < 0 ? i + n : i;
    }
    return i < 0 ? 0 : (i >= n ? n - 1 : i);
}

// Alpha of `tex` along a row: 16.16 texel coordinates (offset by half a texel when bilinear).
void SampleAlphaRow(const Texture& tex, int n, int32_t U, int32_t V, int32_t dU, int32_t dV, uint8_t* out) {
    const uint8_t* px = tex.data();
    const int w = tex.width(), h = tex.height();
    const bool repeat = tex.wrapMode == WrapMode::Repeat, bilinear = tex.filterMode == FilterMode::Bilinear;
    auto at = [&](int x, int y) -> uint32_t {
        return px[(static_cast<size_t>(WrapIndex(y, h, repeat)) * w + WrapIndex(x, w, repeat)) * 4 + 3];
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

// The masking shader: each drawn pixel is lerped back towards the old one by "_MaskTex" alpha.
struct MaskShader {
    const Texture* tex = nullptr;
    TexelMap map;

    void PaintRow(RowPainter& painter, const TexelMap& main, uint32_t* row, int x0, int y, int n, int32_t U,
                  int32_t V) {
        thread_local std::vector<uint32_t> old;
        thread_local std::vector<uint8_t> cover;
        old.assign(row, row + n);
        cover.resize(n);
        int32_t mU, mV;
        map.At(x0, y, mU, mV);
        SampleAlphaRow(*tex, n, mU, mV, map.dU, map.dV, cover.data());
        painter.Paint(row, n, U, V, main.dU, main.dV);
        ApplyCoverage(row, old.data(), cover.data(), n);
    }
};

// Rows ahead of the one being drawn whose target pixels are fetched into the cache.
constexpr int kPrefetchRows = 4;

// The rows of a built-in shader: the painter, through the masking shader when it has a mask.
void PaintBuiltinRows(const Raster& r, RowPainter& painter, const TexelMap& map, MaskShader* masking,
                      uint32_t* dst) {
    const Texture* mask = ActiveMask();
    const int tw = r.tw;
    // Axis-aligned shapes: the same columns, and the same U, on every covered row.
    int ax0 = 0, ax1 = 0;
    int32_t aU = 0, unusedV;
    if (r.axisAligned) {
        r.AxisAlignedColumns(ax0, ax1);
        if (ax0 >= ax1) return;
        map.At(ax0, r.row0, aU, unusedV);
        for (int y = r.row0; y < std::min(r.row0 + kPrefetchRows, r.row1); ++y)
            for (int k = ax0; k < ax1; k += 16) __builtin_prefetch(dst + static_cast<size_t>(y) * tw + k, 1);
    }
    // Filtered axis-aligned rows go to the span kernels as one run of rows.
    if (r.axisAligned && !mask && !masking && painter.kind == RowPainter::Kind::Span && painter.bilinear &&
        map.dV == 0) {
        painter.FetchSource();
        const spans::RowsFn rows = spans::PickRows(painter.kernel, painter.tinted);
        // Every row from row0 to row1 is covered.
        thread_local std::vector<int32_t> vs;
        const int count = r.row1 - r.row0;
        if (vs.size() < static_cast<size_t>(count)) vs.resize(count);
        int32_t* v = vs.data();
        map.VDown(ax0, r.row0, count, v);
        rows(dst + static_cast<size_t>(r.row0) * tw + ax0, tw, count, ax1 - ax0, aU, map.dU, v, painter.src);
        return;
    }
    for (int y = r.row0; y < r.row1; ++y) {
        int x0, x1;
        int32_t U, V;
        if (r.axisAligned) {
            if (!r.RowCovered(y)) continue;
            x0 = ax0, x1 = ax1, U = aU;
            V = map.VAt(x0, y);
        } else {
            r.RowSpan(y, x0, x1);
            if (x0 >= x1) continue;
            map.At(x0, y, U, V);
        }
        uint32_t* row = dst + static_cast<size_t>(y) * tw + x0;
        const int n = x1 - x0;
        if (y + kPrefetchRows < r.row1)  // the target is far bigger than the cache: fetch rows ahead
            for (int k = 0; k < n; k += 16) __builtin_prefetch(row + kPrefetchRows * tw + k, 1);
        MaskedRow(row, x0, n, y, mask, [&] {
            if (masking)
                masking->PaintRow(painter, map, row, x0, y, n, U, V);
            else
                painter.Paint(row, n, U, V, map.dU, map.dV);
        });
    }
}

// The rows of a custom shader, one fragment call per pixel.
void PaintCustomRows(const Raster& r, const Shader* shader, const Texture* texture, const Material* material,
                     BlendMode blend, uint32_t* dst) {
    const Shape& q = *r.q;
    const Texture* mask = ActiveMask();
    const int tw = r.tw, th = r.th;
    FragmentInput in{};
    in.material = material;
    in.mainTexture = texture;
    in.vertexColor = q.color;
    for (int y = r.row0; y < r.row1; ++y) {
        int x0, x1;
        r.RowSpan(y, x0, x1);
        if (x0 >= x1) continue;
        MaskedRow(dst + static_cast<size_t>(y) * tw + x0, x0, x1 - x0, y, mask, [&] {
            for (int x = x0; x < x1; ++x) {
                double xc = x + 0.5, yc = y + 0.5;
                double s = r.sx * xc + r.sy * yc + r.s0, t = r.tx * xc + r.ty * yc + r.t0;
                in.uv = Vector2(static_cast<float>(q.uvO.x + q.uvE1.x * s + q.uvE2.x * t),
                                static_cast<float>(q.uvO.y + q.uvE1.y * s + q.uvE2.y * t));
                in.pixel = Vector2(static_cast<float>(xc), static_cast<float>(yc));
                in.targetUV = Vector2(static_cast<float>(xc / tw), static_cast<float>(yc / th));
                Color c = shader->fragment ? shader->fragment(in) : Color::white();
                BlendOne(dst[static_cast<size_t>(y) * tw + x], PackSource(c, blend), blend);
            }
        });
    }
}

void DrawShapeImpl(Shape g, const Texture* texture, const Material* material, BlendMode blend) {
    RenderTexture& target = Graphics::Target();
    const Shader* shader = material ? material->shader() : Shader::Default();
    if (!texture && material) texture = material->mainTexture();
    if (texture && (texture->width() == 0 || texture->height() == 0 || !texture->data())) return;
    Raster r;
    if (!r.Setup(g, target.width(), target.height())) return;
    uint32_t* dst = reinterpret_cast<uint32_t*>(target.MutableRows(r.row0, r.row1));

    if (shader->builtin != Shader::Builtin::Tint && shader->builtin != Shader::Builtin::Masked) {
        PaintCustomRows(r, shader, texture, material, blend, dst);
        return;
    }
    TexelMap map;
    const Color tint = material ? material->color() * g.color : g.color;
    RowPainter painter = MakePainter(r, texture, tint, blend, map);
    MaskShader masking;
    if (shader->builtin == Shader::Builtin::Masked && material) {
        masking.tex = material->GetTexture(Material::PropertyToID("_MaskTex"));
        if (masking.tex && (masking.tex->width() == 0 || !masking.tex->data())) masking.tex = nullptr;
    }
    if (masking.tex) {
        const bool maskBilinear = masking.tex->filterMode == FilterMode::Bilinear;
        masking.map = map.Rescaled(masking.tex->width(), masking.tex->height(), maskBilinear,
                                   masking.tex->wrapMode == WrapMode::Repeat, painter.bilinear ? 0.5 : 0.0);
    }
    PaintBuiltinRows(r, painter, map, masking.tex ? &masking : nullptr, dst);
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

// A triangle whose vertex colours differ: colour and uv interpolated per pixel.
struct ShadedTriangle {
    const Shader* shader = nullptr;
    const Texture* texture = nullptr;
    const Material* material = nullptr;
    BlendMode blend = BlendMode::StraightOver;
    Color materialColor = Color::white();

    void Draw(const Vertex* a, const Vertex* b, const Vertex* c, RenderTexture& target) const {
        double area = (b->position.x - a->position.x) * (c->position.y - a->position.y) -
                      (b->position.y - a->position.y) * (c->position.x - a->position.x);
        if (std::fabs(area) < 1e-12) return;
        if (area < 0) std::swap(b, c), area = -area;
        const int tw = target.width(), th = target.height();
        int x0, x1, y0, y1;
        CoverRange(std::min({a->position.x, b->position.x, c->position.x}),
                   std::max({a->position.x, b->position.x, c->position.x}), tw, x0, x1);
        CoverRange(std::min({a->position.y, b->position.y, c->position.y}),
                   std::max({a->position.y, b->position.y, c->position.y}), th, y0, y1);
        ClipColumns(x0, x1);
        ClipRows(y0, y1);
        if (x0 >= x1 || y0 >= y1) return;
        uint32_t* dst = reinterpret_cast<uint32_t*>(target.MutableRows(y0, y1));
        const Texture* mask = ActiveMask();
        // Top-left rule: pixels exactly on an edge belong to top and left edges only.
        const bool oA = OwnsEdge(b->position, c->position), oB = OwnsEdge(c->position, a->position),
                   oC = OwnsEdge(a->position, b->position);
        FragmentInput in{};
        in.material = material;
        in.mainTexture = texture;
        for (int y = y0; y < y1; ++y)
            MaskedRow(dst + static_cast<size_t>(y) * tw + x0, x0, x1 - x0, y, mask, [&] {
                for (int x = x0; x < x1; ++x) {
                    double xc = x + 0.5, yc = y + 0.5;
                    double wa = EdgeFn(b->position, c->position, xc, yc),
                           wb = EdgeFn(c->position, a->position, xc, yc),
                           wc = EdgeFn(a->position, b->position, xc, yc);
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
                        col = (texture ? texture->Sample(uv.x, uv.y) : Color::white()) * vc * materialColor;
                    }
                    BlendOne(dst[static_cast<size_t>(y) * tw + x], PackSource(col, blend), blend);
                }
            });
    }
};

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
    ShadedTriangle shaded;
    shaded.shader = material ? material->shader() : Shader::Default();
    shaded.blend = material ? material->blendMode() : BlendMode::StraightOver;
    if (!texture && material) texture = material->mainTexture();
    shaded.texture = texture;
    shaded.material = material;
    shaded.materialColor = material ? material->color() : Color::white();
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= v.size() || indices[i + 1] >= v.size() || indices[i + 2] >= v.size()) continue;
        // Two triangles a b c, c d a forming one evenly coloured textured parallelogram take the quad path.
        if (i + 5 < indices.size() && indices[i + 3] == indices[i + 2] && indices[i + 5] == indices[i] &&
            indices[i + 4] < v.size()) {
            Quad q;
            bool textured = texture || (shaded.shader->builtin == Shader::Builtin::None);
            if (AsQuad(v[indices[i]], v[indices[i + 1]], v[indices[i + 2]], v[indices[i + 4]], textured, q)) {
                DrawQuadImpl(q, texture, material, shaded.blend);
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
            DrawShapeImpl(g, texture, material, shaded.blend);
            continue;
        }
        shaded.Draw(a, b, c, target);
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
