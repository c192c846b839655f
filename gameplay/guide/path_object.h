#pragma once
// `PathObject`: one dot (or arrow) of the path guide: a UI image under a group whose alpha shows
// or hides it, and a fade-out played when the pen passes it.
#include "engine/anim/curve.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_group.h"
#include "foundation/ui/behaviour_base.h"

namespace Script {

class PathObject : public Orbisk::Util::BehaviourBase {
  public:
    ENGINE_CLONEABLE(PathObject)

    /* SET IN THE TEMPLATE */
    engine::Ref<engine::RectTransform> trans;
    engine::Ref<engine::UIGroup> group;
    engine::Ref<engine::Image> dot;
    engine::Curve fadeOutCurve;   // 0..1 over the fade's share of time; alpha = 1 - curve
    float fadeOutLength = 0.25f;  // seconds

    // World pose of the rectangle: zero / no rotation without one; setters do nothing without one.
    engine::Vector3 WorldPosition() const;
    void SetWorldPosition(engine::Vector3 position);
    engine::Quaternion WorldRotation() const;
    void SetWorldRotation(engine::Quaternion rotation);
    // The group's alpha; nothing without a group.
    void SetAlpha(float alpha);

    // Hidden (alpha 0, no input), scaled by scaleFactor on all axes, the dot tinted `color`.
    void Initialize(float scaleFactor, engine::Color color);
    // Fades from the current alpha to 0 over what is left of fadeOutLength (game time).
    void PlayFadeOut();

    void RemapReferences(const engine::CloneMap& map) override;

  private:
    engine::Routine CoroutineFadeOut();
};

}  // namespace Script
