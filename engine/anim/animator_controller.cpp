/*
 * Builds and searches the lists that make up a controller. The building calls work on layer 0 and
 * create it when missing, while lookups scan by exact name and give the first match or null.
 * Transitions store their destination by name without checking it, so the target state may be
 * added later. Returned references and pointers point into vectors, so a later add to the same
 * vector can leave them dangling.
 */
#include "engine/anim/animator_controller.h"

namespace engine {

const AnimatorState* AnimatorLayer::FindState(const std::string& stateName) const {
    for (const auto& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

AnimatorController& AnimatorController::AddParameter(const std::string& paramName,
                                                     AnimatorParameterType type) {
    AnimatorParameter p;
    p.name = paramName;
    p.type = type;
    // Duplicates are not rejected; FindParameter would return the earlier of two equal names.
    parameters.push_back(p);
    return *this;
}

AnimatorState& AnimatorController::AddState(const std::string& stateName,
                                            std::shared_ptr<AnimationClip> clip) {
    if (layers.empty()) layers.emplace_back();
    AnimatorLayer& layer = layers.front();
    AnimatorState s;
    s.name = stateName;
    s.clip = std::move(clip);
    layer.states.push_back(std::move(s));
    // A default that is already set stays, even if no state of that name exists yet.
    if (layer.defaultState.empty()) layer.defaultState = stateName;
    return layer.states.back();
}

AnimatorState* AnimatorController::FindState(const std::string& stateName, int layer) {
    // Also covers a controller without layers: index 0 is then out of range and gives null.
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return nullptr;
    for (auto& s : layers[layer].states)
        if (s.name == stateName) return &s;
    return nullptr;
}

AnimatorTransition& AnimatorController::AddTransition(const std::string& from, const std::string& to,
                                                      std::vector<AnimatorCondition> conditions) {
    AnimatorState* s = FindState(from);
    // An unknown source becomes a state without a clip. On an empty controller, a transition from
    // "Idle" to "Run" creates layer 0 and "Idle" as its default, but not "Run".
    if (!s) s = &AddState(from);
    AnimatorTransition t;
    t.destination = to;
    t.conditions = std::move(conditions);
    s->transitions.push_back(std::move(t));
    return s->transitions.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(const std::string& to,
                                                              std::vector<AnimatorCondition> conditions) {
    if (layers.empty()) layers.emplace_back();
    AnimatorTransition t;
    t.destination = to;
    t.conditions = std::move(conditions);
    layers.front().anyStateTransitions.push_back(std::move(t));
    return layers.front().anyStateTransitions.back();
}

const AnimatorParameter* AnimatorController::FindParameter(const std::string& paramName) const {
    for (const auto& p : parameters)
        if (p.name == paramName) return &p;
    return nullptr;
}

}  // namespace engine
