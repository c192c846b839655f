#pragma once
// `Collider`: a shape that ray casts can hit, on its object's layer. `BoxCollider`,
// `SphereCollider` and `PlaneCollider` are the shapes; sizes are in the object's local units
// (the transform's position, rotation and scale apply).
#include "engine/core/behaviour.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/ray.h"

namespace engine {

struct RaycastHit;

class Collider : public Behaviour {
  public:
    Collider() = default;
    Collider(const Collider& o) : Behaviour(o), isTrigger(o.isTrigger) {}
    ~Collider() override;

    bool isTrigger = false;  // triggers are hit only when the query asks for them

    // Nearest hit of the world-space ray within maxDistance; fills `hit` and returns true.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    // Every enabled collider on an active object (creation order).
    static const std::vector<Collider*>& All();

  protected:
    // Entry distance `t` along a local-space ray (direction not normalised) and the local normal.
    virtual bool IntersectLocal(Vector3 origin, Vector3 direction, float& t, Vector3& normal) const = 0;

    void OnEnable() override;
    void OnDisable() override;
};

class BoxCollider : public Collider {
  public:
    ENGINE_CLONEABLE(BoxCollider)
    Vector3 center;
    Vector3 size{1, 1, 1};

  protected:
    bool IntersectLocal(Vector3 origin, Vector3 direction, float& t, Vector3& normal) const override;
};

class SphereCollider : public Collider {
  public:
    ENGINE_CLONEABLE(SphereCollider)
    Vector3 center;
    float radius = 0.5f;

  protected:
    bool IntersectLocal(Vector3 origin, Vector3 direction, float& t, Vector3& normal) const override;
};

// A flat rectangle in the local x-y plane (facing the camera), hit from both sides.
// `infinite` makes it the whole plane.
class PlaneCollider : public Collider {
  public:
    ENGINE_CLONEABLE(PlaneCollider)
    Vector3 center;
    Vector2 size{10, 10};
    bool infinite = false;

  protected:
    bool IntersectLocal(Vector3 origin, Vector3 direction, float& t, Vector3& normal) const override;
};

}  // namespace engine
