#pragma once
// `Script::PanelFade`: the full-screen cover of the game scene. "Fade_In" covers the screen and
// "Fade_Out" uncovers it; the clips also set the cover's input-blocking flag as they run.
#include "engine/anim/clip_player.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_group.h"
#include "foundation/ui/behaviour_base.h"

namespace Script {

class PanelFade : public Orbisk::Util::BehaviourBase {
  public:
    static constexpr const char* CLIP_FADE_IN = "Fade_In";
    static constexpr const char* CLIP_FADE_OUT = "Fade_Out";

    /* AUTHORED */
    engine::Ref<engine::ClipPlayer> anim;
    engine::Ref<engine::UIGroup> group;

    // Plays "Fade_In" (in) or "Fade_Out" from its start, unless that clip is current and the
    // cover's input-blocking flag differs from `in`.
    void Play(bool in);
    // "Fade_In" at its end state at once.
    void ForceFadeIn();
    bool IsPlaying() const { return anim && anim->isPlaying(); }
};

}  // namespace Script
