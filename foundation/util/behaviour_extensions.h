#pragma once
// `BehaviourExtensions`: routine and delayed-call shortcuts on a behaviour. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"

namespace Orbisk::Util {

class BehaviourExtensions {
public:
    /* ROUTINE SHORTCUTS (each returns the started routine; empty when `src` is missing or refuses) */
    // Waits one frame, then calls `callback` when present.
    static engine::RoutineHandle Invoke(engine::Behaviour* src, std::function<void()> callback);
    // Runs `routine` to its end, then calls back.
    static engine::RoutineHandle Invoke(engine::Behaviour* src, engine::Routine routine, std::function<void()> callback);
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
