/*
 * Plays the clip and particles of one room item, and uses a coroutine to end the result particle
 * after a delay.
 */
#include "screens/panels/theme_item.h"

#include "foundation/util/coroutine_util.h"

void ThemeItem::ShowTheme() {
    if (!_anim) return;
    _anim->Stop();
    _anim->Play();
    if (_openParticle) _openParticle->Play();
}

void ThemeItem::StopResultParticle() {
    if (_resultParticle) _resultParticle->Stop();
}

void ThemeItem::PlayCenterParticle() {
    if (_centerParticle) _centerParticle->Play();
}

void ThemeItem::PlayResultParticle() {
    if (!_resultParticle) return;
    _resultParticle->Play();
    StartCo_StopResultParticle();
}

void ThemeItem::StartCo_StopResultParticle() {
    StartRoutine(CoStopResultParticle());
}

engine::Routine ThemeItem::CoStopResultParticle() {
    // The Ref is taken before the wait and tested after it, because the item can be destroyed
    // during those two seconds.
    engine::Ref<ThemeItem> self = this;
    co_yield Orbisk::Util::CoroutineUtil::WaitForSeconds(2);
    if (self) self->StopResultParticle();
}
