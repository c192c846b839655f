// gen_sounds: synthesises the game's sound effects and music loops as 16-bit mono WAV files.
//
//   gen_sounds OUT_DIR    writes OUT_DIR/Sound/*.wav and OUT_DIR/Sound/BGM/*.wav
//
// Every sound is made from a few soft voices (sine bells, a mellow electric piano, plucks,
// filtered noise) with a small room reverb. The music is rendered twice over its loop length
// and the second pass kept, so note and reverb tails run over the loop point without a seam.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "kit/generator_run.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kEffectRate = 22050;
constexpr int kMusicRate = 16000;

using Buffer = std::vector<float>;

/* NOISE AND PITCH */

// A fixed-seed generator, so every run writes the same bytes.
struct Random {
    uint32_t state;
    explicit Random(uint32_t seed) : state(seed ? seed : 1) {}
    float Next() {  // -1..1
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state & 0xFFFFFF) / 8388607.5f - 1.0f;
    }
};

double Midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

/* VOICES: each adds one note into a buffer, starting at `at` seconds */

void Mix(Buffer& out, int rate, double at, double seconds, const std::function<double(double)>& wave) {
    const long start = std::lround(at * rate);
    const long count = std::lround(seconds * rate);
    for (long i = 0; i < count; ++i) {
        long k = start + i;
        if (k < 0) continue;
        if (k >= static_cast<long>(out.size())) break;
        out[k] += static_cast<float>(wave(static_cast<double>(i) / rate));
    }
}

// Soft attack (`attack` s), then an exponential decay with time constant `decay` s.
double Envelope(double t, double attack, double decay) {
    double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    return rise * rise * (3 - 2 * rise) * std::exp(-t / decay);
}

// A glassy bell: a fundamental with a few quieter, faster-fading partials.
void Bell(Buffer& out, int rate, double at, double freq, double gain, double decay = 0.45) {
    struct Partial {
        double ratio, level, attack, decay;
    };
    const Partial partials[] = {
        {1.0, 1.0, 0.004, 1.0}, {2.0, 0.35, 0.002, 0.5}, {3.01, 0.12, 0.002, 0.3}, {5.43, 0.05, 0.001, 0.15}};
    Mix(out, rate, at, decay * 6, [=](double t) {
        double v = 0;
        for (const Partial& p : partials)
            if (freq * p.ratio < rate * 0.45)  // nothing above the file's highest frequency
                v +=
                    p.level * std::sin(2 * kPi * freq * p.ratio * t) * Envelope(t, p.attack, decay * p.decay);
        return gain * v;
    });
}

// A mellow electric piano: two-operator FM whose brightness fades with the note.
void Piano(Buffer& out, int rate, double at, double freq, double gain, double length) {
    Mix(out, rate, at, length + 1.2, [=](double t) {
        double release = t > length ? std::exp(-(t - length) / 0.18) : 1.0;
        double env = Envelope(t, 0.006, 0.9) * release;
        double index = 1.3 * std::exp(-t / 0.25);
        double mod = std::sin(2 * kPi * freq * t) * index;
        return gain * env * std::sin(2 * kPi * freq * t + mod);
    });
}

// A round bass: a sine with a touch of its octave.
void Bass(Buffer& out, int rate, double at, double freq, double gain, double length) {
    Mix(out, rate, at, length + 0.3, [=](double t) {
        double release = t > length ? std::exp(-(t - length) / 0.06) : 1.0;
        double env = Envelope(t, 0.012, 1.6) * release;
        return gain * env * (std::sin(2 * kPi * freq * t) + 0.18 * std::sin(4 * kPi * freq * t));
    });
}

// A plucked string (Karplus-Strong), damped for a soft tone.
void Pluck(Buffer& out, int rate, double at, double freq, double gain, double seconds, uint32_t seed) {
    const int period = std::max(2, static_cast<int>(std::lround(rate / freq)));
    std::vector<float> line(period);
    Random rnd(seed);
    float low = 0;
    for (float& s : line) {  // low-passed noise burst: no harsh attack
        low += (rnd.Next() - low) * 0.5f;
        s = low;
    }
    const long start = std::lround(at * rate), count = std::lround(seconds * rate);
    int pos = 0;
    for (long i = 0; i < count; ++i) {
        float a = line[pos], b = line[(pos + 1) % period];
        line[pos] = 0.4985f * (a + b);
        pos = (pos + 1) % period;
        long k = start + i;
        if (k >= 0 && k < static_cast<long>(out.size()))
            out[k] += static_cast<float>(gain * a * std::min(1.0, i / (0.002 * rate)));
    }
}

// Band-limited noise: a one-pole low-pass over white noise minus a slower one (a soft band).
void Noise(Buffer& out, int rate, double at, double seconds, double gain, double bright, uint32_t seed,
           const std::function<double(double)>& env) {
    Random rnd(seed);
    float fast = 0, slow = 0;
    const float a = static_cast<float>(bright), b = static_cast<float>(bright * 0.15);
    Mix(out, rate, at, seconds, [&](double t) {
        float n = rnd.Next();
        fast += (n - fast) * a;
        slow += (n - slow) * b;
        return gain * (fast - slow) * env(t);
    });
}

// A soft kick: a sine whose pitch falls quickly.
void Kick(Buffer& out, int rate, double at, double gain) {
    Mix(out, rate, at, 0.35, [=](double t) {
        double phase = 2 * kPi * (50 * t + 60 * 0.04 * (1 - std::exp(-t / 0.04)));
        return gain * std::sin(phase) * Envelope(t, 0.002, 0.09);
    });
}

/* EFFECTS */

// A small room: four damped feedback combs in parallel, then two all-passes.
Buffer Reverb(const Buffer& in, int rate, double wet, double size = 1.0) {
    const double combMs[] = {29.7, 37.1, 41.1, 43.7};
    const double allMs[] = {5.0, 1.7};
    Buffer sum(in.size(), 0);
    for (double ms : combMs) {
        const size_t d = static_cast<size_t>(ms * size * rate / 1000);
        Buffer line(d, 0);
        size_t p = 0;
        float damp = 0;
        for (size_t i = 0; i < in.size(); ++i) {
            float y = line[p];
            damp += (y - damp) * 0.45f;
            line[p] = in[i] + damp * 0.78f;
            p = (p + 1) % d;
            sum[i] += y * 0.25f;
        }
    }
    for (double ms : allMs) {
        const size_t d = static_cast<size_t>(ms * rate / 1000);
        Buffer line(d, 0);
        size_t p = 0;
        for (float& s : sum) {
            float buf = line[p];
            float y = -s * 0.5f + buf;
            line[p] = s + buf * 0.5f;
            p = (p + 1) % d;
            s = y;
        }
    }
    Buffer out(in.size());
    for (size_t i = 0; i < in.size(); ++i) out[i] = static_cast<float>(in[i] + wet * sum[i]);
    return out;
}

// Scales to `peak` and fades the last `fade` seconds to silence (no click at the end).
void Finish(Buffer& b, int rate, double peak, double fade) {
    float top = 0;
    for (float s : b) top = std::max(top, std::fabs(s));
    if (top > 0)
        for (float& s : b) s = static_cast<float>(s * peak / top);
    const long n = std::min(static_cast<long>(b.size()), std::lround(fade * rate));
    for (long i = 0; i < n; ++i) {
        double g = static_cast<double>(i) / n;
        b[b.size() - 1 - i] *= static_cast<float>(g * g);
    }
}

/* FILES */

bool WriteWav(const std::filesystem::path& path, const Buffer& samples, int rate) {
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](uint16_t v) {
        f.put(static_cast<char>(v & 0xFF));
        f.put(static_cast<char>(v >> 8));
    };
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * 2));
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    for (float s : samples) {
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        u16(static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return static_cast<bool>(f);
}

/* SOUND EFFECTS */

struct Effect {
    const char* name;
    double seconds;
    double peak;
    std::function<void(Buffer&)> make;
};

Buffer Render(const Effect& e) {
    Buffer b(static_cast<size_t>(e.seconds * kEffectRate), 0);
    e.make(b);
    return b;
}

const std::vector<Effect>& Effects() {
    const int r = kEffectRate;
    static const std::vector<Effect> effects = {
        // A soft wooden tap for every button.
        {"velotrace_btn", 0.16, 0.5,
         [r](Buffer& b) {
             Mix(b, r, 0, 0.12, [](double t) {
                 double f = 620 + 380 * std::exp(-t / 0.012);
                 return std::sin(2 * kPi * f * t) * Envelope(t, 0.001, 0.025);
             });
             Noise(b, r, 0, 0.03, 0.25, 0.6, 11, [](double t) { return std::exp(-t / 0.006); });
             b = Reverb(b, r, 0.12, 0.6);
         }},
        // Two quick bright notes, a coin landing in the purse.
        {"velotrace_coin", 0.45, 0.45,
         [r](Buffer& b) {
             Bell(b, r, 0.0, Midi(83), 0.7, 0.08);
             Bell(b, r, 0.06, Midi(88), 1.0, 0.16);
             b = Reverb(b, r, 0.18);
         }},
        // A sparkling ding for each star.
        {"velotrace_star", 0.9, 0.5,
         [r](Buffer& b) {
             Bell(b, r, 0.0, Midi(84), 1.0, 0.22);
             Bell(b, r, 0.0, Midi(91), 0.35, 0.15);
             for (int i = 0; i < 5; ++i) Bell(b, r, 0.05 + i * 0.045, Midi(96 + (i % 3) * 2), 0.12, 0.05);
             b = Reverb(b, r, 0.3);
         }},
        // A gauge filling up: a rising run of soft notes.
        {"velotrace_gaugeup", 0.95, 0.5,
         [r](Buffer& b) {
             const int steps[] = {0, 2, 4, 7, 9, 12, 14, 16};
             for (int i = 0; i < 8; ++i) Piano(b, r, i * 0.07, Midi(67 + steps[i]), 0.5 + i * 0.06, 0.07);
             b = Reverb(b, r, 0.25);
         }},
        // A reward: a major arpeggio and a held chord with a shimmer on top.
        {"velotrace_getskin", 1.5, 0.5,
         [r](Buffer& b) {
             const int notes[] = {72, 76, 79, 84};
             for (int i = 0; i < 4; ++i) Piano(b, r, i * 0.09, Midi(notes[i]), 0.7, 0.12);
             for (int n : {72, 76, 79, 84}) Piano(b, r, 0.4, Midi(n), 0.45, 0.6);
             for (int i = 0; i < 6; ++i) Bell(b, r, 0.42 + i * 0.06, Midi(91 + (i % 2) * 5), 0.12, 0.08);
             b = Reverb(b, r, 0.35);
         }},
        // A party popper: a soft pop, then confetti rustling down with a few glints.
        {"velotrace_confetti1", 1.0, 0.5,
         [r](Buffer& b) {
             Kick(b, r, 0, 0.6);
             Noise(b, r, 0, 0.05, 0.7, 0.5, 21, [](double t) { return std::exp(-t / 0.012); });
             Noise(b, r, 0.03, 0.8, 0.25, 0.7, 22, [](double t) { return Envelope(t, 0.05, 0.25); });
             Random rnd(23);
             for (int i = 0; i < 7; ++i)
                 Bell(b, r, 0.05 + i * 0.08 + rnd.Next() * 0.02, Midi(86 + ((i * 5) % 12)), 0.14, 0.06);
             b = Reverb(b, r, 0.3);
         }},
        // The picture finished: two pops and a bright chord.
        {"velotrace_confetti2", 1.6, 0.5,
         [r](Buffer& b) {
             for (double at : {0.0, 0.12}) {
                 Kick(b, r, at, 0.5);
                 Noise(b, r, at, 0.05, 0.6, 0.5, 31 + static_cast<uint32_t>(at * 100),
                       [](double t) { return std::exp(-t / 0.012); });
             }
             Noise(b, r, 0.05, 1.2, 0.2, 0.7, 33, [](double t) { return Envelope(t, 0.08, 0.35); });
             for (int n : {72, 76, 79, 83}) Piano(b, r, 0.15, Midi(n), 0.4, 0.7);
             for (int i = 0; i < 8; ++i) Bell(b, r, 0.2 + i * 0.07, Midi(88 + (i * 7) % 12), 0.12, 0.07);
             b = Reverb(b, r, 0.35);
         }},
        // Magic: a shimmering glissando upward with twinkles.
        {"velotrace_magicpen", 1.3, 0.5,
         [r](Buffer& b) {
             Mix(b, r, 0, 1.0, [](double t) {
                 double f = 500 * std::pow(2.0, t * 2.2);
                 double phase = 2 * kPi * 500 * (std::pow(2.0, t * 2.2) - 1) / (2.2 * std::log(2.0));
                 double env = Envelope(t, 0.15, 0.45);
                 return 0.35 * env * (std::sin(phase) + 0.3 * std::sin(2 * phase)) *
                        (0.8 + 0.2 * std::sin(2 * kPi * 9 * t)) * (f < 4000 ? 1 : 0);
             });
             for (int i = 0; i < 10; ++i) Bell(b, r, 0.08 + i * 0.08, Midi(84 + (i * 5) % 14), 0.18, 0.07);
             b = Reverb(b, r, 0.4, 1.2);
         }},
        // The level is over: a short cheerful phrase ending on the tonic.
        {"velotrace_levelend", 2.2, 0.5,
         [r](Buffer& b) {
             const int melody[] = {72, 74, 76, 79, 76, 84};
             const double when[] = {0.0, 0.12, 0.24, 0.36, 0.54, 0.72};
             for (int i = 0; i < 6; ++i) Piano(b, r, when[i], Midi(melody[i]), 0.6, i == 5 ? 0.9 : 0.12);
             for (int n : {48, 55, 64, 67}) Piano(b, r, 0.72, Midi(n), 0.35, 0.9);
             Bell(b, r, 0.72, Midi(96), 0.15, 0.3);
             b = Reverb(b, r, 0.35);
         }},
        // Something opened: a soft whoosh and two rising chimes.
        {"velotrace_unlock", 1.3, 0.5,
         [r](Buffer& b) {
             Noise(b, r, 0, 0.5, 0.3, 0.3, 41,
                   [](double t) { return std::sin(kPi * std::min(1.0, t / 0.5)); });
             Bell(b, r, 0.25, Midi(79), 0.8, 0.25);
             Bell(b, r, 0.4, Midi(86), 1.0, 0.35);
             b = Reverb(b, r, 0.35);
         }},
        // A finished picture comes alive: a harp sweeping up over the tonic chord.
        {"velotrace_picture", 1.8, 0.5,
         [r](Buffer& b) {
             const int notes[] = {60, 64, 67, 72, 76, 79, 84, 88};
             for (int i = 0; i < 8; ++i) Pluck(b, r, i * 0.055, Midi(notes[i]), 0.6, 1.4, 61 + i);
             Bell(b, r, 0.45, Midi(96), 0.2, 0.3);
             b = Reverb(b, r, 0.4, 1.2);
         }},
    };
    return effects;
}

// The pen on paper: a soft felt rustle that loops without a seam (it is played again and again
// while the pen moves), so its two ends are cross-faded.
Buffer MarkerLoop() {
    const int rate = kEffectRate;
    const size_t n = rate / 2, overlap = rate / 10;
    Buffer raw(n + overlap, 0);
    Noise(raw, rate, 0, static_cast<double>(raw.size()) / rate, 1.0, 0.25, 51,
          [](double t) { return 0.8 + 0.2 * std::sin(2 * kPi * 6 * t); });
    Buffer out(raw.begin(), raw.begin() + n);
    for (size_t i = 0; i < overlap; ++i) {
        float g = static_cast<float>(i) / overlap;
        out[i] = out[i] * g + raw[n + i] * (1 - g);
    }
    float top = 0;
    for (float s : out) top = std::max(top, std::fabs(s));
    for (float& s : out) s = s * 0.22f / top;
    return out;
}

/* MUSIC */

struct Song {
    const char* name;
    double bpm;
    int bars;                 // 4 beats each
    std::vector<int> chords;  // root note per bar (MIDI), cycled
    std::vector<bool> minor;  // per chord
    std::vector<int> scale;   // melody scale steps above the key
    int key;                  // MIDI note of the melody's tonic
    int style;                // 0 piano arpeggios, 1 plucked guitar, 2 bells and pads
    uint32_t seed;
};

// Renders one loop of a song: chords, bass, a gentle beat and a melody drawn from its scale.
Buffer RenderSong(const Song& s) {
    const int rate = kMusicRate;
    const double beat = 60.0 / s.bpm, loop = beat * 4 * s.bars;
    Buffer b(static_cast<size_t>(std::lround(loop * 2 * rate)), 0);
    Random rnd(s.seed);
    // The same notes in two passes; the second holds the tails of the first.
    std::vector<std::function<void(double)>> notes;
    int melodyStep = 0;
    for (int bar = 0; bar < s.bars; ++bar) {
        const size_t c = bar % s.chords.size();
        const int root = s.chords[c];
        const bool minor = s.minor[c % s.minor.size()];
        const int third = root + (minor ? 3 : 4), fifth = root + 7;
        const double t0 = bar * 4 * beat;
        notes.push_back([=, &b](double off) { Bass(b, rate, off + t0, Midi(root - 12), 0.45, beat * 1.8); });
        notes.push_back(
            [=, &b](double off) { Bass(b, rate, off + t0 + 2 * beat, Midi(root - 12), 0.35, beat * 1.6); });
        const int chord[] = {root, third, fifth, root + 12, fifth, third, root + 12, third + 12};
        for (int i = 0; i < 8; ++i) {
            const double at = t0 + i * beat / 2;
            const int n = chord[i];
            if (s.style == 0)
                notes.push_back(
                    [=, &b](double off) { Piano(b, rate, off + at, Midi(n), 0.16, beat * 0.45); });
            else if (s.style == 1)
                notes.push_back([=, &b](double off) {
                    Pluck(b, rate, off + at, Midi(n), 0.3, 1.2, s.seed + bar * 8 + i);
                });
            else if (i % 2 == 0)
                notes.push_back([=, &b](double off) { Bell(b, rate, off + at, Midi(n + 12), 0.08, 0.35); });
        }
        if (s.style == 2)
            for (int n : {root, third, fifth})
                notes.push_back([=, &b](double off) { Piano(b, rate, off + t0, Midi(n), 0.1, beat * 3.6); });
        // The beat: a soft kick on 1 and 3, a brushed shaker on the off-beats.
        for (int i = 0; i < 4; ++i) {
            const double at = t0 + i * beat;
            if (i % 2 == 0) notes.push_back([=, &b](double off) { Kick(b, rate, off + at, 0.3); });
            const uint32_t seed = s.seed * 131 + bar * 4 + i;
            notes.push_back([=, &b](double off) {
                Noise(b, rate, off + at + beat / 2, 0.08, 0.04, 0.6, seed,
                      [](double t) { return Envelope(t, 0.004, 0.02); });
            });
        }
        // The melody: a slow walk over the scale, resting now and then, ending each phrase home.
        for (int i = 0; i < 4; ++i) {
            const double at = t0 + i * beat;
            const bool phraseEnd = (bar % 4 == 3 && i >= 2);
            if (!phraseEnd && rnd.Next() < -0.45) continue;  // a rest
            int move = static_cast<int>(std::lround(rnd.Next() * 2));
            melodyStep = std::clamp(melodyStep + move, 0, static_cast<int>(s.scale.size()) - 1);
            if (phraseEnd) melodyStep = (i == 3) ? 0 : 2;
            const int octaves = melodyStep / static_cast<int>(s.scale.size());
            const int n = s.key + 12 + s.scale[melodyStep % s.scale.size()] + 12 * octaves;
            const double len = phraseEnd && i == 3 ? beat * 0.9 : beat * 0.7;
            notes.push_back([=, &b](double off) {
                if (s.style == 2)
                    Bell(b, rate, off + at, Midi(n), 0.22, 0.5);
                else
                    Piano(b, rate, off + at, Midi(n), 0.26, len);
            });
        }
    }
    for (double off : {0.0, loop})
        for (auto& note : notes) note(off);
    Buffer wet = Reverb(b, rate, 0.35, 1.3);
    const size_t half = wet.size() / 2;
    Buffer out(wet.begin() + half, wet.end());
    float top = 0;
    for (float sample : out) top = std::max(top, std::fabs(sample));
    for (float& sample : out) sample = sample * 0.45f / top;
    return out;
}

const std::vector<Song>& Songs() {
    static const std::vector<Song> songs = {
        {"velotrace_BGM_1",
         92,
         8,
         {60, 57, 65, 67},
         {false, true, false, false},
         {0, 2, 4, 7, 9, 12, 14, 16},
         60,
         0,
         7},
        {"velotrace_BGM_2",
         84,
         8,
         {62, 59, 55, 57},
         {false, true, false, false},
         {0, 2, 4, 7, 9, 12, 14},
         62,
         1,
         19},
        {"velotrace_BGM_3",
         76,
         8,
         {65, 62, 58, 60},
         {false, true, false, false},
         {0, 2, 4, 7, 9, 12},
         65,
         2,
         29},
    };
    return songs;
}

}  // namespace

int main(int argc, char** argv) {
    kit::GeneratorRun run("gen_sounds", "OUT_DIR  (writes OUT_DIR/Sound/...)");
    if (!run.ParseArgs(argc, argv)) return 2;
    const std::filesystem::path sound = run.root() / "Sound", music = sound / "BGM";
    std::error_code ec;
    std::filesystem::create_directories(music, ec);
    if (ec) {
        std::cerr << "gen_sounds: cannot make " << music << ": " << ec.message() << "\n";
        return 1;
    }
    auto write = [&](const std::filesystem::path& path, const Buffer& b, int rate) {
        if (run.Written(WriteWav(path, b, rate), path))
            std::cout << path.string() << " " << b.size() / static_cast<double>(rate) << " s\n";
    };
    for (const Effect& e : Effects()) {
        Buffer b = Render(e);
        Finish(b, kEffectRate, e.peak, 0.05);
        write(sound / (std::string(e.name) + ".wav"), b, kEffectRate);
    }
    write(sound / "Sound_MakerPen.wav", MarkerLoop(), kEffectRate);
    for (const Song& s : Songs()) write(music / (std::string(s.name) + ".wav"), RenderSong(s), kMusicRate);
    return run.ExitCode();
}
