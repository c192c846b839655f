/*
 * Owns the one mixer and its backend and ties them to the frame loop. Install tears down the
 * previous setup, picks a backend, registers the WAV loader and adds two hooks: one pumps the
 * backend, the other copies the listener's volume and pause to the mixer and syncs every
 * registered source. Sources register themselves, and their list survives a re-install. A shutdown
 * hook takes everything down again.
 */
#include "engine/audio/audio_module.h"

#include <algorithm>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

namespace {

struct AudioState {
    std::unique_ptr<AudioMixer> mixer;
    std::unique_ptr<AudioBackend> backend;
    std::vector<AudioSource*> sources;
    std::vector<ListenerToken> hooks;
    bool installed = false;
};

AudioState& S() {
    static AudioState s;
    return s;
}

// "sfx/hit.wav" gives "hit.wav"; a path without a slash is returned whole.
std::string BaseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void Teardown() {
    AudioState& s = S();
    // The backend must stop pulling before the mixer it reads from is destroyed below.
    if (s.backend) s.backend->Stop();
    for (ListenerToken t : s.hooks) World::RemoveHook(t);
    s.hooks.clear();
    s.backend.reset();
    s.mixer.reset();
    s.installed = false;
}

}  // namespace

void AudioModule::Install(std::unique_ptr<AudioBackend> backend) {
    AudioState& s = S();
    // Read before Teardown clears the flag, so that re-installing doesn't add a second shutdown
    // hook.
    bool first = !s.installed;
    Teardown();
    if (backend) {
        s.mixer = std::make_unique<AudioMixer>(backend->sampleRate());
        if (!backend->Start(s.mixer.get())) {
            Log::Warning(std::string("Audio output ") + backend->name() + " did not start; sound is silent.");
            // Dropping the failed backend leads into the silent branch below, which replaces the
            // mixer with one made for the silent backend's rate.
            backend.reset();
        }
    }
    if (!backend) {
        backend = std::make_unique<SilentAudioBackend>();
        s.mixer = std::make_unique<AudioMixer>(backend->sampleRate());
        backend->Start(s.mixer.get());
    }
    s.backend = std::move(backend);
    s.installed = true;

    Resources::RegisterLoader<AudioClip>({".wav"}, [](const std::string& bytes, const std::string& path) {
        std::string error;
        auto clip = AudioClip::FromWav(bytes, BaseName(path), &error);
        if (!clip) Log::Error("Cannot read the sound " + path + ": " + error);
        return clip;
    });
    s.hooks.push_back(World::AddHook(
        FramePhase::Input,
        [] {
            // Looks the backend up at call time, and uses unscaled time so that time scaling
            // doesn't alter playback speed.
            if (S().backend) S().backend->Pump(Time::unscaledDeltaTime());
        },
        -1000));
    s.hooks.push_back(World::AddHook(
        FramePhase::LateUpdate,
        [] {
            AudioState& st = S();
            if (st.mixer) {
                st.mixer->SetMasterVolume(AudioListener::volume());
                st.mixer->SetMasterPaused(AudioListener::pause());
            }
            // Iterates over a copy, so sources may be added or removed during the loop; the null
            // check skips references that no longer resolve.
            std::vector<Ref<AudioSource>> snapshot(st.sources.begin(), st.sources.end());
            for (auto& r : snapshot)
                if (AudioSource* src = r.get()) src->Sync();
        },
        1000));
    if (first)
        World::AddShutdownHook([] {
            Teardown();
            // Volume and pause are static and would otherwise carry over into the next world.
            AudioListener::SetVolume(1);
            AudioListener::SetPause(false);
        });
}

bool AudioModule::IsInstalled() {
    return S().installed;
}

// Installing again destroys this mixer, so callers should fetch it anew and not keep the
// reference.
AudioMixer& AudioModule::Mixer() {
    if (!S().installed) Install();
    return *S().mixer;
}

const char* AudioModule::BackendName() {
    return S().backend ? S().backend->name() : "";
}

// Adding a source twice has no effect, so each one is synced once per frame.
void AudioModule::AddSource(AudioSource* src) {
    auto& v = S().sources;
    if (std::find(v.begin(), v.end(), src) == v.end()) v.push_back(src);
}

void AudioModule::RemoveSource(AudioSource* src) {
    auto& v = S().sources;
    v.erase(std::remove(v.begin(), v.end(), src), v.end());
}

}  // namespace engine
