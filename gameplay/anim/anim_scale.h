#pragma once
// `AnimScale`: an animation step that drives a transform's local scale along curves of
// normalised time: one factor for all axes (`unify`) or one curve per axis. Curve values are the
// scale itself and are not clamped.
#include "engine/anim/curve.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "gameplay/anim/anim_base.h"

namespace Script::Anim {

class AnimScale : public AnimBase {
  public:
    ENGINE_CLONEABLE(AnimScale)
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(targetTransform); }

    /* AUTHORED */
    bool unify = true;
    engine::Curve factorCurve;  // used when unify
    engine::Curve xScaleCurve;  // used when not unify
    engine::Curve yScaleCurve;
    engine::Curve zScaleCurve;
    engine::Ref<engine::Transform> targetTransform;  // optional; else the step's own transform

    // targetTransform when set (and alive), else the step's own transform.
    engine::Transform* GetTargetTransform() const;

    // The routines read `unify` once at their start; the Finish calls read it when called.
    engine::Routine CoroutinePlay() override;
    engine::Routine CoroutineRewind() override;
    void FinishPlay() override;    // scale at t = 1
    void FinishRewind() override;  // scale at t = 0

  private:
    engine::Vector3 ScaleAt(float t, bool unified) const;
    static engine::Routine CoroutineScale(engine::Ref<AnimScale> self, bool forward);
};

}  // namespace Script::Anim
