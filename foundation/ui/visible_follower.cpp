/*
 * Switches a list of objects on through a one-frame routine and off directly.
 */
#include "foundation/ui/visible_follower.h"

#include "engine/core/object.h"

namespace Orbisk::Util {

void VisibleFollower::OnEnable() {
    StartRoutine(ShowNextFrame());
}

void VisibleFollower::OnDisable() {
    // Must come first, or a waiting ShowNextFrame could show the followers again after they were
    // hidden.
    StopAllRoutines();
    SetVisibleFollowers(false);
}

engine::Routine VisibleFollower::ShowNextFrame() {
    co_yield nullptr;
    SetVisibleFollowers(true);
}

void VisibleFollower::SetVisibleFollowers(bool visible) {
    size_t n = _followers.size();
    for (size_t i = 0; i < n && i < _followers.size(); ++i)
        if (engine::Object* o = _followers[i].get()) o->SetActive(visible);
}

}  // namespace Orbisk::Util
