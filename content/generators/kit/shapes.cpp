/*
 * Supplies colour arithmetic, repeatable noise and signed distances as pure functions without
 * shared state. Distances are negative inside, so they combine by minimum and maximum and turn
 * into coverage through one clamped ramp. Some are exact and others only right in sign and near
 * the edge, which matters when a wide soft edge or a ring is laid on them.
 */
#include "kit/shapes.h"

#include <algorithm>
#include <cmath>

namespace kit {

Color Rgb(int r, int g, int b, float a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}
Color Mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}
Color Alpha(Color c, float a) {
    return {c.r, c.g, c.b, c.a * a};
}
Color Alpha01(Color c, float a) {
    return {c.r, c.g, c.b, c.a * std::clamp(a, 0.0f, 1.0f)};
}
Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}
Color Over(Color base, Color top) {
    const float a = top.a + base.a * (1 - top.a);
    if (a <= 0) return Color::clear();
    return {(top.r * top.a + base.r * base.a * (1 - top.a)) / a,
            (top.g * top.a + base.g * base.a * (1 - top.a)) / a,
            (top.b * top.a + base.b * base.a * (1 - top.a)) / a, a};
}

float Hash(int x, int y) {
    // Unsigned arithmetic makes overflow wrap in a defined way, so negative lattice points work
    // too.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // The low 16 bits over 65535 make both 0 and 1 reachable.
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}
float Noise(float x, float y) {
    // floor rather than a plain cast, so cells keep their size and order below zero.
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const float fx = x - ix, fy = y - iy;
    // Eased weights have zero slope at cell borders, which hides the lattice.
    const float ux = fx * fx * (3 - 2 * fx), uy = fy * fy * (3 - 2 * fy);
    const float a = Hash(ix, iy), b = Hash(ix + 1, iy), c = Hash(ix, iy + 1), d = Hash(ix + 1, iy + 1);
    return a + (b - a) * ux + (c - a) * uy + (a - b - c + d) * ux * uy;
}
float Smooth(float e0, float e1, float x) {
    // `e0` and `e1` must differ; giving the larger first makes a falling ramp. Smooth(0, 10, 2.5)
    // has t = 0.25 and returns 0.156.
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

float Fill(float d, float soft) {
    return std::clamp(0.5f - d / soft, 0.0f, 1.0f);
}
float RoundRect(float x, float y, float hx, float hy, float r) {
    // Measures from the rectangle shrunk by `r`, which should not exceed either half-size. With hx
    // = hy = 10 and r = 2, the point (13, 0) has qx = 5 and qy = -8, so the result is 5 - 2 = 3.
    const float qx = std::fabs(x) - (hx - r), qy = std::fabs(y) - (hy - r);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}
float RoundRect(float x, float y, float cx, float cy, float hx, float hy, float r) {
    const float qx = std::fabs(x - cx) - (hx - r), qy = std::fabs(y - cy) - (hy - r);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}
float Circle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}
float Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    const float k = std::hypot((x - cx) / rx, (y - cy) / ry);
    // Exact on the outline but an estimate elsewhere: with radii 20 and 10, a point 10 beyond the
    // long end gets (1.5 - 1) * 10 = 5, so soft edges spread wider there.
    return (k - 1) * std::min(rx, ry);
}
float Segment(float x, float y, float ax, float ay, float bx, float by) {
    return Segment(x, y, ax, ay, bx, by, 0);
}
float Segment(float x, float y, float ax, float ay, float bx, float by, float r) {
    const float px = x - ax, py = y - ay, vx = bx - ax, vy = by - ay;
    // Clamping the projection gives round ends. The floor on the divisor lets a and b coincide: t
    // becomes 0 and the distance is to that point.
    const float t = std::clamp((px * vx + py * vy) / std::max(1e-6f, vx * vx + vy * vy), 0.0f, 1.0f);
    return std::hypot(px - vx * t, py - vy * t) - r;
}
float Star(float x, float y, float cx, float cy, float r, float k) {
    const float k1x = 0.809016994f, k1y = -0.587785252f, k2x = -k1x, k2y = k1y;
    float px = std::fabs(x - cx), py = cy - y;  // y up
    // Mirroring across two axes of the star, then across x = 0, folds all ten edges onto one, so a
    // single edge test is enough.
    float d1 = std::max(k1x * px + k1y * py, 0.0f);
    px -= 2 * d1 * k1x;
    py -= 2 * d1 * k1y;
    float d2 = std::max(k2x * px + k2y * py, 0.0f);
    px -= 2 * d2 * k2x;
    py -= 2 * d2 * k2y;
    px = std::fabs(px);
    py -= r;
    // The edge runs from the tip, now the origin, to a notch at `k` * `r` from the centre; r = 40
    // and k = 0.5 put the notches at 20.
    const float bax = k * -k1y, bay = k * k1x - 1;
    const float h = std::clamp((px * bax + py * bay) / (bax * bax + bay * bay), 0.0f, r);
    const float len = std::hypot(px - bax * h, py - bay * h);
    // The cross product tells which side of the edge the point is on, and the centre side is
    // negative.
    return (py * bax - px * bay) < 0 ? -len : len;
}
float PolyStar(float x, float y, float cx, float cy, float outer, float inner) {
    std::vector<std::pair<float, float>> pts;
    for (int i = 0; i < 10; ++i) {
        // Starts at the top, since y runs down, and steps 36 degrees, so even indices are tips and
        // odd ones notches.
        const float a = -kPi / 2 + i * kPi / 5;
        const float r = i % 2 ? inner : outer;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    // A star is not convex: the union of the five point triangles and the inner pentagon.
    float d = 1e9f;
    std::vector<std::pair<float, float>> penta;
    for (int i = 0; i < 5; ++i) {
        // Each tip with the notches on both sides of it; for i = 0 these are points 0, 1 and 9.
        d = std::min(d, Polygon(x, y, {pts[i * 2], pts[i * 2 + 1], pts[(i * 2 + 9) % 10]}));
        penta.push_back(pts[i * 2 + 1]);
    }
    return std::min(d, Polygon(x, y, penta));
}
float Polygon(float x, float y, const std::vector<std::pair<float, float>>& p) {
    float area = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const auto [ax, ay] = p[i];
        const auto [bx, by] = p[(i + 1) % p.size()];
        // Sums to twice the signed area; only its sign is used, to tell which way round the points
        // run.
        area += (bx - ax) * (by + ay);
    }
    float d = -1e9f;
    for (size_t i = 0; i < p.size(); ++i) {
        const auto [ax, ay] = p[i];
        const auto [bx, by] = p[(i + 1) % p.size()];
        float nx = by - ay, ny = -(bx - ax);
        const float len = std::hypot(nx, ny);
        nx /= len;
        ny /= len;
        // Makes the normals point outwards for either order, so a point is inside only when it is
        // behind every edge.
        if (area > 0) nx = -nx, ny = -ny;
        // Past a corner the largest edge distance is less than the true one, so outlines grown
        // outwards keep sharp corners.
        d = std::max(d, (x - ax) * nx + (y - ay) * ny);
    }
    return d;
}
float Triangle(float x, float y, float ax, float ay, float bx, float by, float cx, float cy) {
    auto edge = [&](float x0, float y0, float x1, float y1) {
        const float ex = x1 - x0, ey = y1 - y0, len = std::hypot(ex, ey);
        return ((x - x0) * ey - (y - y0) * ex) / len;
    };
    // Negative inside, whichever way round the corners run.
    const float s = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax) > 0 ? 1.0f : -1.0f;
    return std::max({edge(ax, ay, bx, by) * s, edge(bx, by, cx, cy) * s, edge(cx, cy, ax, ay) * s});
}
float Union(float a, float b) {
    return std::min(a, b);
}
float Subtract(float a, float b) {
    // Negating `b` swaps its inside and outside: a point 5 deep in `a` and 2 deep in `b` gives
    // max(-5, 2) = 2, outside the result.
    return std::max(a, -b);
}
float Ring(float d, float half) {
    // The band is 2 * `half` wide in total. Callers shift it by adding to `d`, which moves it
    // inwards, or subtracting, which moves it outwards.
    return std::fabs(d) - half;
}

}  // namespace kit
