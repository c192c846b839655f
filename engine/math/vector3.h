/*
 * Provides the 3D vector used for positions, directions and scales, with conversions to and from
 * the 2D one. Small operations are inline, and interpolation and distance are built from the
 * operators. `ProjectOnPlane` is what remains after `Project` is subtracted. The conversions to
 * and from `Vector2` are implicit, so a mixed expression compiles without a cast and may drop z on
 * the way.
 */
#pragma once
// 3D vector of floats. The engine's world is left-handed: x right, y up, z away from the camera.
#include <cmath>

#include "engine/math/vector2.h"

namespace engine {

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    // z may be left out, so a pair of numbers makes a point on the z = 0 plane.
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like game engines
    // Drops z silently: passing a Vector3 to a function that takes a Vector2 measures in the xy
    // plane alone, so (3, 4, 12) has length 5 there and 13 here.
    constexpr operator Vector2() const { return {x, y}; }   // NOLINT

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const {
        float m = magnitude();
        // Lengths up to 1e-5 give the zero vector. The quaternion builders test for this exact
        // zero to detect an unusable axis or direction.
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // Performs no zero check, so callers guard the divisor, as `MoveTowards` does with its
    // distance.
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    // Equal when the difference is shorter than 1e-5 (game-engine vector equality).
    bool operator==(Vector3 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    // Negates the tolerant comparison, so vectors closer than 1e-5 are not different; a NaN
    // component makes a vector unequal even to itself.
    bool operator!=(Vector3 o) const { return !(*this == o); }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters: right x up gives (0, 0, 1), which is forward, and swapping the operands flips
    // the sign. Parallel inputs give zero.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // Does not limit t, so values outside 0..1 continue along the line beyond a or b.
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // Multiplies component by component, unlike `Dot`, which sums the products into one number.
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Takes the smaller value per component; together with `Max` it yields the corners of the box
    // around two points.
    static Vector3 Min(Vector3 a, Vector3 b) {
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
    }
    static Vector3 Max(Vector3 a, Vector3 b) {
        return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    // Removes the part along the normal: (3, 4, 0) with normal up leaves (3, 0, 0). A zero normal
    // leaves v unchanged, because `Project` then returns zero.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    // Unsigned angle in degrees.
    static float Angle(Vector3 from, Vector3 to);
    // Angle in degrees, signed by the axis.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
};

// Forwards to the member operator so that both operand orders give the same result.
inline constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

}  // namespace engine
