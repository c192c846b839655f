/*
 * Drives one main voice and a list of one-shot voices in the shared mixer, holding only their ids.
 * Starting a sound computes its gains and pan from the current settings and the active listener.
 * After that the audio module calls Sync each frame, which forgets ended voices and pushes fresh
 * settings to the rest. Stopping and queries use the mixer only if audio is installed, while
 * starting a sound installs it when needed.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_module.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {

namespace {

// Gain for a distance. With minimum 1 and maximum 5, distance 3 gives 0.5 in Linear mode. The
// other modes divide the minimum by the distance, so 4 gives 0.25, and past the maximum the gain
// stays level instead of reaching zero.
float Rolloff(AudioRolloffMode mode, float distance, float minDistance, float maxDistance) {
    minDistance = std::max(minDistance, 1e-4f);
    // If both limits end up equal, any greater distance returns 0 in Linear mode before the
    // division by their difference.
    maxDistance = std::max(maxDistance, minDistance);
    if (distance <= minDistance) return 1;
    if (mode == AudioRolloffMode::Linear)
        return distance >= maxDistance ? 0.0f : 1.0f - (distance - minDistance) / (maxDistance - minDistance);
    return minDistance / std::min(distance, maxDistance);
}

// The mixer when audio is installed; stopping and queries never install it.
AudioMixer* Installed() {
    return AudioModule::IsInstalled() ? &AudioModule::Mixer() : nullptr;
}

}  // namespace

// Copies the settings only. The voice ids, one-shots and pause flag start out empty, so a copy
// never steers the original's sounds. A new setting has to be added to this list to survive
// cloning.
AudioSource::AudioSource(const AudioSource& o)
    : Behaviour(o),
      clip(o.clip),
      volume(o.volume),
      pitch(o.pitch),
      loop(o.loop),
      mute(o.mute),
      priority(o.priority),
      spatialBlend(o.spatialBlend),
      dopplerLevel(o.dopplerLevel),
      spread(o.spread),
      rolloffMode(o.rolloffMode),
      minDistance(o.minDistance),
      maxDistance(o.maxDistance),
      playOnAwake(o.playOnAwake) {}

AudioSource::~AudioSource() {
    AudioModule::RemoveSource(this);
    Stop();
}

// Leaves loop at false; callers set it for the main voice, so one-shots never loop.
VoiceParams AudioSource::Params(float volumeScale) const {
    VoiceParams p;
    p.pitch = pitch;
    p.priority = priority;
    float gain = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * volumeScale;
    float pan = 0;
    float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    if (blend > 0 && gameObject()) {
        // Without an active listener, the default position and the standard right axis stand in
        // for the ears.
        Vector3 ear, right = Vector3::right();
        if (AudioListener* l = AudioListener::Active()) {
            ear = l->transform()->position();
            right = l->transform()->right();
        }
        Vector3 offset = transform()->position() - ear;
        float distance = offset.magnitude();
        float att = Rolloff(rolloffMode, distance, minDistance, maxDistance);
        // Mixes flat and distance gain: blend 0.5 with attenuation 0.2 gives 0.5 + 0.1 = 0.6.
        gain *= (1 - blend) + blend * att;
        // The dot product over the distance runs from -1 (fully left) to 1 (fully right). Almost
        // on top of the listener there is no usable direction, so the pan stays centred.
        if (distance > 1e-4f) pan = std::clamp(Vector3::Dot(offset, right) / distance, -1.0f, 1.0f) * blend;
    }
    // Only the far side is turned down: a pan of 0.25 gives left 0.75 and right 1 times the gain.
    p.gainLeft = gain * (pan > 0 ? 1 - pan : 1);
    p.gainRight = gain * (pan < 0 ? 1 + pan : 1);
    return p;
}

void AudioSource::StartMain(double delay) {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    AudioMixer& mixer = AudioModule::Mixer();
    if (voice_) mixer.Stop(voice_);
    voice_ = 0;
    paused_ = false;
    // Remembers which clip the voice was started with, so that a later change of `clip` can be
    // noticed.
    voiceClip_ = clip;
    if (!clip) return;
    VoiceParams p = Params(1);
    p.loop = loop;
    voice_ = mixer.Start(clip, p, delay);
}

void AudioSource::Play() {
    AudioMixer* mixer = Installed();
    // Resumes only if the paused voice still exists and belongs to the current clip; otherwise the
    // clip starts over.
    if (paused_ && voice_ && voiceClip_ == clip && mixer && mixer->Status(voice_).exists) {
        UnPause();
        return;
    }
    StartMain(0);
}

void AudioSource::PlayDelayed(float seconds) {
    StartMain(std::max(0.0f, seconds));
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("PlayOneShot was called with a null AudioClip.");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    VoiceId id = AudioModule::Mixer().Start(oneShot, Params(volumeScale));
    // An id of 0 means the clip had no samples. The scale is kept because Sync recomputes the gain
    // every frame.
    if (id) oneShots_.emplace_back(id, volumeScale);
}

void AudioSource::Stop() {
    if (AudioMixer* mixer = Installed()) {
        if (voice_) mixer->Stop(voice_);
        for (auto& [id, scale] : oneShots_) mixer->Stop(id);
    }
    // The local state is cleared even when no mixer is installed, so no stale ids remain.
    oneShots_.clear();
    voice_ = 0;
    voiceClip_.reset();
    paused_ = false;
}

void AudioSource::Pause() {
    AudioMixer* mixer = Installed();
    // With nothing started there is nothing to pause, and the flag stays false.
    if (!mixer || (!voice_ && oneShots_.empty())) return;
    if (voice_) mixer->SetPaused(voice_, true);
    for (auto& [id, scale] : oneShots_) mixer->SetPaused(id, true);
    paused_ = true;
}

void AudioSource::UnPause() {
    AudioMixer* mixer = Installed();
    if (!paused_ || !mixer) return;
    if (voice_) mixer->SetPaused(voice_, false);
    for (auto& [id, scale] : oneShots_) mixer->SetPaused(id, false);
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    AudioMixer* mixer = Installed();
    if (paused_ || !mixer) return false;
    if (voice_ && voiceClip_ == clip && mixer->Status(voice_).exists) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const auto& s) { return mixer->Status(s.first).exists; });
}

float AudioSource::time() const {
    AudioMixer* mixer = Installed();
    if (!voice_ || voiceClip_ != clip || !mixer) return 0;
    // For an ended voice the status is a default one, so this gives 0.
    return static_cast<float>(mixer->Status(voice_).position);
}

void AudioSource::SetTime(float seconds) {
    if (AudioMixer* mixer = Installed(); mixer && voice_) mixer->SetPosition(voice_, seconds);
}

void AudioSource::Sync() {
    AudioMixer& mixer = AudioModule::Mixer();
    // Swapping the clip stops the old sound but doesn't start the new one; that takes another
    // Play.
    if (voice_ && voiceClip_ != clip) {
        mixer.Stop(voice_);
        voice_ = 0;
        voiceClip_.reset();
    }
    if (voice_) {
        if (!mixer.Status(voice_).exists) {
            voice_ = 0;
            voiceClip_.reset();
        } else {
            VoiceParams p = Params(1);
            p.loop = loop;
            mixer.SetParams(voice_, p);
        }
    }
    // Ended one-shots go first, so the loop below only updates voices that were still present.
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [&](const auto& s) { return !mixer.Status(s.first).exists; }),
                    oneShots_.end());
    for (auto& [id, scale] : oneShots_) mixer.SetParams(id, Params(scale));
    // Once every voice is gone the pause has nothing left to hold, and leaving it set would make
    // isPlaying false for later one-shots.
    if (!voice_ && oneShots_.empty()) paused_ = false;
}

void AudioSource::OnEnable() {
    AudioModule::AddSource(this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // A disabled source is no longer synced, so its voices are stopped along with it.
    AudioModule::RemoveSource(this);
    Stop();
}

}  // namespace engine
