/*
 * Keeps the process-wide listener state: the enabled listeners in order of enabling, plus a volume
 * and pause flag that are only stored here for others to read.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

struct ListenerState {
    std::vector<AudioListener*> enabled;
    float volume = 1;
    bool paused = false;
};

ListenerState& L() {
    static ListenerState s;
    return s;
}

}  // namespace

// Removes the pointer even if OnDisable never ran, so Active cannot return a destroyed listener.
AudioListener::~AudioListener() {
    auto& v = L().enabled;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

float AudioListener::volume() {
    return L().volume;
}
void AudioListener::SetVolume(float volume) {
    L().volume = std::clamp(volume, 0.0f, 1.0f);
}
bool AudioListener::pause() {
    return L().paused;
}
void AudioListener::SetPause(bool paused) {
    L().paused = paused;
}
AudioListener* AudioListener::Active() {
    return L().enabled.empty() ? nullptr : L().enabled.back();
}

// Erasing first keeps one entry per listener and moves a re-enabled one to the back, where Active
// looks.
void AudioListener::OnEnable() {
    auto& v = L().enabled;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    v.push_back(this);
}

// If this was the active listener, the one enabled most recently before it takes over.
void AudioListener::OnDisable() {
    auto& v = L().enabled;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

}  // namespace engine
