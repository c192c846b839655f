#pragma once
// 4x4 matrix, column vectors (m[row][col]); used for transforms and camera projections.
#include "engine/math/quaternion.h"
#include "engine/math/vector4.h"

namespace engine {

struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 identity() { return {}; }
    // Translation * rotation * scale.
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
    Vector3 MultiplyPoint(Vector3 p) const;     // with the projective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const;  // affine part only
    Vector3 MultiplyVector(Vector3 v) const;    // rotation and scale only
    // General inverse; identity when the matrix is singular.
    Matrix4x4 inverse() const;
};

}  // namespace engine
