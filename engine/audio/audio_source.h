#pragma once
// `AudioSource`: plays clips from its object: one main clip (play, delayed play, pause, stop,
// time) and any number of one-shots. Volume, pitch, loop and mute apply at once; spatial blend
// mixes in distance roll-off and panning from the active `AudioListener`.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/behaviour.h"

namespace engine {

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

class AudioSource : public Behaviour {
  public:
    AudioSource() = default;
    AudioSource(const AudioSource& o);
    ~AudioSource() override;
    ENGINE_CLONEABLE(AudioSource)

    /* SETTINGS */
    std::shared_ptr<AudioClip> clip;  // changing it stops the main clip
    float volume = 1;                 // 0..1
    float pitch = 1;                  // playback rate
    bool loop = false;
    bool mute = false;       // keeps playing, silently
    int priority = 128;      // 0 most important .. 256 least
    float spatialBlend = 0;  // 0 flat, 1 fully positional
    float dopplerLevel = 1;  // kept for callers; no Doppler shift is mixed
    float spread = 0;        // degrees; kept for callers
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;  // Custom rolls off as Logarithmic
    float minDistance = 1, maxDistance = 500;
    bool playOnAwake = true;  // play the clip whenever enabled

    /* PLAYBACK */
    // Plays the clip from the start (resumes when paused). Refused with a warning when disabled.
    void Play();
    // Plays after `seconds`; the source counts as playing while it waits.
    void PlayDelayed(float seconds);
    // Plays `oneShot` once beside the main clip, at volume times `volumeScale`.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
    void Stop();  // the main clip and the one-shots
    void Pause();
    void UnPause();
    // The main clip plays (or waits for its delay), or a one-shot plays. Not while paused.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the main clip (0 when it does not play).
    float time() const;
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;

    // Audio module internal: pushes the current settings to the mixer.
    void Sync();

  private:
    VoiceParams Params(float volumeScale) const;
    void StartMain(double delay);
    VoiceId voice_ = 0;
    std::shared_ptr<AudioClip> voiceClip_;
    bool paused_ = false;
    std::vector<std::pair<VoiceId, float>> oneShots_;  // voice, volume scale
};

}  // namespace engine
