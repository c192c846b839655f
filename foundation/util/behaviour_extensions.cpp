/*
 * Wraps callbacks in small coroutines that run on a given behaviour, and combines stopping or
 * cancelling with starting anew. A null behaviour makes each call do nothing, and those that
 * return a handle then return an empty one.
 */
#include "foundation/util/behaviour_extensions.h"

namespace Orbisk::Util {
namespace {

// The callback is taken by value because the coroutine outlives the call that created it; a
// reference could dangle by the time it resumes.
engine::Routine NextFrameThen(std::function<void()> callback) {
    co_yield nullptr;
    if (callback) callback();
}

engine::Routine RoutineThen(engine::Routine routine, std::function<void()> callback) {
    co_yield std::move(routine);
    if (callback) callback();
}

engine::Routine WaitThen(std::unique_ptr<engine::WaitStep> wait, std::function<void()> callback) {
    // Without a wait there is no yield, so the callback runs as soon as the routine does.
    if (wait) co_yield std::move(wait);
    if (callback) callback();
}

}  // namespace

engine::RoutineHandle BehaviourExtensions::Invoke(engine::Behaviour* src, std::function<void()> callback) {
    return src ? src->StartRoutine(NextFrameThen(std::move(callback))) : engine::RoutineHandle();
}

engine::RoutineHandle BehaviourExtensions::Invoke(engine::Behaviour* src, engine::Routine routine,
                                                  std::function<void()> callback) {
    return src ? src->StartRoutine(RoutineThen(std::move(routine), std::move(callback)))
               : engine::RoutineHandle();
}

engine::RoutineHandle BehaviourExtensions::Invoke(engine::Behaviour* src,
                                                  std::unique_ptr<engine::WaitStep> wait,
                                                  std::function<void()> callback) {
    return src ? src->StartRoutine(WaitThen(std::move(wait), std::move(callback))) : engine::RoutineHandle();
}

void BehaviourExtensions::ReleaseCoroutine(engine::Behaviour* src, const engine::RoutineHandle& routine) {
    if (src && routine) src->StopRoutine(routine);
}

void BehaviourExtensions::SwapCoroutine(engine::Behaviour* src, engine::RoutineHandle& routine,
                                        engine::Routine next) {
    // Leaves the caller's handle untouched, whereas an invalid `next` further down empties it
    // after stopping the old routine.
    if (!src) return;
    if (routine) src->StopRoutine(routine);
    routine = next.valid() ? src->StartRoutine(std::move(next)) : engine::RoutineHandle();
}

engine::RoutineHandle BehaviourExtensions::StopAllAndStartCoroutine(engine::Behaviour* src,
                                                                    engine::Routine routine) {
    if (!src) return {};
    // Stopping has to precede the start, or the new routine would be stopped along with the
    // others.
    src->StopAllRoutines();
    return src->StartRoutine(std::move(routine));
}

void BehaviourExtensions::CancelAndInvoke(engine::Behaviour* src, const std::string& methodName, float time) {
    if (!src) return;
    // Cancels by name, so delayed calls to other methods stay pending; CancelAllAndInvoke passes
    // no name and drops those too.
    src->CancelInvoke(methodName);
    src->Invoke(methodName, time);
}

void BehaviourExtensions::CancelAllAndInvoke(engine::Behaviour* src, const std::string& methodName,
                                             float time) {
    if (!src) return;
    src->CancelInvoke();
    src->Invoke(methodName, time);
}

}  // namespace Orbisk::Util
