// Frame-routine semantics: when bodies run, when they resume, and how they stop.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "support/headless_world.h"

using namespace engine;

namespace {

// Checks when frame routines run, resume and stop, by starting small coroutines on a bare
// component and advancing the world by hand with Step. The coroutines write named events to a
// shared Trace, which stamps each with the frame number, so one comparison of the event list
// checks both order and timing. StartRoutine runs a body up to its first real wait, and later
// Steps resume it. Tests that need no Trace use local counters, flags or lists captured by
// reference.
class Host : public Behaviour {};

struct Trace {
    std::vector<std::string> events;
    void Add(const std::string& e) { events.push_back(e + "@" + std::to_string(Time::frameCount())); }
};

// Reports done on poll number doneAfter: with 1 the first poll tests 1 < 1 and nothing waits, with
// 4 the first three polls keep waiting. The count is a reference because the routine takes
// ownership of the step, while the test reads the count afterwards.
class CountingStep : public WaitStep {
  public:
    CountingStep(int& polls, int doneAfter) : polls_(polls), doneAfter_(doneAfter) {}
    bool KeepWaiting() override { return ++polls_ < doneAfter_; }

  private:
    int& polls_;
    int doneAfter_;
};

// With frames at 0 the loop never yields, so both events are added in the same call.
Routine Child(Trace& t, int frames) {
    t.Add("child-begin");
    for (int i = 0; i < frames; ++i) co_yield nullptr;
    t.Add("child-end");
}

Routine Parent(Trace& t, int childFrames) {
    t.Add("parent-begin");
    co_yield Child(t, childFrames);
    t.Add("parent-after");
}

// The tag is taken by value so that the coroutine frame holds its own copy; the caller's temporary
// is gone before the routine resumes.
Routine WaitFrames(Trace& t, std::string tag, int frames) {
    for (int i = 0; i < frames; ++i) co_yield nullptr;
    t.Add(tag);
}

Routine AwaitHandle(Trace& t, RoutineHandle h) {
    co_yield h;
    t.Add("awaiter-continues");
}

Routine Throws(Trace& t) {
    t.Add("before-throw");
    co_yield nullptr;
    throw std::runtime_error("boom");
}

Routine Forever(Trace& t, std::string tag) {
    for (;;) {
        co_yield nullptr;
        t.Add(tag);
    }
}

class RoutineTest : public testing_support::HeadlessWorld {
  protected:
    Host* MakeHost() { return Object::Create("host")->AddComponent<Host>(); }
    Trace t;
};

}  // namespace

TEST_F(RoutineTest, StartRunsSynchronouslyToTheFirstYield) {
    Host* h = MakeHost();
    h->StartRoutine(Parent(t, 1));
    EXPECT_EQ(t.events, (std::vector<std::string>{"parent-begin@0", "child-begin@0"}));
    Step();
    EXPECT_EQ(t.events.back(), "parent-after@1");
    EXPECT_EQ(t.events[2], "child-end@1");  // parent continues in the frame the child ended in
}

TEST_F(RoutineTest, NestedRoutineThatNeverYieldsContinuesAtOnce) {
    MakeHost()->StartRoutine(Parent(t, 0));
    EXPECT_EQ(t.events,
              (std::vector<std::string>{"parent-begin@0", "child-begin@0", "child-end@0", "parent-after@0"}));
}

TEST_F(RoutineTest, WaitStepIsPolledAtTheYieldThenOncePerFrame) {
    struct Case {
        int doneAfter;      // the step reports done on this poll
        uint64_t endFrame;  // frame in which the routine continues
    };
    for (Case c : {Case{1, 0}, Case{2, 1}, Case{4, 3}}) {
        int polls = 0;
        bool done = false;
        uint64_t doneFrame = 0;
        // The captures live in the lambda object, not in the coroutine frame, so the lambda must
        // stay in scope for as long as the routine can resume.
        auto body = [&]() -> Routine {
            co_yield std::make_unique<CountingStep>(polls, c.doneAfter);
            done = true;
            doneFrame = Time::frameCount();
        };
        // Frames carry on from case to case, hence the difference: the last case starts at frame 1
        // and continues at frame 4, which gives 3.
        uint64_t start = Time::frameCount();
        MakeHost()->StartRoutine(body());
        // The bound turns a routine that never continues into a failed check instead of an endless
        // loop.
        for (int i = 0; i < 5 && !done; ++i) Step();
        EXPECT_TRUE(done);
        EXPECT_EQ(doneFrame - start, c.endFrame) << "doneAfter " << c.doneAfter;
        EXPECT_EQ(polls, c.doneAfter);
    }
}

TEST_F(RoutineTest, AwaitingAHandleContinuesWhenItEndsOrIsStopped) {
    Host* h = MakeHost();
    RoutineHandle a = h->StartRoutine(WaitFrames(t, "a-done", 2));
    h->StartRoutine(AwaitHandle(t, a));
    Step();
    EXPECT_TRUE(a.IsRunning());
    Step();
    EXPECT_FALSE(a.IsRunning());
    EXPECT_EQ(t.events, (std::vector<std::string>{"a-done@2", "awaiter-continues@2"}));

    t.events.clear();
    RoutineHandle f = h->StartRoutine(Forever(t, "tick"));
    h->StartRoutine(AwaitHandle(t, f));
    Step();
    // The stop falls between frames 3 and 4. The awaiter is resumed by a step, so it continues in
    // frame 4.
    h->StopRoutine(f);
    Step();
    EXPECT_EQ(t.events, (std::vector<std::string>{"tick@3", "awaiter-continues@4"}));
}

TEST_F(RoutineTest, StopEndsTheNestedChain) {
    Host* h = MakeHost();
    RoutineHandle p = h->StartRoutine(Parent(t, 100));
    Step(3);
    h->StopRoutine(p);
    // Together with the 3 steps before, this passes the 100 frames the child waits for, so a child
    // that outlived its parent's stop would show up as "child-end".
    Step(200);
    EXPECT_FALSE(p.IsRunning());
    EXPECT_EQ(t.events, (std::vector<std::string>{"parent-begin@0", "child-begin@0"}));
}

TEST_F(RoutineTest, RoutinesDieWithTheirHost) {
    Host* h = MakeHost();
    RoutineHandle r = h->StartRoutine(Forever(t, "tick"));
    Step();
    Object::Destroy(h->gameObject());
    Step();  // still alive during this frame, destroyed at its end
    Step();
    EXPECT_FALSE(r.IsRunning());
    EXPECT_EQ(t.events, (std::vector<std::string>{"tick@1", "tick@2"}));

    // Deactivating the object stops them too; a start on an inactive object is refused.
    t.events.clear();
    Host* g = MakeHost();
    RoutineHandle r2 = g->StartRoutine(Forever(t, "g"));
    g->gameObject()->SetActive(false);
    EXPECT_FALSE(r2.IsRunning());
    // The refused start returns a handle that tests false, and the steps below show that no body
    // runs later.
    EXPECT_FALSE(g->StartRoutine(Forever(t, "g2")));
    Step(2);
    EXPECT_TRUE(t.events.empty());
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
    Host* h = MakeHost();
    RoutineHandle bad = h->StartRoutine(Throws(t));
    RoutineHandle good = h->StartRoutine(Forever(t, "good"));
    // Waits on the routine that throws in frame 1: an end by exception must release an awaiter
    // just as a normal end does.
    h->StartRoutine(AwaitHandle(t, bad));
    Step(2);
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_TRUE(good.IsRunning());
    EXPECT_NE(std::find(t.events.begin(), t.events.end(), "awaiter-continues@1"), t.events.end());
    auto errors = log->Messages(LogLevel::Exception);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

TEST_F(RoutineTest, ThrowingStepIsHandedToTheRoutineAtTheYield) {
    struct Bad : WaitStep {
        bool KeepWaiting() override { throw std::runtime_error("bad step"); }
    };
    bool caught = false;
    auto body = [&]() -> Routine {
        try {
            co_yield std::make_unique<Bad>();
        } catch (const std::runtime_error&) {
            caught = true;
        }
    };
    // No Step is needed, because the first poll happens at the yield, inside StartRoutine.
    MakeHost()->StartRoutine(body());
    EXPECT_TRUE(caught);
}

TEST_F(RoutineTest, EndOfFrameAndFixedStepWaits) {
    std::vector<std::string> order;
    struct Probe : Behaviour {
        std::vector<std::string>* order;
        void LateUpdate() override { order->push_back("late"); }
        void FixedUpdate() override { order->push_back("fixed"); }
    };
    Probe* p = Object::Create("probe")->AddComponent<Probe>();
    // Must be set before the first Step, since both callbacks write through this pointer.
    p->order = &order;
    Step();  // Start happens here; FixedUpdate begins next frame
    order.clear();
    auto body = [&]() -> Routine {
        co_yield EndOfFrame{};
        order.push_back("end-of-frame");
        co_yield NextFixedStep{};
        order.push_back("after-fixed");
    };
    p->StartRoutine(body());
    Step(1, 0.02);
    EXPECT_EQ(order, (std::vector<std::string>{"fixed", "late", "end-of-frame"}));
    order.clear();
    Step(1, 0.02);
    EXPECT_EQ(order, (std::vector<std::string>{"fixed", "after-fixed", "late"}));
}

TEST_F(RoutineTest, StopFromInsideItselfEndsAtTheNextYield) {
    Host* h = MakeHost();
    RoutineHandle self;
    int after = 0;
    auto body = [&]() -> Routine {
        // This yield is needed: the body first runs inside StartRoutine, before the handle is
        // assigned to self.
        co_yield nullptr;
        h->StopRoutine(self);
        ++after;  // runs: the stop takes effect at the next yield
        co_yield nullptr;
        ++after;
    };
    self = h->StartRoutine(body());
    Step(3);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(RoutineTest, DelayedCallsByName) {
    Host* h = MakeHost();
    int calls = 0;
    h->RegisterMethod("Ping", [&] { ++calls; });
    h->Invoke("Ping", 0.05);
    EXPECT_TRUE(h->IsInvoking("Ping"));
    // Two steps reach 0.04 s, short of the 0.05 s delay; the third reaches 0.06 s and makes the
    // call.
    Step(2, 0.02);
    EXPECT_EQ(calls, 0);
    Step(1, 0.02);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(h->IsInvoking("Ping"));

    // With no initial delay, the two steps of 0.1 s add two calls to the one above; the three
    // steps after the cancel add none.
    h->InvokeRepeating("Ping", 0, 0.1);
    Step(1, 0.1);
    Step(1, 0.1);
    h->CancelInvoke("Ping");
    Step(3, 0.1);
    EXPECT_EQ(calls, 3);

    h->Invoke("Missing", 0);
    EXPECT_EQ(log->Messages(LogLevel::Error).size(), 1u);
}
