/*
 * Checks the wait steps that routines yield on and the gate that lets a waiting routine through on
 * a signal. Each test wraps a step in a small routine that sets a flag when the wait ends, starts
 * it on a host behaviour and advances the world by fixed frames. A step is polled once inside
 * StartRoutine and then once per frame, so a wait may end before any frame has passed. Predicate
 * calls are counted too, because they show whether the time or the predicate is looked at first.
 */
#include "foundation/util/coroutine_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "foundation/util/coroutine_waiter.h"
#include "support/headless_world.h"

namespace {

using Orbisk::Util::CoroutineUtil;
using Orbisk::Util::CoroutineWaiter;
using Orbisk::Util::Predicate;

class Host : public engine::Behaviour {};

// The step is taken by value, so it lives in the routine's own frame until it is yielded. The flag
// is a plain pointer: it has to outlive the routine, or the routine must be stopped first.
engine::Routine WaitThen(std::unique_ptr<engine::WaitStep> step, bool* done) {
    co_yield std::move(step);
    *done = true;
}

class CoroutineUtilTest : public testing_support::HeadlessWorld {
  protected:
    Host* host() {
        // Made on first use, so the object is created inside the current test's world and all
        // routines of one test share it.
        if (!host_) host_ = engine::Object::Create("host")->AddComponent<Host>();
        return host_;
    }
    // Starts a routine on the step and steps `frames` frames of 0.1 s; returns the frame at
    // which it ended (0: on its first poll, at the yield) or -1.
    int FramesUntilDone(std::unique_ptr<engine::WaitStep> step, int frames) {
        bool done = false;
        host()->StartRoutine(WaitThen(std::move(step), &done));
        // The first poll has already happened inside StartRoutine, so a condition that is met at
        // once ends the wait with frame 0.
        if (done) return 0;
        for (int f = 1; f <= frames; ++f) {
            Step(1, 0.1);
            if (done) return f;
        }
        return -1;
    }
    Host* host_ = nullptr;
};

TEST_F(CoroutineUtilTest, FifteenFormsEndAndCallPredicateAsTabled) {
    using Make = std::function<CoroutineUtil::Step(Predicate)>;
    // It lies midway between frame four (0.4 s) and frame five (0.5 s), so small rounding errors
    // in the summed time cannot move the end to another frame.
    const double sec = 0.45;  // time is up on the fifth 0.1 s frame
    // The call counts follow from the polling order. "OrUntil false" asks at the start and on
    // frames 1 to 4, five times, and on frame 5 the elapsed time ends the wait without asking.
    // "AndUntil false" asks only once the time is up, on frames 5 to 8, so four times. "Until
    // false" has no time limit and asks at the start and on all eight frames, nine times.
    struct Case {
        const char* name;
        Make make;
        bool value;  // what the predicate answers
        int doneFrame;
        int calls;
    } cases[] = {
        {"Seconds", [&](Predicate) { return CoroutineUtil::WaitForSeconds(sec); }, true, 5, 0},
        {"Unscaled", [&](Predicate) { return CoroutineUtil::WaitForSecondsUnscaled(sec); }, true, 5, 0},
        {"Realtime", [&](Predicate) { return CoroutineUtil::WaitForSecondsRealtime(sec); }, true, 5, 0},
        {"OrUntil true", [&](Predicate p) { return CoroutineUtil::WaitForSecondsOrUntil(sec, p); }, true, 0,
         1},
        {"OrUntil false", [&](Predicate p) { return CoroutineUtil::WaitForSecondsOrUntil(sec, p); }, false, 5,
         5},
        {"AndUntil true", [&](Predicate p) { return CoroutineUtil::WaitForSecondsAndUntil(sec, p); }, true, 5,
         1},
        {"AndUntil false", [&](Predicate p) { return CoroutineUtil::WaitForSecondsAndUntil(sec, p); }, false,
         -1, 4},
        {"OrWhile true", [&](Predicate p) { return CoroutineUtil::WaitForSecondsOrWhile(sec, p); }, true, 5,
         5},
        {"OrWhile false", [&](Predicate p) { return CoroutineUtil::WaitForSecondsOrWhile(sec, p); }, false, 0,
         1},
        {"AndWhile false", [&](Predicate p) { return CoroutineUtil::WaitForSecondsAndWhile(sec, p); }, false,
         5, 1},
        {"AndWhile true", [&](Predicate p) { return CoroutineUtil::WaitForSecondsAndWhile(sec, p); }, true,
         -1, 4},
        {"UnscaledOrUntil", [&](Predicate p) { return CoroutineUtil::WaitForSecondsUnscaledOrUntil(sec, p); },
         false, 5, 5},
        {"UnscaledAndUntil",
         [&](Predicate p) { return CoroutineUtil::WaitForSecondsUnscaledAndUntil(sec, p); }, true, 5, 1},
        {"UnscaledOrWhile", [&](Predicate p) { return CoroutineUtil::WaitForSecondsUnscaledOrWhile(sec, p); },
         false, 0, 1},
        {"UnscaledAndWhile",
         [&](Predicate p) { return CoroutineUtil::WaitForSecondsUnscaledAndWhile(sec, p); }, false, 5, 1},
        {"RealtimeOrUntil", [&](Predicate p) { return CoroutineUtil::WaitForSecondsRealtimeOrUntil(sec, p); },
         true, 0, 1},
        {"RealtimeAndUntil",
         [&](Predicate p) { return CoroutineUtil::WaitForSecondsRealtimeAndUntil(sec, p); }, false, -1, 4},
        {"RealtimeOrWhile", [&](Predicate p) { return CoroutineUtil::WaitForSecondsRealtimeOrWhile(sec, p); },
         true, 5, 5},
        {"RealtimeAndWhile",
         [&](Predicate p) { return CoroutineUtil::WaitForSecondsRealtimeAndWhile(sec, p); }, true, -1, 4},
        {"Until true", [&](Predicate p) { return CoroutineUtil::WaitUntil(p); }, true, 0, 1},
        {"Until false", [&](Predicate p) { return CoroutineUtil::WaitUntil(p); }, false, -1, 9},
        {"While false", [&](Predicate p) { return CoroutineUtil::WaitWhile(p); }, false, 0, 1},
        {"While true", [&](Predicate p) { return CoroutineUtil::WaitWhile(p); }, true, -1, 9},
    };
    for (const auto& c : cases) {
        int calls = 0;
        bool value = c.value;
        // The counter is captured by reference, so copies of the predicate held by the step still
        // add to the same number.
        Predicate p = [&calls, value] {
            ++calls;
            return value;
        };
        EXPECT_EQ(FramesUntilDone(c.make(p), 8), c.doneFrame) << c.name;
        EXPECT_EQ(calls, c.calls) << c.name;
        // Waits that returned -1 are still running, with references to this pass's counter and to
        // a flag that no longer exists. They must be stopped before the next case steps a frame.
        host()->StopAllRoutines();
    }
}

TEST_F(CoroutineUtilTest, ZeroNegativeOrNaNSecondsEndAtOnce) {
    // NaN compares false with everything, so a plain "elapsed >= seconds" test would never come
    // true; it has to count as no wait at all.
    for (double sec : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(FramesUntilDone(CoroutineUtil::WaitForSeconds(sec), 1), 0) << sec;
        EXPECT_EQ(FramesUntilDone(CoroutineUtil::WaitForSecondsRealtime(sec), 1), 0) << sec;
        EXPECT_EQ(FramesUntilDone(CoroutineUtil::WaitForSecondsAndUntil(sec, [] { return true; }), 1), 0)
            << sec;
    }
    EXPECT_EQ(FramesUntilDone(CoroutineUtil::WaitUntil(nullptr), 1), 0);
    EXPECT_EQ(FramesUntilDone(CoroutineUtil::WaitWhile(nullptr), 1), 0);
    // A null predicate does not cut this form short: it runs its full 0.3 s, three frames.
    EXPECT_EQ(FramesUntilDone(CoroutineUtil::WaitForSecondsOrWhile(0.3, nullptr), 5), 3);
}

TEST_F(CoroutineUtilTest, TimeScaleZeroHoldsOnlyTheGameClock) {
    engine::Time::SetTimeScale(0);
    EXPECT_EQ(FramesUntilDone(CoroutineUtil::WaitForSeconds(1), 15), -1);
    // One second is ten frames of 0.1 s. The unscaled and real-time waits keep counting while the
    // game clock stands still.
    EXPECT_EQ(FramesUntilDone(CoroutineUtil::WaitForSecondsUnscaled(1), 15), 10);
    EXPECT_EQ(FramesUntilDone(CoroutineUtil::WaitForSecondsRealtime(1), 15), 10);
    engine::Time::SetTimeScale(1);
}

TEST_F(CoroutineUtilTest, PredicateExceptionEndsOnlyThatRoutine) {
    bool done = false;
    host()->StartRoutine(
        WaitThen(CoroutineUtil::WaitForSecondsAndUntil(0, []() -> bool { throw 1; }), &done));
    bool other = false;
    host()->StartRoutine(WaitThen(CoroutineUtil::WaitForSeconds(0.05), &other));
    Step(2, 0.1);
    EXPECT_FALSE(done);
    EXPECT_TRUE(other);
    EXPECT_EQ(log->Messages(engine::LogLevel::Exception).size(), 1u);
}

TEST_F(CoroutineUtilTest, GateLetsOneWaitThroughPerSignal) {
    CoroutineWaiter gate;
    gate.Signal();
    gate.Signal();  // two signals before a wait count as one
    bool first = false, second = false;
    host()->StartRoutine(WaitThen(gate.Wait(), &first));
    EXPECT_TRUE(first);
    // True although no routine waits at this point: it tells that no signal is pending, not that
    // somebody is waiting. The first wait used up the signal.
    EXPECT_TRUE(gate.IsWaiting());
    host()->StartRoutine(WaitThen(gate.Wait(), &second));
    Step(3);
    EXPECT_FALSE(second);
    gate.Signal();
    Step(1);
    EXPECT_TRUE(second);
    EXPECT_TRUE(gate.IsWaiting());
}

TEST_F(CoroutineUtilTest, GateReleasesOnlyTheFirstOfTwoWaiters) {
    CoroutineWaiter gate;
    bool a = false, b = false;
    host()->StartRoutine(WaitThen(gate.Wait(), &a));
    host()->StartRoutine(WaitThen(gate.Wait(), &b));
    Step(1);
    gate.Signal();
    Step(1);
    // Whichever waiter is polled first takes the signal, and the test leaves open which one that
    // is. The other stays blocked during the next two frames, until a second signal comes.
    EXPECT_NE(a, b);
    Step(2);
    EXPECT_NE(a, b);
    gate.Signal();
    Step(1);
    EXPECT_TRUE(a && b);
}

TEST_F(CoroutineUtilTest, SignalAfterWaitingRoutineIsGoneIsKeptForNextWait) {
    CoroutineWaiter gate;
    bool done = false;
    auto handle = host()->StartRoutine(WaitThen(gate.Wait(), &done));
    host()->StopRoutine(handle);
    // Copies share one state, so a signal sent through the copy shows up in the original gate.
    auto keep = gate;  // a callback's copy outlives the routine
    keep.Signal();
    EXPECT_FALSE(gate.IsWaiting());
    host()->StartRoutine(WaitThen(gate.Wait(), &done));
    // The stopped routine never set the flag, so it is the second wait that finds the kept signal
    // and passes on its first poll.
    EXPECT_TRUE(done);
}

}  // namespace
