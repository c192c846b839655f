#pragma once
// `SilentAudioBackend`: output for tests and headless runs: the sound is discarded and voices move
// on by the frames of each Pump (the frame's unscaled delta).
#include "engine/audio/audio_backend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
  public:
    explicit SilentAudioBackend(int sampleRate = 48000) : rate_(sampleRate) {}
    int sampleRate() const override { return rate_; }
    bool Start(AudioMixer* mixer) override;
    void Stop() override { mixer_ = nullptr; }
    void Pump(double seconds) override;
    const char* name() const override { return "silent"; }

  private:
    int rate_;
    AudioMixer* mixer_ = nullptr;
    double pending_ = 0;  // fraction of a frame carried to the next pump
};

}  // namespace engine
