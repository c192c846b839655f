#pragma once
// `SdlAudioBackend`: the sound device through SDL2's audio callback; the callback thread pulls
// stereo float frames from the mixer. Nothing outside engine/platform includes SDL.
#include <cstdint>
#include <memory>

#include "engine/audio/audio_backend.h"

namespace engine {

class SdlAudioBackend : public AudioBackend {
  public:
    // Opens the default output device (48 kHz stereo); nullptr when SDL audio or the device
    // cannot be opened (the reason is logged as a warning).
    static std::unique_ptr<SdlAudioBackend> Open();
    ~SdlAudioBackend() override;

    int sampleRate() const override { return rate_; }
    bool Start(AudioMixer* mixer) override;
    void Stop() override;
    const char* name() const override { return "sdl"; }

  private:
    SdlAudioBackend() = default;
    static void Callback(void* self, uint8_t* stream, int bytes);
    uint32_t device_ = 0;
    int rate_ = 48000;
    AudioMixer* mixer_ = nullptr;  // read by the callback under the device lock
};

}  // namespace engine
