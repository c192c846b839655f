/*
 * Implements the 3D stepping, projection, length limiting and angle functions.
 */
#include "engine/math/vector3.h"

namespace engine {

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float dist = d.magnitude();
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    float sqr = Dot(onNormal, onNormal);
    // A zero normal has no direction to project on, and this avoids dividing by it. Other normals
    // need not be unit length, as the division by sqr cancels it.
    if (sqr < Mathf::Epsilon) return zero();
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    float sqr = v.sqrMagnitude();
    // Comparing squares saves the root for short vectors. (3, 4, 0) limited to 2 becomes (1.2,
    // 1.6, 0).
    if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
    return v;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    float dot = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float a = Angle(from, to);
    Vector3 c = Cross(from, to);
    // An axis perpendicular to the cross product gives a positive sign.
    float sign = Mathf::Sign(Dot(axis, c));
    return a * sign;
}

}  // namespace engine
