/*
 * Builds, combines, applies and inverts 4x4 matrices that multiply column vectors from the left.
 * The builders start from a default matrix, which is the identity, and write just the entries that
 * differ. Points pick up the translation in column 3, while `MultiplyVector` leaves it out.
 * `MultiplyPoint` goes through the full four-component product; the 3x4 form skips the bottom row
 * and so suits matrices whose last row is 0, 0, 0, 1.
 */
#include "engine/math/matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
    Matrix4x4 out;
    // The columns are the images of the scaled axes, so scale acts before rotation; a zero scale
    // makes its column zero and the matrix singular.
    Vector3 cx = r * Vector3{s.x, 0, 0}, cy = r * Vector3{0, s.y, 0}, cz = r * Vector3{0, 0, s.z};
    out.m[0][0] = cx.x;
    out.m[1][0] = cx.y;
    out.m[2][0] = cx.z;
    out.m[0][1] = cy.x;
    out.m[1][1] = cy.y;
    out.m[2][1] = cy.z;
    out.m[0][2] = cz.x;
    out.m[1][2] = cz.y;
    out.m[2][2] = cz.z;
    out.m[0][3] = t.x;
    out.m[1][3] = t.y;
    out.m[2][3] = t.z;
    return out;
}

Matrix4x4 Matrix4x4::Ortho(float l, float r, float b, float t, float n, float f) {
    Matrix4x4 o;
    // Maps the box to -1..1: x = l gives -1 and x = r gives 1. The negative z scale sends z = -n
    // to -1 and z = -f to 1, so the view looks down -z. Opposite planes must differ or these
    // divisions are by zero.
    o.m[0][0] = 2 / (r - l);
    o.m[1][1] = 2 / (t - b);
    o.m[2][2] = -2 / (f - n);
    o.m[0][3] = -(r + l) / (r - l);
    o.m[1][3] = -(t + b) / (t - b);
    o.m[2][3] = -(f + n) / (f - n);
    return o;
}

// The right operand acts first: (A * B) * v equals A * (B * v), so a parent transform goes on the
// left.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 out;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[i][k] * o.m[k][j];
            out.m[i][j] = s;
        }
    return out;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3] * v.w,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3] * v.w,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3] * v.w,
            m[3][0] * v.x + m[3][1] * v.y + m[3][2] * v.z + m[3][3] * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4{p, 1};
    // Skips the divide at w = 1, where it changes nothing, and at w = 0, where it would divide by
    // zero.
    if (r.w != 0 && r.w != 1) return {r.x / r.w, r.y / r.w, r.z / r.w};
    return {r.x, r.y, r.z};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::inverse() const {
    // Gauss-Jordan elimination with partial pivoting.
    double a[4][8];
    // Puts the matrix on the left and the identity on the right; the row steps that turn the left
    // half into the identity turn the right half into the inverse.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            a[i][j] = m[i][j];
            a[i][j + 4] = i == j ? 1 : 0;
        }
    for (int c = 0; c < 4; ++c) {
        // Takes the largest remaining entry in the column as pivot, which avoids dividing by a
        // zero on the diagonal and limits rounding error.
        int p = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
        // The threshold is absolute, so a matrix with a uniform scale of 1e-13 also counts as
        // singular.
        if (std::fabs(a[p][c]) < 1e-12) return identity();
        if (p != c)
            for (int j = 0; j < 8; ++j) std::swap(a[p][j], a[c][j]);
        double inv = 1.0 / a[c][c];
        for (int j = 0; j < 8; ++j) a[c][j] *= inv;
        for (int r = 0; r < 4; ++r)
            if (r != c) {
                // The factor is copied first because the loop below overwrites a[r][c] with zero
                // on its way along the row.
                double f = a[r][c];
                for (int j = 0; j < 8; ++j) a[r][j] -= f * a[c][j];
            }
    }
    Matrix4x4 out;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) out.m[i][j] = static_cast<float>(a[i][j + 4]);
    return out;
}

}  // namespace engine
