/*
 * Runs coroutines in slices across frames. Start wraps a coroutine in a shared RoutineState, lists
 * it and runs it at once to its first wait. Each co_yield that has to wait records the reason in
 * that state, and the Resume passes hand the states whose wait is over to ResumeChain. Nested
 * routines share one state and its stack, so only the innermost one waits. Ending a routine marks
 * its state finished, and the passes drop such states from the list when they end.
 */
#include "engine/core/routine.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

namespace {
std::vector<std::shared_ptr<RoutineState>>& Active() {
    static std::vector<std::shared_ptr<RoutineState>> v;
    return v;
}
uint64_t gSerial = 0;

void LogRoutineException(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        Log::Exception(std::string("Routine: ") + ex.what());
    } catch (...) {
        Log::Exception("Routine: unknown exception");
    }
}

// Destroys the frames innermost first. No frame on the stack may be executing, since only a
// suspended coroutine can be destroyed. A second call finds an empty stack and does no harm.
void Teardown(RoutineState* s) {
    while (!s->stack.empty()) {
        Routine::Handle h = s->stack.back();
        s->stack.pop_back();
        h.destroy();
    }
    s->finished = true;
    s->wait = WaitKind::None;
    s->step = nullptr;
    s->ownedStep.reset();
    s->awaited.reset();
}

// Resumes the leaf of the chain and every parent whose child ends, until something waits.
void ResumeChain(RoutineState* s) {
    s->running = true;
    s->wait = WaitKind::None;
    s->step = nullptr;
    s->ownedStep.reset();
    s->awaited.reset();
    while (!s->stopRequested && !s->stack.empty()) {
        Routine::Handle leaf = s->stack.back();
        leaf.resume();
        if (s->stopRequested) break;
        if (!leaf.done()) break;
        // Copied out first, because destroy() frees the promise that holds the error.
        std::exception_ptr err = leaf.promise().error;
        s->stack.pop_back();
        leaf.destroy();
        if (err) {
            LogRoutineException(err);
            s->stopRequested = true;
            break;
        }
        if (s->stack.empty()) {
            s->finished = true;
            break;
        }
        // A finished nested routine: its parent continues in the same frame.
        s->wait = WaitKind::None;
    }
    s->running = false;
    if (s->stopRequested || s->stack.empty()) Teardown(s);
}

void Compact() {
    auto& v = Active();
    v.erase(std::remove_if(v.begin(), v.end(), [](auto& s) { return s->finished; }), v.end());
}
}  // namespace

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

// Start and a nested yield take the handle with release(), so a started routine is not destroyed
// here.
Routine::~Routine() {
    if (h_) h_.destroy();
}

bool RoutineHandle::IsRunning() const {
    return state_ && !state_->finished;
}

RoutineState::~RoutineState() {
    Teardown(this);
}

void Routine::promise_type::Awaiter::await_suspend(std::coroutine_handle<>) noexcept {
    p->state->wait = kind;
    // Keeps ResumeFrame from resuming a next-frame or step wait in the frame that yielded: after a
    // yield in frame 10, frame 11 is the first to look at it.
    p->state->yieldFrame = Time::frameCount();
}

Routine::promise_type::Awaiter Routine::promise_type::yield_value(WaitStep& step) {
    // This first poll also arms the timed steps, so their time counts from the yield. If it
    // throws, the exception rises inside the coroutine body, which may catch it.
    if (!step.KeepWaiting()) return {this, WaitKind::Step, true};
    state->step = &step;
    return {this, WaitKind::Step, false};
}

Routine::promise_type::Awaiter Routine::promise_type::yield_value(std::unique_ptr<WaitStep> step) {
    return yield_value(std::shared_ptr<WaitStep>(std::move(step)));
}

Routine::promise_type::Awaiter Routine::promise_type::yield_value(std::shared_ptr<WaitStep> step) {
    if (!step || !step->KeepWaiting()) return {this, WaitKind::Step, true};
    state->ownedStep = step;
    state->step = step.get();
    return {this, WaitKind::Step, false};
}

Routine::promise_type::Awaiter Routine::promise_type::yield_value(const RoutineHandle& handle) {
    const auto& target = handle.state();
    // A routine waiting for itself would never end, so its own handle counts as already done, like
    // an empty one.
    if (!target || target->finished || target.get() == state) return {this, WaitKind::Handle, true};
    state->awaited = target;
    return {this, WaitKind::Handle, false};
}

Routine::promise_type::NestedAwaiter Routine::promise_type::yield_value(Routine child) {
    return {this, child.release()};
}

// Runs the child at once, inside the parent's yield. True leaves the parent suspended below the
// child until ResumeChain sees the child end; false means the child ended without waiting, so the
// parent simply goes on.
bool Routine::promise_type::NestedAwaiter::await_suspend(std::coroutine_handle<>) {
    RoutineState* s = p->state;
    child.promise().state = s;
    s->stack.push_back(child);
    s->wait = WaitKind::None;
    child.resume();
    if (s->stopRequested) return true;
    if (!child.done()) return true;
    std::exception_ptr err = child.promise().error;
    s->stack.pop_back();
    child.destroy();
    child = nullptr;
    if (err) {
        LogRoutineException(err);
        s->stopRequested = true;
        return true;
    }
    return false;
}

RoutineHandle Routines::Start(Behaviour* host, Routine routine) {
    if (!routine.valid()) return {};
    auto s = std::make_shared<RoutineState>();
    s->host = host;
    s->serial = ++gSerial;
    Routine::Handle h = routine.release();
    h.promise().state = s.get();
    s->stack.push_back(h);
    Active().push_back(s);
    ResumeChain(s.get());
    return RoutineHandle(s);
}

void Routines::Stop(const std::shared_ptr<RoutineState>& s) {
    if (!s || s->finished) return;
    if (s->running) {
        s->stopRequested = true;  // torn down when its current resume returns
        return;
    }
    Teardown(s.get());
}

void Routines::ResumeFrame() {
    uint64_t frame = Time::frameCount();
    // The copy keeps the loop valid while resumed routines start others; those are not visited in
    // this pass.
    auto snapshot = Active();
    for (auto& sp : snapshot) {
        RoutineState* s = sp.get();
        if (s->finished || s->running) continue;
        switch (s->wait) {
            case WaitKind::NextFrame:
                if (s->yieldFrame < frame) ResumeChain(s);
                break;
            case WaitKind::Step: {
                if (s->yieldFrame >= frame) break;
                bool keep = false;
                try {
                    keep = s->step && s->step->KeepWaiting();
                } catch (...) {
                    LogRoutineException(std::current_exception());
                    // This poll runs outside the coroutine body, so the routine cannot catch the
                    // exception and is ended here.
                    Teardown(s);
                    break;
                }
                if (!keep) ResumeChain(s);
                break;
            }
            case WaitKind::Handle:
                // With no frame check, list order decides: a waiter listed after the routine that
                // ended continues in this pass, one listed before it in the next.
                if (!s->awaited || s->awaited->finished) ResumeChain(s);
                break;
            default:
                break;
        }
    }
    Compact();
}

namespace {
void ResumeKind(WaitKind kind) {
    std::vector<std::shared_ptr<RoutineState>> due;
    for (auto& s : Active())
        if (!s->finished && !s->running && s->wait == kind) due.push_back(s);
    // The wait is checked again because an earlier routine may have stopped this one. A routine
    // that yields the same kind again is not resumed twice, as the list is already fixed.
    for (auto& s : due)
        if (!s->finished && s->wait == kind) ResumeChain(s.get());
    Compact();
}
}  // namespace

void Routines::ResumeEndOfFrame() {
    ResumeKind(WaitKind::EndOfFrame);
}
void Routines::ResumeFixedStep() {
    ResumeKind(WaitKind::FixedStep);
}

size_t Routines::ActiveCount() {
    size_t n = 0;
    for (auto& s : Active())
        if (!s->finished) ++n;
    return n;
}

void Routines::StopAll() {
    auto snapshot = Active();
    for (auto& s : snapshot) Stop(s);
    Compact();
}

// A 0.5 second wait first polled at time 2.0 sets end_ to 2.5 and ends at the first poll from then
// on. Zero or less ends at once. armed_ is not cleared, so a finished step cannot be used for a
// second wait.
bool WaitForSeconds::KeepWaiting() {
    if (!armed_) {
        end_ = Time::time() + seconds_;
        armed_ = true;
    }
    return Time::time() < end_;
}

bool WaitForSecondsRealtime::KeepWaiting() {
    if (!armed_) {
        end_ = Time::realtimeSinceStartup() + seconds_;
        armed_ = true;
    }
    return Time::realtimeSinceStartup() < end_;
}

}  // namespace engine
