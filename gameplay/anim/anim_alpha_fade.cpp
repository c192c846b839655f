/*
 * Fades a UI group by writing its opacity once per frame, with play and rewind sharing one routine
 * that differs only in direction. The finish methods set the exact end state and flags, both for
 * an immediate change and as the last act of a fade.
 */
#include "gameplay/anim/anim_alpha_fade.h"

#include "engine/core/time.h"
#include "engine/math/mathf.h"

namespace Script::Anim {

float AnimAlphaFade::Alpha() const {
    return canvasGroup ? canvasGroup->alpha : -1.0f;
}

void AnimAlphaFade::SetAlpha(float value) {
    if (canvasGroup) canvasGroup->alpha = value;
}

engine::Routine AnimAlphaFade::CoroutinePlay() {
    return CoroutineFade(this, true);
}

engine::Routine AnimAlphaFade::CoroutineRewind() {
    return CoroutineFade(this, false);
}

void AnimAlphaFade::FinishPlay() {
    if (!canvasGroup) return;
    canvasGroup->alpha = finishAlpha;
    canvasGroup->interactable = finishUseInteractable;
    canvasGroup->blocksRaycasts = finishUseBlocklaycast;
}

void AnimAlphaFade::FinishRewind() {
    if (!canvasGroup) return;
    canvasGroup->alpha = startAlpha;
    canvasGroup->interactable = !finishUseInteractable;
    canvasGroup->blocksRaycasts = !finishUseBlocklaycast;
}

// Static and given a counted reference by value, so that after each wait it can test whether the
// step still exists.
engine::Routine AnimAlphaFade::CoroutineFade(engine::Ref<AnimAlphaFade> self, bool forward) {
    if (!self) co_return;
    engine::Ref<engine::UIGroup> group = self->canvasGroup;
    if (!group) co_return;

    double elapsed = 0;
    const double length = self->timeLength;
    group->alpha = forward ? self->startAlpha : self->finishAlpha;
    group->interactable = false;
    group->blocksRaycasts = true;

    // A length of 0 skips the loop, so nothing is divided by zero and the end state is set without
    // a wait.
    while (elapsed < length) {
        co_yield nullptr;
        if (!self || !group) co_return;
        elapsed += engine::Time::deltaTime();
        float t = static_cast<float>(elapsed / length);
        // Rewind walks the same curve backwards: 0.5 s into a 2 s rewind, t is 0.75.
        if (!forward) t = 1.0f - t;
        group->alpha = engine::Mathf::Lerp(self->startAlpha, self->finishAlpha, self->curve.Evaluate(t));
    }

    if (forward)
        self->FinishPlay();
    else
        self->FinishRewind();
}

}  // namespace Script::Anim
