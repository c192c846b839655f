#pragma once
// `AnimList`: the routines that bring an owner's ordered list of animation steps in (play in
// order) and out (rewind in reverse, then wait for the latest rewind to end). The owner hosts the
// routine, keeps its handle and stops it before starting the other one.
#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "gameplay/anim/anim_base.h"

namespace Script::Anim {

// The wait between two steps of a list: seconds of game time, or exactly one frame.
struct AnimListGap {
    double seconds = 0;
    bool oneFrame = false;

    static AnimListGap Seconds(double s) { return {s, false}; }
    static AnimListGap OneFrame() { return {0, true}; }
};

class AnimList {
  public:
    using Steps = std::vector<engine::Ref<AnimBase>>;
    using EndAction = std::function<void()>;

    // Plays each present step whose own object is marked active, in order, waiting the gap after
    // every played step except the one at the list's last index (even when the later ones are
    // skipped); then calls onEnd (clear the handle, then any end action of the owner).
    // To leave steps out, pass a shorter list.
    static engine::Routine CoroutineShow(Steps steps, AnimListGap gap, EndAction onEnd);
    // Rewinds each present, active step from the last index to the first, waiting the gap after
    // each rewound one but index 0; waits until the game clock reaches the end of the latest
    // rewind; then calls onEnd (the owner's end action, then clear the handle).
    static engine::Routine CoroutineHide(Steps steps, AnimListGap gap, EndAction onEnd);
    // Rewinds every present, active step at once, in list order, then calls onEnd.
    static void HideImmediate(const Steps& steps, const EndAction& onEnd);
};

}  // namespace Script::Anim
