/*
 * Turns a play or rewind request into either a jump to the end state or a routine hosted by the
 * step itself, which is why `Stop` can end it.
 */
#include "gameplay/anim/anim_base.h"

#include "engine/core/object.h"

namespace Script::Anim {

void AnimBase::Play(bool _immediate) {
    if (_immediate) {
        FinishPlay();
        return;
    }
    if (gameObject() && gameObject()->activeSelf()) StartRoutine(CoroutinePlay());
}

void AnimBase::Rewind(bool _immediate) {
    if (_immediate) {
        FinishRewind();
        return;
    }
    if (gameObject() && gameObject()->activeSelf()) StartRoutine(CoroutineRewind());
}

void AnimBase::Stop() {
    StopAllRoutines();
}

}  // namespace Script::Anim
