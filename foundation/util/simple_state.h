#pragma once
// `SimpleFSM::SimpleState<T>`: the base of one state of a `SimpleStateMachine<T>`, with hooks
// for set-up, release, entry, exit and per-frame work, and routine shortcuts on the behaviour
// that the machine lends it. Main thread only.
#include <any>
#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"

namespace Orbisk::Util::SimpleFSM {

template <class T>
class SimpleState {
  public:
    using ChangeStateCallback = std::function<void(T, const std::any&)>;

    virtual ~SimpleState() = default;
    virtual T StateKey() const = 0;

    void Init(engine::Behaviour* coroutineOwner, ChangeStateCallback onChangeState,
              const std::any& initParam) {
        Release();
        _coroutineOwner = coroutineOwner;
        _onChangeState = std::move(onChangeState);
        _Init(initParam);
    }
    void Release() {
        _coroutineOwner = nullptr;
        _onChangeState = nullptr;
        _Release();
    }
    void Start(T preStateKey, const std::any& startParam) { _Start(preStateKey, startParam); }
    void Finish(T nextStateKey) { _Finish(nextStateKey); }
    void Update() { _Update(); }

    // Asks the machine to move on; nothing before Init.
    void ChangeState(T key, const std::any& param = {}) {
        if (_onChangeState) _onChangeState(key, param);
    }

    /* ROUTINES ON THE LENT BEHAVIOUR */
    engine::RoutineHandle StartCoroutine(engine::Routine func) {
        if (!_coroutineOwner) {
            engine::Log::Error(
                "[SimpleFSM.SimpleState.StartCoroutine] 코루틴을 사용할 수 있는 상태가 아닙니다.");
            return {};
        }
        return _coroutineOwner->StartRoutine(std::move(func));
    }
    void SwapCoroutine(engine::RoutineHandle& target, engine::Routine func) {
        if (!_coroutineOwner) {
            engine::Log::Error(
                "[SimpleFSM.SimpleState.SwapCoroutine] 코루틴을 사용할 수 있는 상태가 아닙니다.");
            return;
        }
        if (target) _coroutineOwner->StopRoutine(target);
        target = func.valid() ? _coroutineOwner->StartRoutine(std::move(func)) : engine::RoutineHandle();
    }
    void StopCoroutine(const engine::RoutineHandle& routine) {
        if (routine && _coroutineOwner) _coroutineOwner->StopRoutine(routine);
    }
    // Stops the routine (when there is an owner) and clears the reference.
    void ReleaseCoroutine(engine::RoutineHandle& routine) {
        if (routine && _coroutineOwner) _coroutineOwner->StopRoutine(routine);
        routine = {};
    }

  protected:
    virtual void _Init(const std::any& initParam) { (void)initParam; }
    virtual void _Release() {}
    virtual void _Start(T preStateKey, const std::any& startParam) { (void)preStateKey, (void)startParam; }
    virtual void _Finish(T nextStateKey) { (void)nextStateKey; }
    virtual void _Update() {}

    engine::Behaviour* coroutineOwner() const { return _coroutineOwner; }

  private:
    engine::Behaviour* _coroutineOwner = nullptr;
    ChangeStateCallback _onChangeState;
};

}  // namespace Orbisk::Util::SimpleFSM
