/*
 * Drives the cover by making one of two fade clips current and restarting it.
 */
#include "screens/panels/panel_fade.h"

namespace Script {

void PanelFade::Play(bool in) {
    if (!anim || !group) return;
    const char* name = in ? CLIP_FADE_IN : CLIP_FADE_OUT;
    engine::ClipState* state = anim->GetState(name);
    // When no state is found for the name, the repeat test is skipped and the clip starts again.
    if (state && anim->clip() == state->clip && group->blocksRaycasts != in) return;
    anim->Stop();
    anim->SetCurrent(name);
    anim->Play(name);
}

void PanelFade::ForceFadeIn() {
    if (!anim || !group) return;
    anim->SetCurrent(CLIP_FADE_IN);
    anim->Stop();
    anim->Play(CLIP_FADE_IN);
    anim->SampleAt(CLIP_FADE_IN, 1);
}

}  // namespace Script
