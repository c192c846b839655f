/*
 * Turns a list of points into a ribbon of triangles in target pixels, with width and colour that
 * vary along its length. Draw projects the points, measures the running distance between them in
 * pixels, and emits two vertices for each point, with colours from EvaluateColor. The colour keys
 * stay sorted and number at least two, which the start and end colour methods and EvaluateColor
 * rely on.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    positions_.resize(std::max(0, count));
}

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index >= 0 && index < positionCount()) positions_[index] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[index] : Vector3{};
}

void LineRenderer::SetPositions(const std::vector<Vector3>& points) {
    positions_ = points;
}

Color LineRenderer::startColor() const {
    return keys_.front().second;
}
Color LineRenderer::endColor() const {
    return keys_.back().second;
}
void LineRenderer::SetStartColor(Color c) {
    keys_.front().second = c;
}
void LineRenderer::SetEndColor(Color c) {
    keys_.back().second = c;
}

// An empty list leaves the old gradient in place. A single key is doubled so that start and end
// remain separate entries.
void LineRenderer::SetColorKeys(std::vector<std::pair<float, Color>> keys) {
    if (keys.empty()) return;
    std::sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.first < b.first; });
    if (keys.size() == 1) keys.push_back(keys.front());
    keys_ = std::move(keys);
}

Color LineRenderer::EvaluateColor(float t) const {
    if (t <= keys_.front().first) return keys_.front().second;
    for (size_t i = 1; i < keys_.size(); ++i)
        if (t <= keys_[i].first) {
            // Key i is the first at or beyond t, so t lies between keys i - 1 and i: with keys at
            // 0.2 and 0.6, t = 0.3 gives f = 0.25.
            float span = keys_[i].first - keys_[i - 1].first;
            float f = span > 0 ? (t - keys_[i - 1].first) / span : 1;
            return Color::LerpUnclamped(keys_[i - 1].second, keys_[i].second, f);
        }
    return keys_.back().second;
}

void LineRenderer::Draw(const Camera& camera) {
    size_t n = positions_.size();
    if (n < 2) return;
    std::vector<Vector2> pts;
    pts.reserve(n + 1);
    for (const Vector3& p : positions_) {
        Vector3 w = useWorldSpace ? p : transform()->TransformPoint(p);
        Vector3 s = camera.WorldToTargetPixel(w);
        pts.emplace_back(s.x, s.y);
    }
    // The closing point is a separate entry, so it can carry t = 1 while the first carries t = 0.
    if (loop) pts.push_back(pts.front());
    n = pts.size();
    // The orthographic size is half the view height: 600 pixels and a size of 5 give 60 pixels per
    // unit.
    float pixelsPerUnit = camera.pixelRect().height / (2 * camera.orthographicSize);
    // Distance along the line decides width and colour.
    std::vector<float> along(n, 0);
    for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vector2::Distance(pts[i - 1], pts[i]);
    // Falls back to 1 when all points coincide, to avoid dividing by zero.
    float total = along.back() > 0 ? along.back() : 1;
    std::vector<Vertex> verts;
    verts.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        Vector2 prev = i > 0 ? (pts[i] - pts[i - 1]).normalized() : Vector2{};
        Vector2 next = i + 1 < n ? (pts[i + 1] - pts[i]).normalized() : Vector2{};
        Vector2 dir = (prev + next).normalized();
        // The two directions cancel when the line doubles straight back, so one of them is used
        // alone.
        if (dir.sqrMagnitude() == 0) dir = next.sqrMagnitude() > 0 ? next : prev;
        Vector2 normal(-dir.y, dir.x);
        // Miter: keep the width across the corner, limited at sharp turns.
        Vector2 seg = next.sqrMagnitude() > 0 ? next : prev;
        // This is the cosine of half the turn. A right-angle corner gives about 0.707 and widens
        // the joint 1.41 times; the floor of 0.5 below caps the widening at double.
        float cosHalf = std::fabs(Vector2::Dot(normal, Vector2(-seg.y, seg.x)));
        float t = along[i] / total;
        float half = (startWidth + (endWidth - startWidth) * t) * widthMultiplier * pixelsPerUnit * 0.5f /
                     std::max(cosHalf, 0.5f);
        Color c = EvaluateColor(t);
        verts.push_back({pts[i] + normal * half, {t, 0}, c});
        verts.push_back({pts[i] - normal * half, {t, 1}, c});
    }
    std::vector<uint32_t> idx;
    // Each segment joins its point's vertex pair to the next pair: segment 1 uses triangles 2, 3,
    // 4 and 3, 5, 4.
    for (uint32_t i = 0; i + 1 < n; ++i) {
        uint32_t a = i * 2, b = a + 1, c = a + 2, d = a + 3;
        idx.insert(idx.end(), {a, b, c, b, d, c});
    }
    Graphics::DrawTriangles(verts, idx, nullptr, sharedMaterial_.get());
}

}  // namespace engine
