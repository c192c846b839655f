/*
 * Staggers the steps of a list by starting one, waiting the gap and starting the next. Steps run
 * their own routines, so they overlap when the gap is shorter than their length.
 */
#include "gameplay/anim/anim_list.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "foundation/util/coroutine_util.h"

namespace Script::Anim {

namespace {

// Checked right before a step is used, since it may be destroyed or deactivated during a gap.
bool Usable(const engine::Ref<AnimBase>& step) {
    return step && step->gameObject() && step->gameObject()->activeSelf();
}

engine::Routine WaitGap(AnimListGap gap) {
    if (gap.oneFrame)
        co_yield nullptr;
    else
        co_yield Orbisk::Util::CoroutineUtil::WaitForSeconds(gap.seconds);
}

}  // namespace

engine::Routine AnimList::CoroutineShow(Steps steps, AnimListGap gap, EndAction onEnd) {
    const int count = static_cast<int>(steps.size());
    for (int i = 0; i < count; ++i) {
        // Read each step when its turn comes: an earlier gap may have outlived it.
        if (!Usable(steps[i])) continue;
        steps[i]->Play(false);
        if (i != count - 1) co_yield WaitGap(gap);
    }
    if (onEnd) onEnd();
}

engine::Routine AnimList::CoroutineHide(Steps steps, AnimListGap gap, EndAction onEnd) {
    // Starting from the present time means a list without usable steps ends without waiting.
    double finishAt = engine::Time::time();
    for (int i = static_cast<int>(steps.size()) - 1; i >= 0; --i) {
        if (!Usable(steps[i])) continue;
        steps[i]->Rewind(false);
        // The last step started need not end last: with a 0.1 s gap, a 0.5 s rewind followed by a
        // 0.2 s one ends at 0.5, not 0.3.
        finishAt = std::max(finishAt, engine::Time::time() + steps[i]->TimeLength());
        if (i > 0) co_yield WaitGap(gap);
    }
    while (engine::Time::time() < finishAt) co_yield nullptr;
    if (onEnd) onEnd();
}

void AnimList::HideImmediate(const Steps& steps, const EndAction& onEnd) {
    for (const auto& step : steps)
        if (Usable(step)) step->Rewind(true);
    if (onEnd) onEnd();
}

}  // namespace Script::Anim
