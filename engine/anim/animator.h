#pragma once
// `Animator`: runs an `AnimatorController` on its object: parameters, transitions (conditions,
// exit times, any-state, cross-fades), Play of a state at a normalised time, state queries.
// Advances after Update each frame (scaled or unscaled clock), times its speed.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/behaviour.h"

namespace engine {

struct AnimatorStateInfo {
    std::string name;          // empty when the layer has no state
    float normalizedTime = 0;  // 1 per pass through the state's length; keeps growing
    float length = 0;          // seconds
    float speed = 1;
    bool loop = false;
    bool IsName(const std::string& n) const { return name == n; }
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Behaviour {
  public:
    Animator() = default;
    Animator(const Animator& o);
    ~Animator() override;
    ENGINE_CLONEABLE(Animator)

    /* CONTROLLER */
    // Sets the controller; parameters take its defaults and every layer enters its default state.
    void SetController(std::shared_ptr<AnimatorController> controller);
    std::shared_ptr<AnimatorController> controller() const { return controller_; }

    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    // When false (the default), enabling the object puts every layer back in its default state.
    bool keepStateOnDisable = false;

    /* PARAMETERS (an unknown name or a name of another type logs a warning and does nothing) */
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    /* STATES */
    // Enters `state` at `normalizedTime` on `layer` (-1: the first layer that has it), ending any
    // transition, and writes its pose at once. An unknown state logs a warning.
    void Play(const std::string& state, int layer = -1, float normalizedTime = 0);
    AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
    AnimatorStateInfo GetNextStateInfo(int layer = 0) const;  // empty name outside transitions
    bool IsInTransition(int layer = 0) const;
    int layerCount() const;
    // Every layer back in its default state at time 0.
    void Rebind();

    // Moves the machine on by `deltaTime` seconds (times `speed`) and writes the pose.
    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Value {
        std::string name;
        AnimatorParameterType type;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct LayerRun {
        int current = -1;
        float time = 0;  // seconds in the current state
        int next = -1;
        float nextTime = 0;
        float fadeElapsed = 0, fadeDuration = 0;
        uint64_t enteredFrame = 0;
    };
    Value* FindValue(const std::string& name, AnimatorParameterType type, const char* op);
    const Value* FindValue(const std::string& name, AnimatorParameterType type, const char* op) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitTimeReached(const AnimatorTransition& t, const AnimatorState& s, float prevN, float curN) const;
    bool TryTransitions(int layer, float prevN, float curN);
    void BeginTransition(int layer, const AnimatorTransition& t);
    void WritePose();
    float StateLength(const AnimatorState& s) const;
    const AnimatorState* State(int layer, int index) const;
    AnimatorStateInfo Info(int layer, int index, float time) const;

    std::shared_ptr<AnimatorController> controller_;
    std::vector<Value> values_;
    std::vector<LayerRun> layers_;
};

}  // namespace engine
