#pragma once
// `UIGroup`: fades, locks and hides from touches a whole subtree of UI. Nested groups combine:
// alphas multiply, interactable and blocksRaycasts are and-ed, up to (and including) the first
// group that ignores its parents. Disabled groups (or groups on inactive objects) count as absent.
#include "engine/core/behaviour.h"

namespace engine {

class Transform;

class UIGroup : public Behaviour {
  public:
    ENGINE_CLONEABLE(UIGroup)

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Combined values for an element at `t` (its own object's groups included).
    static float AlphaAt(const Transform* t);
    static bool InteractableAt(const Transform* t);
    static bool BlocksRaycastsAt(const Transform* t);
};

}  // namespace engine
