/*
 * Builds timed and predicate waits for routines. The public factories pick a clock and two flags,
 * and the three clock classes supply only the current time, so one KeepWaiting holds the logic for
 * every combination. Each step is a fresh heap object owned by the caller and carries its own
 * deadline, so it serves a single wait.
 */
#include "foundation/util/coroutine_util.h"

#include "engine/core/time.h"

namespace Orbisk::Util {

bool SecondsPredicateWait::KeepWaiting() {
    double now = Clock();
    // The deadline is fixed here and not in the constructor, so time between creating the step and
    // its first poll does not count. With sec 2 and a first poll at 10, the wait runs until the
    // clock reaches 12.
    if (!armed_) {
        armed_ = true;
        end_ = now + sec_;
    }
    const bool timeLeft = now < end_;  // false for a NaN end
    // Must come before the calls below, because calling an empty std::function throws.
    if (!predicate_) return timeLeft;
    // The time test decides alone where it can; the predicate is called at most once.
    if (isOr_) {
        if (!timeLeft) return false;
        // True means keep waiting. Until (isUntil_ true) waits while the predicate gives false,
        // since false != true; While (isUntil_ false) waits while it gives true, since true !=
        // false.
        return predicate_() != isUntil_;
    }
    if (timeLeft) return true;
    // Time is already up here, so the predicate alone decides, and it is asked again on each later
    // poll until it agrees.
    return predicate_() != isUntil_;
}

double WaitForSeconds_PredicateJob::Clock() const {
    return engine::Time::time();
}
double WaitForUnscaled_PredicateJob::Clock() const {
    return engine::Time::unscaledTime();
}
double WaitForRealtime_PredicateJob::Clock() const {
    return engine::Time::realtimeSinceStartup();
}

using Step = CoroutineUtil::Step;

Step CoroutineUtil::WaitForSeconds_PredicateJob(double sec, Predicate predicate, bool isOr, bool isUntil) {
    return std::make_unique<Util::WaitForSeconds_PredicateJob>(sec, std::move(predicate), isOr, isUntil);
}
Step CoroutineUtil::WaitForUnscaled_PredicateJob(double sec, Predicate predicate, bool isOr, bool isUntil) {
    return std::make_unique<Util::WaitForUnscaled_PredicateJob>(sec, std::move(predicate), isOr, isUntil);
}
Step CoroutineUtil::WaitForRealtime_PredicateJob(double sec, Predicate predicate, bool isOr, bool isUntil) {
    return std::make_unique<Util::WaitForRealtime_PredicateJob>(sec, std::move(predicate), isOr, isUntil);
}

// With a null predicate KeepWaiting returns on the time test, so the two flags passed here have no
// effect.
Step CoroutineUtil::WaitForSeconds(double sec) {
    return WaitForSeconds_PredicateJob(sec, nullptr, true, true);
}
Step CoroutineUtil::WaitForSecondsUnscaled(double sec) {
    return WaitForUnscaled_PredicateJob(sec, nullptr, true, true);
}
Step CoroutineUtil::WaitForSecondsRealtime(double sec) {
    return WaitForRealtime_PredicateJob(sec, nullptr, true, true);
}

// The flags map onto the name: isOr is true for Or and false for And, isUntil is true for Until
// and false for While.
Step CoroutineUtil::WaitForSecondsOrUntil(double sec, Predicate p) {
    return WaitForSeconds_PredicateJob(sec, std::move(p), true, true);
}
Step CoroutineUtil::WaitForSecondsAndUntil(double sec, Predicate p) {
    return WaitForSeconds_PredicateJob(sec, std::move(p), false, true);
}
Step CoroutineUtil::WaitForSecondsOrWhile(double sec, Predicate p) {
    return WaitForSeconds_PredicateJob(sec, std::move(p), true, false);
}
Step CoroutineUtil::WaitForSecondsAndWhile(double sec, Predicate p) {
    return WaitForSeconds_PredicateJob(sec, std::move(p), false, false);
}
Step CoroutineUtil::WaitForSecondsUnscaledOrUntil(double sec, Predicate p) {
    return WaitForUnscaled_PredicateJob(sec, std::move(p), true, true);
}
Step CoroutineUtil::WaitForSecondsUnscaledAndUntil(double sec, Predicate p) {
    return WaitForUnscaled_PredicateJob(sec, std::move(p), false, true);
}
Step CoroutineUtil::WaitForSecondsUnscaledOrWhile(double sec, Predicate p) {
    return WaitForUnscaled_PredicateJob(sec, std::move(p), true, false);
}
Step CoroutineUtil::WaitForSecondsUnscaledAndWhile(double sec, Predicate p) {
    return WaitForUnscaled_PredicateJob(sec, std::move(p), false, false);
}
Step CoroutineUtil::WaitForSecondsRealtimeOrUntil(double sec, Predicate p) {
    return WaitForRealtime_PredicateJob(sec, std::move(p), true, true);
}
Step CoroutineUtil::WaitForSecondsRealtimeAndUntil(double sec, Predicate p) {
    return WaitForRealtime_PredicateJob(sec, std::move(p), false, true);
}
Step CoroutineUtil::WaitForSecondsRealtimeOrWhile(double sec, Predicate p) {
    return WaitForRealtime_PredicateJob(sec, std::move(p), true, false);
}
Step CoroutineUtil::WaitForSecondsRealtimeAndWhile(double sec, Predicate p) {
    return WaitForRealtime_PredicateJob(sec, std::move(p), false, false);
}

Step CoroutineUtil::WaitUntil(Predicate predicate) {
    return std::make_unique<engine::WaitUntil>(std::move(predicate));
}
Step CoroutineUtil::WaitWhile(Predicate predicate) {
    return std::make_unique<engine::WaitWhile>(std::move(predicate));
}

}  // namespace Orbisk::Util
