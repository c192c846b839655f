/*
 * Runs a layered state machine that poses an object from animation clips. The frame hook calls
 * Advance, which moves the layer clocks, carries on a running cross-fade or else tests
 * transitions, and then has WritePose sample the clips. Setters only store parameter values, which
 * take effect when Advance next tests transitions. layers_ must stay parallel to the controller's
 * layers, so Advance and Play call Rebind when the counts differ. Only curves are sampled here;
 * clip events are not fired.
 */
#include "engine/anim/animator.h"

#include <cmath>

#include "engine/anim/frame_hook.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"

namespace engine {

namespace {

FrameHook<Animator>& Animators() {
    static FrameHook<Animator> hook(FramePhase::Update, 100, [](Animator* a) {
        double dt =
            a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
        a->Advance(static_cast<float>(dt));
    });
    return hook;
}

// With this length, a state without a clip has a normalised time equal to its seconds, so an exit
// time of 0.5 is reached after half a second at speed 1.
constexpr float kEmptyStateLength = 1.0f;

bool Loops(const AnimatorState& s) {
    return s.clip && (s.clip->wrapMode == AnimWrapMode::Loop || s.clip->wrapMode == AnimWrapMode::PingPong);
}

float LocalTime(const AnimatorState& s, float time, float len) {
    if (!s.clip || len <= 0) return 0;
    // floor rather than fmod keeps negative times in range when playing backwards: with len 2,
    // time -0.5 gives -0.5 + 2 = 1.5.
    if (s.clip->wrapMode == AnimWrapMode::Loop) return time - std::floor(time / len) * len;
    if (s.clip->wrapMode == AnimWrapMode::PingPong) {
        // One cycle is there and back, 2 * len. With len 2, time 3 gives t = 3 and then 2 - |3 -
        // 2| = 1, halfway through the return.
        float t = time - std::floor(time / (2 * len)) * 2 * len;
        return len - std::fabs(t - len);
    }
    return std::fmin(std::fmax(time, 0.0f), len);
}

const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "Float";
        case AnimatorParameterType::Int:
            return "Int";
        case AnimatorParameterType::Bool:
            return "Bool";
        case AnimatorParameterType::Trigger:
            return "Trigger";
    }
    return "";
}

}  // namespace

// The copy shares the controller but has its own parameter values and layer progress. It is not
// added to the frame hook here; OnEnable does that, and also resets the copied layers unless
// keepStateOnDisable is set.
Animator::Animator(const Animator& o)
    : Behaviour(o),
      speed(o.speed),
      updateMode(o.updateMode),
      keepStateOnDisable(o.keepStateOnDisable),
      controller_(o.controller_),
      values_(o.values_),
      layers_(o.layers_) {}

Animator::~Animator() {
    // Keeps the hook from holding a pointer to a destroyed animator.
    Animators().Remove(this);
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    // Values from the previous controller are dropped, even for parameters of the same name. A
    // null controller leaves both lists empty and the object in its last pose.
    values_.clear();
    if (controller_)
        for (const auto& p : controller_->parameters)
            values_.push_back({p.name, p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    Rebind();
}

// Resets states and clocks only: parameters keep their values, and a trigger that is still set can
// fire again from the default state.
void Animator::Rebind() {
    layers_.clear();
    if (!controller_) return;
    for (const auto& layer : controller_->layers) {
        LayerRun run;
        for (size_t i = 0; i < layer.states.size(); ++i)
            if (layer.states[i].name == layer.defaultState) run.current = static_cast<int>(i);
        // An unknown default state falls back to the first one. A layer without states keeps -1,
        // which State turns into null and Advance skips.
        if (run.current < 0 && !layer.states.empty()) run.current = 0;
        run.enteredFrame = Time::frameCount();
        layers_.push_back(run);
    }
    WritePose();
}

/* PARAMETERS */

Animator::Value* Animator::FindValue(const std::string& name, AnimatorParameterType type, const char* op) {
    // The cast is legal because this overload runs on a non-const Animator, whose own values_ the
    // pointer leads into.
    return const_cast<Value*>(static_cast<const Animator*>(this)->FindValue(name, type, op));
}

const Animator::Value* Animator::FindValue(const std::string& name, AnimatorParameterType type,
                                           const char* op) const {
    for (const auto& v : values_) {
        if (v.name != name) continue;
        if (v.type != type) {
            Log::Warning(std::string("Animator.") + op + ": parameter '" + name + "' is a " +
                         TypeName(v.type) + ", not a " + TypeName(type) + ".");
            return nullptr;
        }
        return &v;
    }
    Log::Warning(std::string("Animator.") + op + ": parameter '" + name + "' does not exist.");
    return nullptr;
}

void Animator::SetTrigger(const std::string& name) {
    // The trigger stays set until a transition that names it begins or ResetTrigger clears it, so
    // setting it twice before then counts once.
    if (Value* v = FindValue(name, AnimatorParameterType::Trigger, "SetTrigger")) v->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (Value* v = FindValue(name, AnimatorParameterType::Trigger, "ResetTrigger")) v->b = false;
}
void Animator::SetBool(const std::string& name, bool value) {
    if (Value* v = FindValue(name, AnimatorParameterType::Bool, "SetBool")) v->b = value;
}
bool Animator::GetBool(const std::string& name) const {
    const Value* v = FindValue(name, AnimatorParameterType::Bool, "GetBool");
    return v && v->b;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (Value* v = FindValue(name, AnimatorParameterType::Int, "SetInteger")) v->i = value;
}
int Animator::GetInteger(const std::string& name) const {
    const Value* v = FindValue(name, AnimatorParameterType::Int, "GetInteger");
    return v ? v->i : 0;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (Value* v = FindValue(name, AnimatorParameterType::Float, "SetFloat")) v->f = value;
}
float Animator::GetFloat(const std::string& name) const {
    const Value* v = FindValue(name, AnimatorParameterType::Float, "GetFloat");
    return v ? v->f : 0.0f;
}
bool Animator::HasParameter(const std::string& name) const {
    for (const auto& v : values_)
        if (v.name == name) return true;
    return false;
}

/* STATES */

const AnimatorState* Animator::State(int layer, int index) const {
    // Out-of-range input gives null, so callers can pass the -1 that means "no state" without
    // testing it first.
    if (!controller_ || layer < 0 || layer >= static_cast<int>(controller_->layers.size())) return nullptr;
    const auto& states = controller_->layers[layer].states;
    return index >= 0 && index < static_cast<int>(states.size()) ? &states[index] : nullptr;
}

float Animator::StateLength(const AnimatorState& s) const {
    if (!s.clip) return kEmptyStateLength;
    float len = s.clip->length();
    // Never returns zero, since callers divide by the result. A clip whose only keys are at time 0
    // counts as one sixtieth of a second.
    return len > 0 ? len : 1.0f / 60.0f;
}

int Animator::layerCount() const {
    return static_cast<int>(layers_.size());
}

AnimatorStateInfo Animator::Info(int layer, int index, float time) const {
    AnimatorStateInfo info;
    const AnimatorState* s = State(layer, index);
    if (!s) return info;
    info.name = s->name;
    info.length = StateLength(*s);
    info.normalizedTime = time / info.length;
    info.speed = s->speed;
    info.loop = Loops(*s);
    return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return Info(layer, layers_[layer].current, layers_[layer].time);
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return Info(layer, layers_[layer].next, layers_[layer].nextTime);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[layer].next >= 0;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    if (!controller_) {
        Log::Warning("Animator.Play: no controller on " + name());
        return;
    }
    if (layers_.size() != controller_->layers.size()) Rebind();
    // A NaN or infinity would stay in run.time through every later addition.
    if (!std::isfinite(normalizedTime)) normalizedTime = 0;
    for (int l = 0; l < layerCount(); ++l) {
        if (layer >= 0 && l != layer) continue;
        const auto& states = controller_->layers[l].states;
        for (size_t i = 0; i < states.size(); ++i) {
            if (states[i].name != state) continue;
            LayerRun& run = layers_[l];
            run.current = static_cast<int>(i);
            // Layer clocks are in seconds, so 0.5 on a 2-second state starts at 1.0.
            run.time = normalizedTime * StateLength(states[i]);
            run.next = -1;
            // Advance skips a layer in the frame it was entered, so the requested pose is not
            // moved on before it has been shown.
            run.enteredFrame = Time::frameCount();
            WritePose();
            return;
        }
    }
    Log::Warning("Animator.Play: state '" + state + "' could not be found.");
}

// All conditions must hold. An empty list passes, and a condition on a missing parameter fails.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        const Value* v = nullptr;
        for (const auto& x : values_)
            if (x.name == c.parameter) v = &x;
        if (!v) return false;
        float number = v->type == AnimatorParameterType::Float ? v->f : static_cast<float>(v->i);
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v->b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !v->b;
                break;
            case AnimatorConditionMode::Greater:
                ok = number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                ok = number == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = number != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorTransition& t, const AnimatorState& s, float prevN,
                               float curN) const {
    // Here the test stays true once the time is passed, so a condition that is met later can still
    // fire the transition.
    if (t.exitTime >= 1 || !Loops(s)) return curN >= t.exitTime;
    // Looping state with an exit time inside the loop: due when a pass crosses it this frame.
    return std::floor(curN - t.exitTime) > std::floor(prevN - t.exitTime);
}

void Animator::BeginTransition(int layer, const AnimatorTransition& t) {
    // Only triggers are used up; a Bool keeps its value and can satisfy the same condition again.
    for (const auto& c : t.conditions)
        for (auto& v : values_)
            if (v.name == c.parameter && v.type == AnimatorParameterType::Trigger) v.b = false;
    const AnimatorLayer& data = controller_->layers[layer];
    const std::string& dest = t.destination.empty() ? data.defaultState : t.destination;
    int index = -1;
    for (size_t i = 0; i < data.states.size(); ++i)
        if (data.states[i].name == dest) index = static_cast<int>(i);
    if (index < 0) {
        Log::Warning("Animator: transition to unknown state '" + dest + "'.");
        return;
    }
    LayerRun& run = layers_[layer];
    // The offset is a fraction of the destination's length: 0.25 of a 2-second state starts at 0.5
    // seconds.
    float startTime = t.offset * StateLength(data.states[index]);
    if (t.duration <= 0) {
        run.current = index;
        run.time = startTime;
        run.next = -1;
    } else {
        // current stays in place and keeps playing until Advance sees the fade finish; next >= 0
        // is what marks a transition.
        run.next = index;
        run.nextTime = startTime;
        run.fadeElapsed = 0;
        run.fadeDuration = t.duration;
    }
}

// Any-state transitions come before the current state's own, each in list order, and the first
// that fires ends the search. A layer thus begins at most one transition per call.
bool Animator::TryTransitions(int layer, float prevN, float curN) {
    const AnimatorLayer& data = controller_->layers[layer];
    const AnimatorState* cur = State(layer, layers_[layer].current);
    auto fires = [&](const AnimatorTransition& t) {
        // With neither an exit time nor a condition, nothing could say when to leave, so such a
        // transition never fires.
        if (!t.hasExitTime && t.conditions.empty()) return false;
        if (t.hasExitTime && (!cur || !ExitTimeReached(t, *cur, prevN, curN))) return false;
        return ConditionsHold(t);
    };
    for (const auto& t : data.anyStateTransitions) {
        // Without this check, an any-state transition on a Bool would re-enter its own state for
        // as long as the Bool held.
        if (!t.canTransitionToSelf && cur && t.destination == cur->name) continue;
        if (fires(t)) {
            BeginTransition(layer, t);
            return true;
        }
    }
    if (cur)
        for (const auto& t : cur->transitions)
            if (fires(t)) {
                BeginTransition(layer, t);
                return true;
            }
    return false;
}

void Animator::Advance(float deltaTime) {
    if (!controller_) return;
    if (layers_.size() != controller_->layers.size()) Rebind();
    uint64_t frame = Time::frameCount();
    float dt = deltaTime * speed;
    for (int l = 0; l < layerCount(); ++l) {
        LayerRun& run = layers_[l];
        const AnimatorState* cur = State(l, run.current);
        if (!cur || run.enteredFrame == frame) continue;
        float len = StateLength(*cur);
        // Taken before the clock moves, so that ExitTimeReached gets both ends of this frame's
        // step.
        float prevN = run.time / len;
        run.time += dt * cur->speed;
        if (run.next >= 0) {
            const AnimatorState* next = State(l, run.next);
            run.nextTime += dt * (next ? next->speed : 1);
            // The absolute value lets a fade finish during reverse playback. Animator speed counts
            // but state speed does not: a 0.5-second fade at speed 2 lasts 0.25 seconds.
            run.fadeElapsed += std::fabs(dt);
            if (run.fadeElapsed >= run.fadeDuration) {
                run.current = run.next;
                // Takes over the time the next state has already played; starting from 0 would
                // make the clip jump when the fade ends.
                run.time = run.nextTime;
                run.next = -1;
            }
            // Transitions are not tested during a fade, nor in the frame that ends it. Triggers
            // set meanwhile wait for the following frame.
            continue;
        }
        TryTransitions(l, prevN, run.time / len);
    }
    WritePose();
}

void Animator::WritePose() {
    Object* root = gameObject();
    if (!root || !controller_) return;
    std::vector<ClipCurve> curves;
    std::vector<float> values, scratch;
    for (int l = 0; l < layerCount(); ++l) {
        const LayerRun& run = layers_[l];
        curves.clear();
        values.clear();
        const AnimatorState* cur = State(l, run.current);
        const AnimatorState* next = State(l, run.next);
        if (cur && cur->clip) {
            cur->clip->Evaluate(LocalTime(*cur, run.time, StateLength(*cur)), values);
            if (!next || !next->clip) {
                AnimationClip::Apply(root, cur->clip->curves(), values);
                continue;
            }
            // Copied because the loop below appends the next clip's extra curves, and the clip
            // itself is a shared asset.
            curves = cur->clip->curves();
        }
        if (next && next->clip) {
            // The weight of the next state: 0.1 seconds into a 0.4-second fade gives 0.25, so a
            // value going from 10 to 20 is written as 12.5.
            float w = run.fadeDuration > 0 ? std::fmin(run.fadeElapsed / run.fadeDuration, 1.0f) : 1.0f;
            next->clip->Evaluate(LocalTime(*next, run.nextTime, StateLength(*next)), scratch);
            const auto& nextCurves = next->clip->curves();
            // Fixed before anything is appended, so next curves are matched only against those of
            // the current clip.
            size_t own = curves.size();
            for (size_t i = 0; i < nextCurves.size(); ++i) {
                bool merged = false;
                for (size_t j = 0; j < own; ++j)
                    if (curves[j].path == nextCurves[i].path &&
                        curves[j].property == nextCurves[i].property) {
                        values[j] += (scratch[i] - values[j]) * w;
                        merged = true;
                        break;
                    }
                // A curve found only in the next clip is written at its full value from the start
                // of the fade, and one found only in the current clip keeps its full value until
                // the end.
                if (!merged) {
                    curves.push_back(nextCurves[i]);
                    values.push_back(scratch[i]);
                }
            }
        }
        if (!curves.empty()) AnimationClip::Apply(root, curves, values);
    }
}

void Animator::OnEnable() {
    Animators().Add(this);
    // The first enable has no layer state to keep, so it rebinds whatever the flag says.
    if (!keepStateOnDisable || layers_.empty()) Rebind();
}

void Animator::OnDisable() {
    Animators().Remove(this);
}

}  // namespace engine
