/*
 * Builds clips of interleaved float samples, either silent, decoded from 16-bit PCM WAV bytes or
 * generated as a sine tone. FromWav and Tone both get their clip from Create, which checks the
 * format and sizes the buffer, and then fill the samples in place. SetData and GetData copy ranges
 * in and out of that same buffer. A failed build returns null, and a refused copy returns false
 * without copying anything.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr int kMaxChannels = 8;
constexpr int kMaxFrequency = 384000;

// Assembles the value byte by byte, lowest first. Going through uint8_t keeps bytes of 0x80 and
// above from sign-extending over the others. The caller must make sure that four bytes exist at
// `at`.
uint32_t U32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

uint16_t U16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, int frames, int channels,
                                             int frequency) {
    // Zero frames is a valid, empty clip; only a negative count is refused.
    if (frames < 0 || channels < 1 || channels > kMaxChannels || frequency < 1 || frequency > kMaxFrequency) {
        Log::Error("AudioClip.Create: bad format for " + name);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->frames_ = frames;
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    clip->data_.assign(static_cast<size_t>(frames) * channels, 0.0f);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromWav(const std::string& b, const std::string& name,
                                              std::string* error) {
    auto fail = [&](const char* why) -> std::shared_ptr<AudioClip> {
        if (error) *error = why;
        return nullptr;
    };
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        return fail("not a RIFF WAVE file");
    size_t at = 12;
    bool haveFormat = false;
    int channels = 0, frequency = 0, bits = 0, blockAlign = 0;
    // Eight bytes of chunk header must remain. This also keeps body within the file, so the
    // subtraction for available cannot wrap.
    while (at + 8 <= b.size()) {
        std::string id = b.substr(at, 4);
        size_t size = U32(b, at + 4);
        size_t body = at + 8;
        size_t available = b.size() - body;
        if (id == "fmt ") {
            if (size < 16 || available < 16) return fail("short format chunk");
            uint16_t tag = U16(b, body);
            channels = U16(b, body + 2);
            // A rate above INT_MAX turns negative here and is refused by the range check below.
            frequency = static_cast<int>(U32(b, body + 4));
            blockAlign = U16(b, body + 12);
            bits = U16(b, body + 14);
            if (tag == 0xFFFE && size >= 40 && available >= 40)
                tag = U16(b, body + 24);  // extensible: sub-format
            if (tag != 1) return fail("not PCM");
            if (bits != 16) return fail("not 16-bit");
            // Requiring blockAlign to equal channels * 2 also rules out zero, which the data
            // branch divides by.
            if (channels < 1 || channels > kMaxChannels || frequency < 1 || frequency > kMaxFrequency ||
                blockAlign != channels * 2)
                return fail("bad format values");
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return fail("data before format");
            size_t bytes = std::min(size, available);  // a cut file keeps the frames it has
            // Partial frames at the end are dropped by the division: 10 bytes of 16-bit stereo
            // make 2 frames.
            if (bytes / blockAlign > static_cast<size_t>(INT_MAX)) return fail("too long");
            int frames = static_cast<int>(bytes / blockAlign);
            auto clip = Create(name, frames, channels, frequency);
            if (!clip) return fail("bad format values");
            const char* p = b.data() + body;
            // The buffer holds frames * channels samples of two bytes each, which is at most
            // `bytes`, so the reads stay inside the file.
            for (size_t i = 0; i < clip->data_.size(); ++i) {
                int16_t s;
                std::memcpy(&s, p + i * 2, 2);  // little-endian host
                // Maps -32768 to -1.0 and 32767 to just under 1.0.
                clip->data_[i] = s / 32768.0f;
            }
            return clip;
        }
        // A skipped chunk that claims more than the file holds ends the search, as no further
        // header can be found.
        if (size > available) break;
        // Chunks are padded to an even length, so a 5-byte body moves on by 6.
        at = body + size + (size & 1);
    }
    return fail(haveFormat ? "no data chunk" : "no format chunk");
}

std::shared_ptr<AudioClip> AudioClip::Tone(const std::string& name, float seconds, float hertz,
                                           int frequency) {
    // Half a second at 44100 Hz makes 22050 frames. Negative seconds give a negative count, which
    // Create refuses.
    int frames = static_cast<int>(std::lround(seconds * frequency));
    auto clip = Create(name, frames, 1, frequency);
    if (!clip) return nullptr;
    for (int i = 0; i < frames; ++i)
        clip->data_[i] = 0.5f * std::sin(2.0 * 3.14159265358979 * hertz * i / frequency);
    return clip;
}

// `offset` counts frames while `count` counts single floats across all channels. A stereo clip of
// 100 frames holds 200 floats, so offset 90 starts at 180 and leaves room for 20.
bool AudioClip::SetData(const float* data, size_t count, int offset) {
    if (!data || offset < 0 || offset > frames_) return false;
    size_t start = static_cast<size_t>(offset) * channels_;
    // Since start never exceeds the buffer size, subtracting cannot wrap, whereas start + count
    // could overflow for a huge count.
    if (count > data_.size() - start) return false;
    std::memcpy(data_.data() + start, data, count * sizeof(float));
    return true;
}

bool AudioClip::GetData(float* data, size_t count, int offset) const {
    if (!data || offset < 0 || offset > frames_) return false;
    size_t start = static_cast<size_t>(offset) * channels_;
    if (count > data_.size() - start) return false;
    std::memcpy(data, data_.data() + start, count * sizeof(float));
    return true;
}

bool AudioClip::LoadAudioData() {
    loadState_ = AudioDataLoadState::Loaded;
    return true;
}

// Only the state flag changes; the samples stay in memory and GetData still returns them.
bool AudioClip::UnloadAudioData() {
    loadState_ = AudioDataLoadState::Unloaded;
    return true;
}

}  // namespace engine
