/*
 * Keeps a behaviour's enabled state, its routines and its named calls. Enabling and disabling run
 * the matching callbacks at most once per change, tracked by enabledCalled_. Routines are run by
 * Routines, while routines_ holds their shared states so they can be counted and stopped together.
 * Named calls are looked up in methods_ and scheduled with World under this behaviour and the
 * name, which is also how they are queried and cancelled.
 */
#include "engine/core/behaviour.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

// Stops what is still listed, since those routines were started with this behaviour as their
// owner.
Behaviour::~Behaviour() {
    for (auto& r : routines_) Routines::Stop(r);
}

Transform* Component::transform() const {
    return object_ ? object_->transform() : nullptr;
}

const std::string& Component::name() const {
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::string empty;
    return object_ ? object_->name : empty;
}

bool Behaviour::isActiveAndEnabled() const {
    return enabledCalled_;
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // The new value is already stored here; only the callbacks are skipped while the behaviour has
    // no owner, is not yet awake or is going away.
    if (!object_ || object_->constructing_ || !awoken_ || destroying_) return;
    if (value && !enabledCalled_ && object_->activeInHierarchy()) {
        // Set before the callback, so an OnEnable that calls SetEnabled(false) still gets its
        // OnDisable. It also stays set if OnEnable throws.
        enabledCalled_ = true;
        try {
            OnEnable();
        } catch (const std::exception& e) {
            Log::Exception(std::string("OnEnable: ") + e.what());
        }
    } else if (!value && enabledCalled_) {
        enabledCalled_ = false;
        try {
            OnDisable();
        } catch (const std::exception& e) {
            Log::Exception(std::string("OnDisable: ") + e.what());
        }
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!object_ || !object_->activeInHierarchy() || destroying_) {
        Log::Error("Routine couldn't be started because the object '" + name() + "' is inactive!");
        return {};
    }
    // Drops finished entries on each start, which keeps the list from growing with every routine
    // ever run.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& s) { return s->finished; }),
                    routines_.end());
    RoutineHandle h = Routines::Start(this, std::move(routine));
    // A routine that ended before its first yield is already finished and need not be tracked.
    if (h && !h.state()->finished) routines_.push_back(h.state());
    return h;
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    if (!handle) return;
    Routines::Stop(handle.state());
}

void Behaviour::StopAllRoutines() {
    // Loops over a copy, so the iteration holds even if routines_ changes while a routine is being
    // stopped.
    auto list = routines_;
    for (auto& r : list) Routines::Stop(r);
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& s) { return s->finished; }),
                    routines_.end());
}

int Behaviour::RunningRoutineCount() const {
    int n = 0;
    for (auto& r : routines_)
        if (!r->finished) ++n;
    return n;
}

// Names are unique: registering one again replaces its function.
void Behaviour::RegisterMethod(const std::string& name, std::function<void()> fn) {
    for (auto& m : methods_)
        if (m.first == name) {
            m.second = std::move(fn);
            return;
        }
    methods_.emplace_back(name, std::move(fn));
}

void Behaviour::Invoke(const std::string& name, double seconds) {
    // A repeat rate of 0 stands for a single call.
    InvokeRepeating(name, seconds, 0);
}

void Behaviour::Invoke(const std::string& name, std::function<void()> fn, double seconds) {
    World::ScheduleInvoke(this, name, std::move(fn), seconds, 0);
}

void Behaviour::InvokeRepeating(const std::string& name, double seconds, double repeatRate) {
    for (auto& m : methods_)
        if (m.first == name) {
            World::ScheduleInvoke(this, name, m.second, seconds, repeatRate);
            return;
        }
    Log::Error("Trying to Invoke method: " + name + " couldn't be called.");
}

bool Behaviour::IsInvoking(const std::string& name) const {
    // Passing a name limits the query to it; the overloads without one pass null to cover every
    // name.
    return World::HasInvoke(this, &name);
}
bool Behaviour::IsInvoking() const {
    return World::HasInvoke(this, nullptr);
}
void Behaviour::CancelInvoke(const std::string& name) {
    World::CancelInvokes(this, &name);
}
void Behaviour::CancelInvoke() {
    World::CancelInvokes(this, nullptr);
}

}  // namespace engine
