#pragma once
// `Behaviour`: a component with the engine lifecycle, frame routines and delayed calls.
//
// Lifecycle (all on the main thread):
//   Awake, OnEnable  when created active (inside the call that creates it, or at the end of the
//                    template or scene build that creates it); later on first activation.
//   Start            before the first Update, only while active and enabled.
//   FixedUpdate      per fixed step (0.02 s); Update and LateUpdate once per frame.
//   OnDisable        when disabled or deactivated, and before OnDestroy.
//   OnDestroy        when destroyed (at the end of the frame), only if it was awoken.
//   OnApplicationPause(bool), OnApplicationQuit.
// A behaviour destroyed before its first frame never gets Start.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {

class Behaviour : public Component {
  public:
    Behaviour() = default;
    Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_), methods_(o.methods_) {}
    ~Behaviour() override;

    /* LIFECYCLE (override as needed) */
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    /* STATE */
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    /* ROUTINES */
    // Runs the routine's body at once up to its first yield, then once per frame as it asks.
    // Refused (empty handle, error logged) when the object is inactive in the hierarchy.
    RoutineHandle StartRoutine(Routine routine);
    // Stops the routine and the nested chain it runs; whoever awaits it continues.
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    int RunningRoutineCount() const;

    /* DELAYED CALLS BY NAME */
    // Names a method so that Invoke(name, ...) can call it.
    void RegisterMethod(const std::string& name, std::function<void()> fn);
    // Calls the registered method `name` after `seconds` of game time; an unknown name logs an error.
    void Invoke(const std::string& name, double seconds);
    // Calls `fn` under `name` after `seconds`.
    void Invoke(const std::string& name, std::function<void()> fn, double seconds);
    void InvokeRepeating(const std::string& name, double seconds, double repeatRate);
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;
    void CancelInvoke(const std::string& name);
    void CancelInvoke();

  private:
    friend class Object;
    friend class World;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable was called and OnDisable not yet
    size_t worldIndex_ = static_cast<size_t>(-1);
    std::vector<std::pair<std::string, std::function<void()>>> methods_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace engine
