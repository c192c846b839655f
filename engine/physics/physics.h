#pragma once
// `Physics`: ray casts against the colliders of the scene, filtered by a layer mask.
#include <cstdint>
#include <vector>

#include "engine/math/mathf.h"
#include "engine/math/vector3.h"
#include "engine/render/ray.h"

namespace engine {

class Collider;
class Object;
class Transform;

struct RaycastHit {
    Vector3 point;       // world units
    Vector3 normal;      // world, unit length, facing the ray
    float distance = 0;  // from the ray origin, world units
    Collider* collider = nullptr;
    Object* gameObject() const;
    Transform* transform() const;
};

enum class QueryTriggerInteraction { Ignore, Collide };

class Physics {
  public:
    // Every layer but "Ignore Raycast" (layer 2).
    static constexpr uint32_t DefaultRaycastLayers = ~(1u << 2);
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;

    // Nearest hit within maxDistance on the layers of `layerMask`; triggers ignored by default.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, uint32_t layerMask = DefaultRaycastLayers);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = Mathf::Infinity, uint32_t layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
};

}  // namespace engine
