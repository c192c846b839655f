/*
 * Turns elapsed time into whole frames for the mixer, with no output buffer.
 */
#include <cmath>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/silent_audio_backend.h"

namespace engine {

bool SilentAudioBackend::Start(AudioMixer* mixer) {
    mixer_ = mixer;
    pending_ = 0;
    return true;
}

void SilentAudioBackend::Pump(double seconds) {
    if (!mixer_ || seconds <= 0) return;
    pending_ += seconds * rate_;
    // The 1e-6 makes a sum like 479.9999999 count as 480; pending_ may then end slightly negative.
    double whole = std::floor(pending_ + 1e-6);
    pending_ -= whole;
    if (whole >= 1) mixer_->Mix(nullptr, static_cast<int>(whole));
}

}  // namespace engine
