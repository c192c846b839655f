/*
 * Opens an SDL output device and feeds it from a mixer on SDL's audio thread. The device opens
 * paused, Start hands over the mixer and unpauses, and Stop takes it away again. The mixer pointer
 * is shared between threads and changes only under the device lock, which SDL also holds during
 * the callback.
 */
#include "engine/platform/sdl_audio.h"

#include <SDL.h>

#include <cstring>

#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"

namespace engine {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("SDL audio is not available: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = [](void* self, Uint8* stream, int bytes) { Callback(self, stream, bytes); };
    want.userdata = b.get();
    // Only the frequency may differ from the request, so the callback can rely on stereo floats;
    // the actual rate is read back from have.
    b->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (b->device_ == 0) {
        Log::Warning(std::string("No sound device could be opened: ") + SDL_GetError());
        // device_ is still 0, so the destructor skips its own quit and the subsystem is released
        // just once.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    b->rate_ = have.freq;
    return b;
}

SdlAudioBackend::~SdlAudioBackend() {
    Stop();
    if (device_) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SdlAudioBackend::Start(AudioMixer* mixer) {
    if (!device_) return false;
    SDL_LockAudioDevice(device_);
    mixer_ = mixer;
    SDL_UnlockAudioDevice(device_);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioBackend::Stop() {
    if (!device_) return;
    SDL_PauseAudioDevice(device_, 1);
    // Once the lock is obtained no callback is inside Mix, so after Stop returns the caller may
    // destroy the mixer.
    SDL_LockAudioDevice(device_);
    mixer_ = nullptr;
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::Callback(void* self, uint8_t* stream, int bytes) {
    auto* b = static_cast<SdlAudioBackend*>(self);
    // A frame is two floats, 8 bytes, so 8192 bytes make 1024 frames.
    int frames = bytes / static_cast<int>(2 * sizeof(float));
    if (b->mixer_)
        b->mixer_->Mix(reinterpret_cast<float*>(stream), frames);
    else
        std::memset(stream, 0, static_cast<size_t>(bytes));
}

}  // namespace engine
