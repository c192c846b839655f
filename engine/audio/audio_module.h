#pragma once
// `AudioModule`: installs audio in the current world: the ".wav" loader of `AudioClip`, the mixer
// and its backend, and the frame hooks (the backend is pumped at the start of each frame, source
// settings are pushed after LateUpdate). Shut down with the world.
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_mixer.h"

namespace engine {

class AudioSource;

class AudioModule {
  public:
    // Uses `backend` when given and it starts, else the silent backend (logged). Re-installing
    // replaces the previous backend and stops every voice.
    static void Install(std::unique_ptr<AudioBackend> backend = nullptr);
    static bool IsInstalled();
    // The mixer; installs the silent backend first when audio is not installed.
    static AudioMixer& Mixer();
    static const char* BackendName();  // "" when not installed

    // Internal, for sources.
    static void AddSource(AudioSource* s);
    static void RemoveSource(AudioSource* s);
};

}  // namespace engine
