/*
 * Drives a caller-supplied map of states. Init hands every state the owner behaviour and a
 * callback into ChangeState, so a state can ask for its own successor. The caller enters the first
 * state with ChangeState and then calls Update regularly; until a state is entered, Update does
 * nothing. Release ends the use of the map.
 */
#pragma once
// `SimpleFSM::SimpleStateMachine<T>`: runs one of a set of states keyed by T at a time. The
// machine works on the caller's map itself (Release empties it). Main thread only.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "foundation/util/enum_members.h"
#include "foundation/util/simple_state.h"

namespace Orbisk::Util::SimpleFSM {

// T must be ordered for std::map and have a default value. It must also be an enum, an arithmetic
// type or convertible to std::string, for KeyText.
template <class T>
class SimpleStateMachine {
  public:
    using State = SimpleState<T>;
    using StateSet = std::map<T, std::shared_ptr<State>>;

    virtual ~SimpleStateMachine() = default;

    bool IsInited() const { return _isInited; }
    virtual State* CurrentState() const { return _currentState; }
    // T{} can equal a real key, such as an enum's zero; CurrentState() tells the two cases apart.
    virtual T CurrentStateKey() const { return _currentState ? _currentState->StateKey() : T{}; }

    // Releases first; refuses a missing set or owner (error line). Enters no state.
    virtual void Init(StateSet* stateSet, engine::Behaviour* coroutineOwner, const std::any& initParam = {}) {
        // This empties the map of the previous Init, so passing that same map again leaves no
        // states to run.
        Release();
        if (!stateSet) {
            engine::Log::Error("[SimpleFSM.SimpleStateMachine.Init] 사용할 상태가 하나도 없습니다.");
            return;
        }
        if (!coroutineOwner) {
            engine::Log::Error(
                "[SimpleFSM.SimpleStateMachine.Init] coroutineOwner 가 없습니다. 상태 내부에서 코루틴을 "
                "사용하지 못할 수 "
                "있습니다.");
            return;
        }
        _stateSet = stateSet;
        _coroutineOwner = coroutineOwner;
        // Null entries are skipped here and refused later by ChangeState. The callback captures
        // this, so the machine must not move or die while a state may still call it.
        for (auto& [key, state] : *_stateSet)
            if (state)
                state->Init(
                    coroutineOwner, [this](T k, const std::any& p) { ChangeState(k, p); }, initParam);
        _isInited = true;
    }

    virtual void Update() {
        if (_currentState) _currentState->Update();
    }

    // Clears the current state without finishing it, releases every state and empties the map.
    virtual void Release() {
        _isInited = false;
        _currentState = nullptr;
        _coroutineOwner = nullptr;
        if (_stateSet) {
            for (auto& [key, state] : *_stateSet)
                if (state) state->Release();
            // Drops the map's shared ownership; a state nobody else holds is destroyed here.
            _stateSet->clear();
            _stateSet = nullptr;
        }
    }

    // Finishes the current state (when any) and starts the one under `key`.
    virtual void ChangeState(T key, const std::any& param = {}) {
        // All checks come before Finish, so a refused change leaves the current state running.
        // Changing to the current key finishes and starts that state again.
        if (!_stateSet) {
            engine::Log::Error("[SimpleFSM.SimpleStateMachine.ChangeState] 사용할 상태가 하나도 없습니다.");
            return;
        }
        auto it = _stateSet->find(key);
        if (it == _stateSet->end()) {
            engine::Log::Error(
                "[SimpleFSM.SimpleStateMachine.ChangeState] 변경할 상태를 찾을 수 없습니다. 변경할 상태: " +
                KeyText(key));
            return;
        }
        if (!it->second) {
            engine::Log::Error(
                "[SimpleFSM.SimpleStateMachine.ChangeState] 변경할 상태가 정상이 아닙니다. 변경할 상태: " +
                KeyText(key));
            return;
        }
        State* next = it->second.get();
        // The first state entered gets T{} as its previous key.
        T previous{};
        if (_currentState) {
            previous = _currentState->StateKey();
            _currentState->Finish(next->StateKey());
        }
        // Set before Start, so a Start that calls ChangeState finishes this state and enters the
        // next one before it returns.
        _currentState = next;
        _currentState->Start(previous, param);
    }

  private:
    static std::string KeyText(const T& key) {
        if constexpr (std::is_enum_v<T>) {
            for (const auto& m : MembersOf<T>())
                if (m.value == key) return std::string(m.name);
            return std::to_string(static_cast<std::underlying_type_t<T>>(key));
        } else if constexpr (std::is_arithmetic_v<T>) {
            return std::to_string(key);
        } else {
            return std::string(key);
        }
    }

    bool _isInited = false;
    engine::Behaviour* _coroutineOwner = nullptr;
    // Not owned; the map must outlive its use here, up to Release.
    StateSet* _stateSet = nullptr;
    State* _currentState = nullptr;
};

}  // namespace Orbisk::Util::SimpleFSM
