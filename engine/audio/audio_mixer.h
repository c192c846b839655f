#pragma once
// `AudioMixer`: the voices that play clips, mixed into interleaved stereo float frames. Thread
// safe: the main thread starts and steers voices, the backend's thread (or the silent backend on
// the main thread) calls Mix. Voices beyond the real-voice limit keep time but are not heard,
// lowest priority (highest number) first.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

using VoiceId = uint64_t;

struct VoiceParams {
    float gainLeft = 1, gainRight = 1;
    float pitch = 1;
    bool loop = false;
    int priority = 128;  // 0 is the most important
};

struct VoiceStatus {
    bool exists = false;  // false once it ended (or was never started)
    bool paused = false;
    bool waiting = false;  // still in its start delay
    double position = 0;   // seconds into the clip
};

class AudioMixer {
  public:
    explicit AudioMixer(int sampleRate = 48000, int maxRealVoices = 32);

    int sampleRate() const { return sampleRate_; }

    // Starts `clip` after `delaySeconds`; 0 for a missing clip.
    VoiceId Start(std::shared_ptr<const AudioClip> clip, const VoiceParams& params, double delaySeconds = 0);
    void Stop(VoiceId id);
    void SetPaused(VoiceId id, bool paused);
    void SetParams(VoiceId id, const VoiceParams& params);
    void SetPosition(VoiceId id, double seconds);
    VoiceStatus Status(VoiceId id) const;
    int VoiceCount() const;

    // Adds `frames` stereo frames into `out` (zeroed first) and moves every voice on; with a null
    // `out` the voices only move on.
    void Mix(float* out, int frames);
    // Global gain and pause (the listener's).
    void SetMasterVolume(float volume);
    void SetMasterPaused(bool paused);

  private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        VoiceParams params;
        double position = 0;     // clip frames
        double delayFrames = 0;  // output frames before it starts
        bool paused = false;
        bool done = false;
    };
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;

    mutable std::mutex mutex_;
    int sampleRate_;
    int maxRealVoices_;
    std::vector<Voice> voices_;
    float masterVolume_ = 1;
    bool masterPaused_ = false;
    std::vector<size_t> order_;  // scratch, Mix only
};

}  // namespace engine
