#pragma once
// `SplineCurve`: a curve through authored control points (local space of its object), measured
// and evaluated in world units. Percents run 0..1 by arc length, so control point i sits at the
// share of the curve's length that lies before it. Maps cut their edges from these curves.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"

namespace Script {

class SplineCurve : public engine::Component {
  public:
    ENGINE_CLONEABLE(SplineCurve)

    // Which way a travel along the curve goes.
    enum class Direction { Forward = 1, Backward = -1 };
    // Linear: straight segments between points. CatmullRom: a smooth curve through every point
    // (centripetal-free uniform form; end segments mirror their neighbour).
    enum class Type { Linear, CatmullRom };

    /* AUTHORED */
    Type type = Type::CatmullRom;
    std::vector<engine::Vector3> points;  // local space

    /* QUERIES (world units; percents are clamped to 0..1) */
    int PointCount() const { return static_cast<int>(points.size()); }
    // Percent of control point i; 0 for an index outside the points.
    double GetPointPercent(int index) const;
    // Length between two percents (order does not matter).
    float CalculateLength(double from = 0, double to = 1) const;
    // World position of control point i; zero outside the points.
    engine::Vector3 GetPointPosition(int index) const;
    // World position at a percent; zero without points.
    engine::Vector3 EvaluatePosition(double percent) const;
    // From `start`, moves `distance` world units along the curve in `direction`; the percent
    // reached, clamped to 0..1 (0 for a curve of no length).
    double Travel(double start, float distance, Direction direction) const;

  private:
    // Samples of the curve in world space with their running lengths; rebuilt when the points or
    // the object's world matrix change.
    struct Table {
        std::vector<engine::Vector3> samples;
        std::vector<double> running;      // length from the curve's start to each sample
        std::vector<size_t> pointSample;  // sample index of each control point
        std::vector<engine::Vector3> builtFrom;
        engine::Matrix4x4 matrix;
        Type type = Type::Linear;
        bool built = false;
    };
    const Table& Measure() const;
    engine::Matrix4x4 WorldMatrix() const;
    mutable Table table_;
};

}  // namespace Script
