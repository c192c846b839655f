/*
 * Holds the playing voices and mixes them into stereo blocks. Start adds a voice and hands out an
 * id; the other calls look the voice up by that id and quietly do nothing once it has ended. Mix
 * ranks the voices, advances each one that is running, sums the heard ones into the output and
 * removes those that finished. One mutex guards the voices and master settings, so control calls
 * and Mix never overlap.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

namespace {
// Ids never repeat within a process, so a source holding an id of an old mixer finds nothing.
std::atomic<VoiceId> lastVoiceId{0};
}  // namespace

AudioMixer::AudioMixer(int sampleRate, int maxRealVoices)
    : sampleRate_(sampleRate > 0 ? sampleRate : 48000), maxRealVoices_(std::max(1, maxRealVoices)) {}

// The caller must hold mutex_, and the pointer is valid only until voices_ next changes.
AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    for (auto& v : voices_)
        if (v.id == id && !v.done) return &v;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const {
    return const_cast<AudioMixer*>(this)->Find(id);
}

VoiceId AudioMixer::Start(std::shared_ptr<const AudioClip> clip, const VoiceParams& params,
                          double delaySeconds) {
    // Ids are incremented before use and so begin at 1, which leaves 0 free to mean no voice.
    if (!clip || clip->samples() == 0) return 0;
    std::lock_guard lock(mutex_);
    Voice v;
    v.id = ++lastVoiceId;
    v.clip = std::move(clip);
    v.params = params;
    // Counted in output frames: half a second at 48000 Hz is 24000.
    v.delayFrames = delaySeconds > 0 ? delaySeconds * sampleRate_ : 0;
    VoiceId id = v.id;
    voices_.push_back(std::move(v));
    return id;
}

void AudioMixer::Stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; }),
                  voices_.end());
}

void AudioMixer::SetPaused(VoiceId id, bool paused) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->paused = paused;
}

void AudioMixer::SetParams(VoiceId id, const VoiceParams& params) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->params = params;
}

void AudioMixer::SetPosition(VoiceId id, double seconds) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) {
        // Positions are in the clip's own frames, so the clip's frequency applies here, not the
        // output rate. Seeking past the end lands on the end, where the next Mix that runs the
        // voice wraps a loop or finishes it.
        double frames = std::max(0.0, seconds) * v->clip->frequency();
        v->position = std::min(frames, static_cast<double>(v->clip->samples()));
    }
}

VoiceStatus AudioMixer::Status(VoiceId id) const {
    std::lock_guard lock(mutex_);
    VoiceStatus s;
    if (const Voice* v = Find(id)) {
        s.exists = true;
        s.paused = v->paused;
        s.waiting = v->delayFrames > 0;
        s.position = v->position / v->clip->frequency();
    }
    return s;
}

int AudioMixer::VoiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.done; }));
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioMixer::SetMasterPaused(bool paused) {
    std::lock_guard lock(mutex_);
    masterPaused_ = paused;
}

void AudioMixer::Mix(float* out, int frames) {
    if (out) std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    if (frames <= 0) return;
    std::lock_guard lock(mutex_);
    // The output is already zeroed, so a master pause yields silence, and neither positions nor
    // start delays move.
    if (masterPaused_) return;

    // Audible voices: the most important first, then the oldest.
    order_.clear();
    // Paused voices are left out, so they don't use up places under the real-voice limit.
    for (size_t i = 0; i < voices_.size(); ++i)
        if (!voices_[i].paused && !voices_[i].done) order_.push_back(i);
    // Start appends, so index order is age order and the stable sort keeps it among equal
    // priorities. Sorting indexes leaves voices_ itself in age order for the next block.
    std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
        return voices_[a].params.priority < voices_[b].params.priority;
    });

    int audible = 0;
    for (size_t index : order_) {
        Voice& v = voices_[index];
        const AudioClip& clip = *v.clip;
        int start = 0;
        if (v.delayFrames > 0) {
            // A delay of 700 with blocks of 512 leaves 188 after the first block; the second then
            // starts the voice at frame 188. A voice that waits the whole block takes no
            // real-voice place.
            if (v.delayFrames >= frames) {
                v.delayFrames -= frames;
                continue;
            }
            start = static_cast<int>(std::ceil(v.delayFrames));
            v.delayFrames = 0;
        }
        const bool heard = out && audible < maxRealVoices_;
        ++audible;
        const int channels = clip.channels();
        const double length = clip.samples();
        // Clip frames per output frame: a 44100 Hz clip at 48000 Hz and pitch 1 advances 0.91875.
        // A negative pitch counts as 0 and holds the voice in place.
        const double step =
            static_cast<double>(clip.frequency()) / sampleRate_ * std::max(0.0f, v.params.pitch);
        const float gl = v.params.gainLeft * masterVolume_, gr = v.params.gainRight * masterVolume_;
        const float* data = clip.data().data();
        if (length <= 0) {
            if (!v.params.loop) v.done = true;
            continue;
        }
        if (!heard) {
            // Keeps time without producing sound.
            double end = v.position + step * (frames - start);
            // A looping clip of 1000 frames that would reach 1020 carries on from 20.
            if (end >= length) {
                if (v.params.loop)
                    end = std::fmod(end, length);
                else
                    v.done = true;
            }
            v.position = end;
            continue;
        }
        for (int f = start; f < frames; ++f) {
            // Wrap or finish before reading, as the position may start at the end or be carried
            // past it by the last step.
            if (v.position >= length) {
                if (!v.params.loop) {
                    v.done = true;
                    break;
                }
                v.position = std::fmod(v.position, length);
            }
            size_t i0 = static_cast<size_t>(v.position);
            // On the last frame a loop blends towards frame 0 to join the seam, while a one-time
            // voice repeats its last frame instead of reading past the buffer.
            size_t i1 = i0 + 1 < static_cast<size_t>(length) ? i0 + 1 : (v.params.loop ? 0 : i0);
            float frac = static_cast<float>(v.position - static_cast<double>(i0));
            float l = data[i0 * channels] + (data[i1 * channels] - data[i0 * channels]) * frac;
            // Mono feeds both sides; with more than two channels only the first two are heard.
            float r = l;
            if (channels > 1)
                r = data[i0 * channels + 1] + (data[i1 * channels + 1] - data[i0 * channels + 1]) * frac;
            out[f * 2] += l * gl;
            out[f * 2 + 1] += r * gr;
            v.position += step;
        }
        // Catches a voice that reached its end on the block's last step, so it's removed now and
        // not one block later.
        if (!v.done && !v.params.loop && v.position >= length) v.done = true;
    }
    // Erasing must wait until the loop is over, because order_ holds indexes into voices_.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.done; }),
                  voices_.end());
    // Clamping comes after all voices are summed: 0.8 + 0.5 becomes 1.0.
    if (out)
        for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
