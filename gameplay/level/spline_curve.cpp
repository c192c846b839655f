/*
 * Measures the curve by sampling it in world space and adding up the straight distances between
 * samples. The percent and length queries read the cached table through Measure(), which rebuilds
 * it when the points, the type or the world matrix have changed. With no points the table is
 * empty, so callers check for points before they take the total from its last running length.
 */
#include "gameplay/level/spline_curve.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/transform.h"

namespace Script {
namespace {

constexpr int kSamplesPerSegment = 32;

// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the bend. For evenly spaced 0, 1, 2,
// 3 the square and cubic terms cancel, and t = 0.5 gives 3 * 0.5 = 1.5.
engine::Vector3 CatmullRom(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                           float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

// Compares bits, so a matrix differing only in the sign of a zero costs a needless rebuild but not
// a stale table.
bool SameMatrix(const engine::Matrix4x4& a, const engine::Matrix4x4& b) {
    return std::memcmp(a.m, b.m, sizeof a.m) == 0;
}

double Clamp01(double v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

}  // namespace

engine::Matrix4x4 SplineCurve::WorldMatrix() const {
    engine::Transform* t = transform();
    return t ? t->localToWorldMatrix() : engine::Matrix4x4::identity();
}

const SplineCurve::Table& SplineCurve::Measure() const {
    const engine::Matrix4x4 matrix = WorldMatrix();
    if (table_.built && table_.type == type && table_.builtFrom.size() == points.size() &&
        std::equal(
            points.begin(), points.end(), table_.builtFrom.begin(),
            [](engine::Vector3 a, engine::Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }) &&
        SameMatrix(matrix, table_.matrix))
        return table_;

    Table t;
    t.type = type;
    t.builtFrom = points;
    t.matrix = matrix;
    t.built = true;
    const size_t n = points.size();
    auto world = [&](engine::Vector3 p) { return matrix.MultiplyPoint3x4(p); };
    // Three CatmullRom points give 1 + 32 + 32 = 65 samples with pointSample 0, 32, 64; Linear
    // needs one step per segment, giving 3 samples.
    for (size_t i = 0; i < n; ++i) {
        if (i == 0) {
            t.pointSample.push_back(0);
            t.samples.push_back(world(points[0]));
            continue;
        }
        const int steps = type == Type::Linear ? 1 : kSamplesPerSegment;
        const engine::Vector3 p1 = points[i - 1], p2 = points[i];
        // An end segment has no outer neighbour, so one is mirrored: first points at 0 and 10 give
        // p0 = -10.
        const engine::Vector3 p0 = i >= 2 ? points[i - 2] : p1 * 2.0f - p2;
        const engine::Vector3 p3 = i + 1 < n ? points[i + 1] : p2 * 2.0f - p1;
        for (int s = 1; s <= steps; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(steps);
            // The last step takes p2 itself, so rounding cannot move the curve off its control
            // point.
            t.samples.push_back(world(s == steps ? p2 : CatmullRom(p0, p1, p2, p3, u)));
        }
        t.pointSample.push_back(t.samples.size() - 1);
    }
    t.running.resize(t.samples.size(), 0.0);
    for (size_t s = 1; s < t.samples.size(); ++s)
        t.running[s] = t.running[s - 1] + engine::Vector3::Distance(t.samples[s - 1], t.samples[s]);
    table_ = std::move(t);
    return table_;
}

double SplineCurve::GetPointPercent(int index) const {
    if (index < 0 || index >= PointCount()) return 0;
    const Table& t = Measure();
    const double total = t.running.back();
    if (total <= 0) return 0;
    return t.running[t.pointSample[static_cast<size_t>(index)]] / total;
}

float SplineCurve::CalculateLength(double from, double to) const {
    if (points.empty()) return 0;
    const double total = Measure().running.back();
    return static_cast<float>(std::fabs(Clamp01(to) - Clamp01(from)) * total);
}

engine::Vector3 SplineCurve::GetPointPosition(int index) const {
    if (index < 0 || index >= PointCount()) return engine::Vector3::zero();
    return WorldMatrix().MultiplyPoint3x4(points[static_cast<size_t>(index)]);
}

engine::Vector3 SplineCurve::EvaluatePosition(double percent) const {
    if (points.empty()) return engine::Vector3::zero();
    const Table& t = Measure();
    const double total = t.running.back();
    if (total <= 0 || t.samples.size() == 1) return t.samples.front();
    const double s = Clamp01(percent) * total;
    // First sample at or past the wanted length: with running lengths 0, 4, 10 and percent 0.7, s
    // is 7, hi is 2 and f is (7 - 4) / 6 = 0.5.
    auto it = std::lower_bound(t.running.begin(), t.running.end(), s);
    if (it == t.running.begin()) return t.samples.front();
    if (it == t.running.end()) return t.samples.back();
    const size_t hi = static_cast<size_t>(it - t.running.begin());
    const double span = t.running[hi] - t.running[hi - 1];
    const float f = span > 0 ? static_cast<float>((s - t.running[hi - 1]) / span) : 1.0f;
    return engine::Vector3::LerpUnclamped(t.samples[hi - 1], t.samples[hi], f);
}

double SplineCurve::Travel(double start, float distance, Direction direction) const {
    if (points.empty()) return 0;
    const double total = Measure().running.back();
    if (total <= 0) return 0;
    // The direction's value, 1 or -1, is the sign: from 0.5 on a curve 10 long, 2 units backward
    // give 0.5 - 0.2 = 0.3.
    const double reached =
        Clamp01(start) + static_cast<int>(direction) * static_cast<double>(distance) / total;
    return Clamp01(reached);
}

}  // namespace Script
