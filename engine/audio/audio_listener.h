#pragma once
// `AudioListener`: the ears of the scene; the last one enabled is active. Volume and pause are global.
#include "engine/core/behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
  public:
    ~AudioListener() override;
    ENGINE_CLONEABLE(AudioListener)

    static float volume();
    static void SetVolume(float volume);  // 0..1, for every sound
    static bool pause();
    static void SetPause(bool paused);
    static AudioListener* Active();  // nullptr when none is enabled

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
