/*
 * Folds group settings from an element up through its parents; with no enabled group on the way
 * the results are 1, true and true.
 */
#include "engine/ui/ui_group.h"

#include "engine/core/object.h"

namespace engine {

namespace {
// Calls fn on each group that counts for `t`, nearest first.
template <class F>
void ForGroups(const Transform* t, F&& fn) {
    for (; t; t = t->parent()) {
        bool stop = false;
        for (UIGroup* g : t->gameObject()->GetComponents<UIGroup>()) {
            // Tested first, so a disabled group cannot end the walk through ignoreParentGroups
            // either.
            if (!g->isActiveAndEnabled()) continue;
            fn(*g);
            // Only noted here, so that other groups on the same object still count.
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) return;
    }
}
}  // namespace

float UIGroup::AlphaAt(const Transform* t) {
    float a = 1;
    ForGroups(t, [&](const UIGroup& g) { a *= g.alpha; });
    return a;
}

bool UIGroup::InteractableAt(const Transform* t) {
    bool on = true;
    ForGroups(t, [&](const UIGroup& g) { on = on && g.interactable; });
    return on;
}

bool UIGroup::BlocksRaycastsAt(const Transform* t) {
    bool on = true;
    ForGroups(t, [&](const UIGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

}  // namespace engine
