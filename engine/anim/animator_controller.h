#pragma once
// `AnimatorController`: the data of a state machine that an `Animator` runs: parameters
// (trigger, bool, int, float), layers of states (a clip or empty), transitions with conditions,
// exit times and any-state transitions. A shared asset; each Animator keeps its own values.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/ref.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string destination;                    // state name; empty: exit to the layer's default state
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1;               // normalised time of the source state
    float duration = 0;               // seconds of cross-fade
    float offset = 0;                 // normalised start time in the destination
    bool canTransitionToSelf = true;  // any-state transitions only
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // empty states last one second and write nothing
    float speed = 1;
    std::vector<AnimatorTransition> transitions;  // checked in order
};

struct AnimatorLayer {
    std::string name = "Base Layer";
    std::vector<AnimatorState> states;
    std::string defaultState;                             // empty: the first state
    std::vector<AnimatorTransition> anyStateTransitions;  // checked before the state's own

    const AnimatorState* FindState(const std::string& name) const;
};

class AnimatorController : public Tracked {
  public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    /* BUILDING */
    AnimatorController& AddParameter(const std::string& name, AnimatorParameterType type);
    // Adds a state to layer 0 (made when missing); the first state added becomes the default.
    AnimatorState& AddState(const std::string& name, std::shared_ptr<AnimationClip> clip = nullptr);
    AnimatorState* FindState(const std::string& name, int layer = 0);
    // Adds a transition from `from` to `to` on layer 0 with the given conditions.
    AnimatorTransition& AddTransition(const std::string& from, const std::string& to,
                                      std::vector<AnimatorCondition> conditions = {});
    AnimatorTransition& AddAnyStateTransition(const std::string& to,
                                              std::vector<AnimatorCondition> conditions = {});
    const AnimatorParameter* FindParameter(const std::string& name) const;
};

}  // namespace engine
