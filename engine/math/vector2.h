/*
 * Provides the 2D vector as a small value type with its arithmetic, comparison and interpolation
 * inline. The operators return new values, while the compound forms change the vector in place.
 * Other functions are composed from these, for example `Distance` from subtraction and
 * `magnitude`, so a change to an operator reaches them too.
 */
#pragma once
// 2D vector of floats (world units or pixels, as the caller says).
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root, which is enough for comparing lengths as long as the other side is
    // squared too.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const {
        float m = magnitude();
        // Vectors of length 1e-5 or less become zero instead of being divided by almost nothing.
        // Callers that need a direction must check for the zero result.
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // There is no zero check: dividing by 0 gives infinities or NaN in the components.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    // Returns the vector itself so that assignments can be chained.
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
    // Equal when the difference is shorter than 1e-5 (game-engine vector equality).
    bool operator==(Vector2 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    // Defined through == so both share one tolerance. That equality is not transitive: a chain of
    // near-equal vectors can end with two that differ.
    bool operator!=(Vector2 o) const { return !(*this == o); }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    // Clamping t keeps the result on the segment: t = 1.5 gives b, where the unclamped form goes
    // half a length past it.
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Works per component, so (1, 5) and (3, 2) give (1, 2), which is neither input. fmin passes
    // over a NaN when the other value is a number.
    static Vector2 Min(Vector2 a, Vector2 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}; }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta);
    // Unsigned angle in degrees between two directions.
    static float Angle(Vector2 from, Vector2 to);
    // Signed angle in degrees, counter-clockwise positive.
    static float SignedAngle(Vector2 from, Vector2 to);
};

// Lets the scalar stand on the left, as in 2 * v.
inline constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

}  // namespace engine
