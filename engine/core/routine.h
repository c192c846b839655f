#pragma once
// Frame routines: C++20 coroutines that the engine resumes across frames.
//
//   engine::Routine Blink(Image* img) {
//       for (;;) { img->SetEnabled(!img->enabled()); co_yield WaitForSeconds(0.5); }
//   }
//   handle = behaviour->StartRoutine(Blink(img));
//
// What a routine may yield:
//   co_yield nullptr / NextFrame{}      resume next frame (phase 4)
//   co_yield <WaitStep>                 polled at the yield, then once per frame until done;
//                                       a step that is already done continues in the same frame.
//                                       Accepts std::unique_ptr / std::shared_ptr (owned) or a
//                                       WaitStep& (borrowed; must outlive the wait)
//   co_yield OtherRoutine(...)          runs the nested routine to its end, then continues in
//                                       the same frame it ended in
//   co_yield handle                     continues when that started routine ends or is stopped
//   co_yield EndOfFrame{}               resumes after rendering (phase 7)
//   co_yield NextFixedStep{}            resumes after the next FixedUpdate (phase 2)
// An exception escaping a routine, or thrown by a step it waits on, is logged as an exception
// and ends that routine (its whole nested chain); routines awaiting it continue.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Behaviour;

// A wait step: the routine waits while KeepWaiting() returns true.
class WaitStep {
  public:
    virtual ~WaitStep() = default;
    virtual bool KeepWaiting() = 0;
};

struct NextFrame {};
struct EndOfFrame {};
struct NextFixedStep {};

struct RoutineState;

class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(h_); }
    Handle release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

  private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

// A started routine; empty when the start was refused. Copies share the routine.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const;
    explicit operator bool() const { return static_cast<bool>(state_); }
    bool operator==(const RoutineHandle& o) const { return state_ == o.state_; }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

  private:
    std::shared_ptr<RoutineState> state_;
};

enum class WaitKind : uint8_t { None, NextFrame, Step, Handle, EndOfFrame, FixedStep };

struct Routine::promise_type {
    RoutineState* state = nullptr;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct Awaiter {
        promise_type* p;
        WaitKind kind;
        bool ready;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) noexcept;
        void await_resume() const noexcept {}
    };
    struct NestedAwaiter {
        promise_type* p;
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(std::coroutine_handle<>);
        void await_resume() const noexcept {}
    };

    Awaiter yield_value(std::nullptr_t) { return {this, WaitKind::NextFrame, false}; }
    Awaiter yield_value(NextFrame) { return {this, WaitKind::NextFrame, false}; }
    Awaiter yield_value(EndOfFrame) { return {this, WaitKind::EndOfFrame, false}; }
    Awaiter yield_value(NextFixedStep) { return {this, WaitKind::FixedStep, false}; }
    Awaiter yield_value(WaitStep& step);
    Awaiter yield_value(std::unique_ptr<WaitStep> step);
    Awaiter yield_value(std::shared_ptr<WaitStep> step);
    template <class S>
    requires std::is_base_of_v<WaitStep, S> Awaiter yield_value(std::unique_ptr<S> step) {
        return yield_value(std::unique_ptr<WaitStep>(std::move(step)));
    }
    template <class S>
    requires std::is_base_of_v<WaitStep, S> Awaiter yield_value(std::shared_ptr<S> step) {
        return yield_value(std::shared_ptr<WaitStep>(std::move(step)));
    }
    Awaiter yield_value(const RoutineHandle& handle);
    NestedAwaiter yield_value(Routine child);
};

// Book-keeping of one started routine and the chain of nested routines it is running.
struct RoutineState {
    Behaviour* host = nullptr;
    std::vector<Routine::Handle> stack;  // stack.back() is the routine currently running
    WaitKind wait = WaitKind::None;
    std::shared_ptr<WaitStep> ownedStep;
    WaitStep* step = nullptr;
    std::shared_ptr<RoutineState> awaited;
    uint64_t yieldFrame = 0;
    uint64_t serial = 0;   // start order
    bool running = false;  // inside a resume right now
    bool stopRequested = false;
    bool finished = false;

    ~RoutineState();
};

// Waits on the game clock (scaled), ending once `seconds` have passed since the first poll.
class WaitForSeconds : public WaitStep {
  public:
    explicit WaitForSeconds(double seconds) : seconds_(seconds) {}
    bool KeepWaiting() override;

  private:
    double seconds_;
    double end_ = 0;
    bool armed_ = false;
};

// Waits on real time since start-up.
class WaitForSecondsRealtime : public WaitStep {
  public:
    explicit WaitForSecondsRealtime(double seconds) : seconds_(seconds) {}
    bool KeepWaiting() override;

  private:
    double seconds_;
    double end_ = 0;
    bool armed_ = false;
};

// Waits until the predicate is true (an empty predicate ends at once).
class WaitUntil : public WaitStep {
  public:
    explicit WaitUntil(std::function<bool()> p) : p_(std::move(p)) {}
    bool KeepWaiting() override { return p_ && !p_(); }

  private:
    std::function<bool()> p_;
};

// Waits while the predicate is true (an empty predicate ends at once).
class WaitWhile : public WaitStep {
  public:
    explicit WaitWhile(std::function<bool()> p) : p_(std::move(p)) {}
    bool KeepWaiting() override { return p_ && p_(); }

  private:
    std::function<bool()> p_;
};

// The scheduler behind StartRoutine; the frame loop drives it.
class Routines {
  public:
    // Starts `routine` on `host` (which may be null for engine-owned routines).
    static RoutineHandle Start(Behaviour* host, Routine routine);
    static void Stop(const std::shared_ptr<RoutineState>& state);
    // Frame phases.
    static void ResumeFrame();  // next-frame, step, nested and handle waits
    static void ResumeEndOfFrame();
    static void ResumeFixedStep();
    static size_t ActiveCount();
    static void StopAll();  // used at shutdown
};

}  // namespace engine
