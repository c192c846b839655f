#pragma once
// `BehaviourExtensions`: showing and hiding a UI group in one call, and routine and delayed-call
// shortcuts on a behaviour. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"
#include "engine/ui/ui_group.h"

namespace Orbisk::Util {

class BehaviourExtensions {
  public:
    /* UI GROUPS (the group must be present) */
    // Alpha 1, then input blocking and interactable as given.
    static void Show(engine::UIGroup* group, bool blocksRaycasts, bool interactable) {
        group->alpha = 1;
        group->blocksRaycasts = blocksRaycasts;
        group->interactable = interactable;
    }
    // Alpha 0, then the flags as given.
    static void Hide(engine::UIGroup* group, bool blocksRaycasts, bool interactable) {
        group->alpha = 0;
        group->blocksRaycasts = blocksRaycasts;
        group->interactable = interactable;
    }

    /* ROUTINE SHORTCUTS (each returns the started routine; empty when `src` is missing or refuses) */
    // Waits one frame, then calls `callback` when present.
    static engine::RoutineHandle Invoke(engine::Behaviour* src, std::function<void()> callback);
    // Runs `routine` to its end, then calls back.
    static engine::RoutineHandle Invoke(engine::Behaviour* src, engine::Routine routine,
                                        std::function<void()> callback);
    // Waits for the engine wait, then calls back.
    static engine::RoutineHandle Invoke(engine::Behaviour* src, std::unique_ptr<engine::WaitStep> wait,
                                        std::function<void()> callback);
    // Stops the routine when present.
    static void ReleaseCoroutine(engine::Behaviour* src, const engine::RoutineHandle& routine);
    // Stops `routine` when present, then starts `next` when valid; `routine` holds the new one.
    static void SwapCoroutine(engine::Behaviour* src, engine::RoutineHandle& routine, engine::Routine next);
    static engine::RoutineHandle StopAllAndStartCoroutine(engine::Behaviour* src, engine::Routine routine);

    /* DELAYED CALLS BY NAME */
    static void CancelAndInvoke(engine::Behaviour* src, const std::string& methodName, float time);
    static void CancelAllAndInvoke(engine::Behaviour* src, const std::string& methodName, float time);
};

}  // namespace Orbisk::Util
