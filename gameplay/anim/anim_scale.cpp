/*
 * Sets a transform's local scale from curves read at normalised time, running from 0 to 1 or back
 * from 1 to 0. Play and rewind share one coroutine that ends in the matching Finish call, so a
 * full run and a direct Finish call land on the same scale.
 */
#include "gameplay/anim/anim_scale.h"

#include "engine/core/time.h"

namespace Script::Anim {

engine::Transform* AnimScale::GetTargetTransform() const {
    if (targetTransform) return targetTransform.get();
    return transform();
}

engine::Vector3 AnimScale::ScaleAt(float t, bool unified) const {
    if (unified) {
        float f = factorCurve.Evaluate(t);
        return {f, f, f};
    }
    return {xScaleCurve.Evaluate(t), yScaleCurve.Evaluate(t), zScaleCurve.Evaluate(t)};
}

engine::Routine AnimScale::CoroutinePlay() {
    return CoroutineScale(this, true);
}

engine::Routine AnimScale::CoroutineRewind() {
    return CoroutineScale(this, false);
}

void AnimScale::FinishPlay() {
    if (engine::Transform* target = GetTargetTransform()) target->SetLocalScale(ScaleAt(1.0f, unify));
}

void AnimScale::FinishRewind() {
    if (engine::Transform* target = GetTargetTransform()) target->SetLocalScale(ScaleAt(0.0f, unify));
}

engine::Routine AnimScale::CoroutineScale(engine::Ref<AnimScale> self, bool forward) {
    if (!self) co_return;
    engine::Ref<engine::Transform> target = self->GetTargetTransform();
    if (!target) co_return;

    double elapsed = 0;
    const double length = self->timeLength;
    const bool unified = self->unify;
    target->SetLocalScale(self->ScaleAt(forward ? 0.0f : 1.0f, unified));

    while (elapsed < length) {
        co_yield nullptr;
        // Either object may have gone during the yield, so both are checked again after each one.
        if (!self || !target) co_return;
        elapsed += engine::Time::deltaTime();
        // The last step can overshoot: with length 0.5 and elapsed 0.52, t is 1.04 forward or
        // -0.04 backward. The Finish call below then sets the exact end scale in the same resume.
        float t = static_cast<float>(elapsed / length);
        if (!forward) t = 1.0f - t;
        target->SetLocalScale(self->ScaleAt(t, unified));
    }

    if (forward)
        self->FinishPlay();
    else
        self->FinishRewind();
}

}  // namespace Script::Anim
