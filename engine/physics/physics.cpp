/*
 * Runs a ray against the registered colliders and returns the hits sorted by distance. The filters
 * on object state, layer and trigger come before the geometry test. Both Raycast forms end in
 * RaycastAll, so a single-hit query still tests and sorts all candidates.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/physics/collider.h"

namespace engine {

Object* RaycastHit::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}
Transform* RaycastHit::transform() const {
    return collider ? collider->transform() : nullptr;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    for (Collider* c : Collider::All()) {
        Object* o = c->gameObject();
        if (!o || o->IsPendingDestroy() || !c->isActiveAndEnabled()) continue;
        // The range check must come before the shift, as shifting a 32-bit value by 32 or more is
        // undefined. Layer 2 tests bit 4, which the default mask leaves clear.
        if (o->layer < 0 || o->layer > 31 || !(layerMask & (1u << o->layer))) continue;
        if (c->isTrigger && triggers == QueryTriggerInteraction::Ignore) continue;
        RaycastHit h;
        if (c->Raycast(ray, h, maxDistance)) hits.push_back(h);
    }
    // A stable sort keeps hits at equal distance in registry order, so ties resolve the same way
    // each time.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    auto hits = RaycastAll(ray, maxDistance, layerMask, triggers);
    if (hits.empty()) return false;
    // On a miss the caller's hit is left untouched.
    hit = hits.front();
    return true;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask) {
    return Raycast(Ray{origin, direction.normalized()}, hit, maxDistance, layerMask);
}

}  // namespace engine
