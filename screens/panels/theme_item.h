#pragma once
// `ThemeItem`: one decoration object of the room. It plays its appearance clip and particles
// when its room-theme step is bought.
#include "engine/anim/clip_player.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/particles/particles.h"

class ThemeItem : public engine::Behaviour {
  public:
    /* AUTHORED */
    engine::Ref<engine::ClipPlayer> _anim;
    engine::Ref<engine::Particles> _openParticle, _centerParticle, _resultParticle;

    // The reveal: `_anim`'s clip and the open particle (nothing without `_anim`).
    void ShowTheme();
    void StopResultParticle();
    void PlayCenterParticle();
    // Plays the result particle and stops it 2 s later (game time).
    void PlayResultParticle();
    void StartCo_StopResultParticle();

  private:
    engine::Routine CoStopResultParticle();
};
