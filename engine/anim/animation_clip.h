#pragma once
// `AnimationClip`: named curves keyed on properties of an object and its children (local pose,
// UI group alpha and flags, graphic colour, image fill, active flag) plus timed events.
// Clips are shared assets; `ClipPlayer` and `Animator` play them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/curve.h"
#include "engine/core/ref.h"

namespace engine {

class Object;

enum class AnimProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    LocalEulerX,
    LocalEulerY,
    LocalEulerZ,  // degrees
    GroupAlpha,
    GroupInteractable,
    GroupBlocksRaycasts,  // UIGroup; flags are on at 0.5 and above
    ColorR,
    ColorG,
    ColorB,
    ColorA,      // the object's Graphic
    FillAmount,  // the object's Image
    Active,      // the object's own active flag, on at 0.5 and above
};

// One curve and what it drives: `path` is a "/"-separated child path from the animated object
// ("" for the object itself).
struct ClipCurve {
    std::string path;
    AnimProperty property = AnimProperty::LocalPositionX;
    Curve curve;
};

// Fires when playback passes `time` (seconds); `action` runs with the animated object.
struct AnimationEvent {
    float time = 0;
    std::function<void(Object*)> action;

    // An event that deactivates the animated object.
    static AnimationEvent Deactivate(float time);
};

class AnimationClip : public Tracked {
  public:
    AnimationClip() = default;
    explicit AnimationClip(std::string name) : name(std::move(name)) {}

    std::string name;
    AnimWrapMode wrapMode = AnimWrapMode::Default;

    // Adds or replaces the curve of (path, property).
    void SetCurve(const std::string& path, AnimProperty property, Curve curve);
    const std::vector<ClipCurve>& curves() const { return curves_; }
    void ClearCurves() { curves_.clear(); }

    void AddEvent(AnimationEvent event);
    const std::vector<AnimationEvent>& events() const { return events_; }

    // Seconds: the latest key or event time (at least 0).
    float length() const;

    // Writes every curve's value at `time` onto `root` and its children. Missing targets are skipped.
    void SampleAnimation(Object* root, float time) const;
    // Curve values at `time`, in curves() order.
    void Evaluate(float time, std::vector<float>& values) const;
    // Writes `values` (one per curve of `curves`) onto `root` and its children.
    static void Apply(Object* root, const std::vector<ClipCurve>& curves, const std::vector<float>& values);
    // Calls the events with time in [from, to) (to included when `includeEnd`).
    void FireEvents(Object* root, float from, float to, bool includeEnd) const;

  private:
    std::vector<ClipCurve> curves_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
