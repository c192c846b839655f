// WAV loading: any bytes decode to a consistent clip or to an error text.
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "fuzz_target.h"

// Passes the input to AudioClip::FromWav and traps on a failure without a message, or on a clip
// whose format, size or sample values are out of range.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogs();
    std::string error;
    auto clip = engine::AudioClip::FromWav(fuzz::Bytes(data, size), "fuzz", &error);
    if (!clip) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    if (clip->channels() <= 0 || clip->frequency() <= 0 || clip->samples() < 0) __builtin_trap();
    // samples() counts per channel: 100 samples in 2 channels need 200 floats.
    if (clip->data().size() != static_cast<size_t>(clip->samples()) * clip->channels()) __builtin_trap();
    for (float s : clip->data())
        if (!std::isfinite(s) || s < -1.0f || s > 1.0f) __builtin_trap();
    std::vector<float> head(static_cast<size_t>(clip->channels()));
    // Reads one float per channel from the start.
    if (clip->samples() > 0 && !clip->GetData(head.data(), head.size(), 0)) __builtin_trap();
    return 0;
}
