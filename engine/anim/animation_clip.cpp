/*
 * Stores keyed curves and timed events, and turns a moment in time into property values on an
 * object tree. Evaluate fills an array parallel to the curve list, then Apply finds each curve's
 * target and writes the value at the same index. Because the two steps are separate, a caller can
 * blend values in between, as Animator does during a cross-fade.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>

#include "engine/anim/clip_bindings.h"
#include "engine/core/object.h"

namespace engine {

AnimationEvent AnimationEvent::Deactivate(float time) {
    return {time, [](Object* o) {
                if (o) o->SetActive(false);
            }};
}

void AnimationClip::SetCurve(const std::string& path, AnimProperty property, Curve curve) {
    for (auto& c : curves_)
        if (c.path == path && c.property == property) {
            c.curve = std::move(curve);
            return;
        }
    curves_.push_back({path, property, std::move(curve)});
}

void AnimationClip::AddEvent(AnimationEvent event) {
    // Keeps events_ sorted by time. upper_bound places an event after those with an equal time, so
    // two events at 0.5 fire in the order they were added.
    auto it = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(it, std::move(event));
}

float AnimationClip::length() const {
    float len = 0;
    for (const auto& c : curves_) len = std::max(len, c.curve.lastTime());
    for (const auto& e : events_) len = std::max(len, e.time);
    return len;
}

void AnimationClip::Evaluate(float time, std::vector<float>& values) const {
    values.resize(curves_.size());
    for (size_t i = 0; i < curves_.size(); ++i) values[i] = curves_[i].curve.Evaluate(time);
}

void AnimationClip::SampleAnimation(Object* root, float time) const {
    std::vector<float> values;
    Evaluate(time, values);
    Apply(root, curves_, values);
}

void AnimationClip::Apply(Object* root, const std::vector<ClipCurve>& curves,
                          const std::vector<float>& values) {
    if (!root) return;
    ClipBindings::Writer writer;
    for (size_t i = 0; i < curves.size() && i < values.size(); ++i) {
        Object* target = root;
        if (!curves[i].path.empty()) {
            Transform* t = root->transform()->Find(curves[i].path);
            target = t ? t->gameObject() : nullptr;
        }
        if (target) writer.Write(target, curves[i].property, values[i]);
    }
    writer.Finish();
}

void AnimationClip::FireEvents(Object* root, float from, float to, bool includeEnd) const {
    if (events_.empty()) return;
    // Copy the due actions first: an action may change this clip or destroy the object.
    std::vector<std::function<void(Object*)>> due;
    // The half-open range lets playback pass adjoining spans without firing twice: an event at 1.0
    // is skipped by [0, 1) and fired by [1, 2). A last span needs includeEnd, or an event at the
    // clip's very end would be missed.
    for (const auto& e : events_)
        if (e.time >= from && (e.time < to || (includeEnd && e.time <= to)) && e.action)
            due.push_back(e.action);
    Ref<Object> target = root;
    for (auto& fn : due) {
        if (!target) return;
        fn(target.get());
    }
}

}  // namespace engine
