/*
 * Keeps the list of enabled colliders and answers ray casts against single shapes. Raycast moves
 * the world ray into the collider's local space, lets the shape's IntersectLocal find the entry,
 * then maps the point and normal back to world space. Shapes therefore ignore the transform, and a
 * scaled sphere is hit as an ellipsoid.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/physics/physics.h"

namespace engine {

namespace {
// A function-local static is built on first use, so it does not depend on the order in which other
// globals are set up.
std::vector<Collider*>& Registry() {
    static std::vector<Collider*> r;
    return r;
}
float Axis(Vector3 v, int i) {
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}
}  // namespace

// Removes the pointer here too, so the list holds no dangling entry if OnDisable did not run
// first; erasing an absent entry does nothing.
Collider::~Collider() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void Collider::OnEnable() {
    auto& r = Registry();
    // The search keeps a collider from being listed, and so hit, twice. A collider enabled again
    // goes to the end of the list.
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Collider::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<Collider*>& Collider::All() {
    return Registry();
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    Transform* tr = transform();
    if (!tr) return false;
    Vector3 dir = ray.direction.normalized();
    if (dir == Vector3::zero()) return false;
    Matrix4x4 toLocal = tr->worldToLocalMatrix();
    Vector3 lo = toLocal.MultiplyPoint3x4(ray.origin);
    // The mapped direction is deliberately not normalised. At scale 2 a world unit direction
    // becomes 0.5 long, so a face 3 local units ahead gives t = 6, the world distance.
    Vector3 ld = toLocal.MultiplyVector(dir);
    float t = 0;
    Vector3 ln;
    if (!IntersectLocal(lo, ld, t, ln) || t < 0) return false;
    // The local parameter is the world one, as the local direction is the mapped world unit direction.
    Vector3 worldPoint = tr->TransformPoint(lo + ld * t);
    float distance = Vector3::Distance(ray.origin, worldPoint);
    if (distance > maxDistance) return false;
    // Normals map by the transpose of the world-to-local matrix.
    const Matrix4x4& m = toLocal;
    Vector3 nt{m.m[0][0] * ln.x + m.m[1][0] * ln.y + m.m[2][0] * ln.z,
               m.m[0][1] * ln.x + m.m[1][1] * ln.y + m.m[2][1] * ln.z,
               m.m[0][2] * ln.x + m.m[1][2] * ln.y + m.m[2][2] * ln.z};
    Vector3 n = nt.normalized();
    if (Vector3::Dot(n, dir) > 0) n = -n;
    // The hit is written only on success, so a miss leaves the caller's value as it was.
    hit.point = worldPoint;
    hit.normal = n;
    hit.distance = distance;
    hit.collider = const_cast<Collider*>(this);
    return true;
}

bool BoxCollider::IntersectLocal(Vector3 o, Vector3 d, float& t, Vector3& normal) const {
    Vector3 half = Vector3(std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)) * 0.5f;
    Vector3 mn = center - half, mx = center + half;
    // The ray is cut by the three pairs of faces; tmin is the latest entry and tmax the earliest
    // exit. From (0, 0, -5) along +z, a unit box at the origin gives 4.5 and 5.5, with normal (0,
    // 0, -1).
    float tmin = -Mathf::Infinity, tmax = Mathf::Infinity;
    int axisIn = -1;
    float signIn = 0;
    for (int i = 0; i < 3; ++i) {
        float oi = Axis(o, i), di = Axis(d, i), lo = Axis(mn, i), hi = Axis(mx, i);
        // A ray parallel to these faces never crosses them, so it either misses outright or the
        // axis sets no limit; this also avoids dividing by zero.
        if (std::fabs(di) < 1e-12f) {
            if (oi < lo || oi > hi) return false;
            continue;
        }
        float t1 = (lo - oi) / di, t2 = (hi - oi) / di;
        float s = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        if (t1 > tmin) {
            tmin = t1;
            axisIn = i;
            signIn = s;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (tmax < 0) return false;
    if (tmin < 0) {
        // The origin is inside the box: the hit is where the ray starts.
        t = 0;
        normal = -d;
        return true;
    }
    t = tmin;
    normal = {axisIn == 0 ? signIn : 0.0f, axisIn == 1 ? signIn : 0.0f, axisIn == 2 ? signIn : 0.0f};
    return true;
}

bool SphereCollider::IntersectLocal(Vector3 o, Vector3 d, float& t, Vector3& normal) const {
    Vector3 oc = o - center;
    float a = Vector3::Dot(d, d);
    // Roots of a*t*t + b*t + c = 0, with a kept because d need not be unit length. Radius 0.5,
    // origin 2 units away and d of length 1 give a 1, b -4, c 3.75, so t0 is 1.5 and t1 is 2.5.
    float b = 2 * Vector3::Dot(oc, d);
    float c = Vector3::Dot(oc, oc) - radius * radius;
    float disc = b * b - 4 * a * c;
    if (disc < 0 || a <= 0) return false;
    float sq = std::sqrt(disc);
    float t0 = (-b - sq) / (2 * a), t1 = (-b + sq) / (2 * a);
    if (t1 < 0) return false;
    // A negative t0 with t1 not negative means the ray starts inside, so the hit is at the start.
    t = t0 >= 0 ? t0 : 0;
    normal = t0 >= 0 ? (o + d * t - center) : -d;
    return true;
}

bool PlaneCollider::IntersectLocal(Vector3 o, Vector3 d, float& t, Vector3& normal) const {
    if (std::fabs(d.z) < 1e-12f) return false;
    t = (center.z - o.z) / d.z;
    if (t < 0) return false;
    Vector3 p = o + d * t;
    if (!infinite && (std::fabs(p.x - center.x) > std::fabs(size.x) * 0.5f ||
                      std::fabs(p.y - center.y) > std::fabs(size.y) * 0.5f))
        return false;
    normal = {0, 0, d.z > 0 ? -1.0f : 1.0f};
    return true;
}

}  // namespace engine
