// The audio mixer filling one 1024-frame stereo buffer at 44.1 kHz from 8, 32 and 64 looping
// stereo voices, against summing the same number of float buffers in a flat loop.
// The last line printed is "mixer vs flat sum: R" (the flat sum's time over the mixer's, 64
// voices: 1 would be as fast as the bare sum).
#include <benchmark/benchmark.h>

#include "ratio_reporter.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"

namespace {

constexpr int kRate = 44100;
constexpr int kFrames = 1024;
constexpr int kClipFrames = kRate;  // one second, stereo

// A stereo clip of two detuned tones, quiet enough that 64 voices rarely clip.
std::shared_ptr<engine::AudioClip> StereoClip() {
    auto clip = engine::AudioClip::Create("bench", kClipFrames, 2, kRate);
    std::vector<float> pcm(static_cast<size_t>(kClipFrames) * 2);
    for (int f = 0; f < kClipFrames; ++f) {
        pcm[f * 2] = 0.02f * std::sin(2 * 3.14159265f * 440 * f / kRate);
        pcm[f * 2 + 1] = 0.02f * std::sin(2 * 3.14159265f * 443 * f / kRate);
    }
    clip->SetData(pcm.data(), pcm.size(), 0);
    return clip;
}

float GainOf(int voice) {
    return 0.5f + 0.5f * static_cast<float>(voice % 7) / 6;
}

void BM_Mixer(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    auto clip = StereoClip();
    engine::AudioMixer mixer(kRate, voices);  // every voice heard
    for (int v = 0; v < voices; ++v) {
        engine::VoiceParams params;
        params.gainLeft = GainOf(v);
        params.gainRight = 1 - GainOf(v) / 2;
        params.loop = true;
        engine::VoiceId id = mixer.Start(clip, params);
        mixer.SetPosition(id, static_cast<double>(v) / voices);
    }
    std::vector<float> out(static_cast<size_t>(kFrames) * 2);
    for (auto _ : state) {
        mixer.Mix(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    if (mixer.VoiceCount() != voices) state.SkipWithError("voices ended");
    state.SetItemsProcessed(state.iterations() * voices * kFrames);
}
BENCHMARK(BM_Mixer)->Arg(8)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Baseline: the same samples read straight from each voice's place in the clip, scaled and added.
void BM_FlatSum(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    auto clip = StereoClip();
    const float* data = clip->data().data();
    std::vector<const float*> sources;
    for (int v = 0; v < voices; ++v)
        sources.push_back(data + static_cast<size_t>(v) * (kClipFrames - kFrames) / voices * 2);
    std::vector<float> out(static_cast<size_t>(kFrames) * 2);
    for (auto _ : state) {
        std::fill(out.begin(), out.end(), 0.0f);
        for (int v = 0; v < voices; ++v) {
            const float* src = sources[v];
            const float gl = GainOf(v), gr = 1 - GainOf(v) / 2;
            for (int f = 0; f < kFrames; ++f) {
                out[f * 2] += src[f * 2] * gl;
                out[f * 2 + 1] += src[f * 2 + 1] * gr;
            }
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * voices * kFrames);
}
BENCHMARK(BM_FlatSum)->Arg(8)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    auto s = bench::RunAll(argc, argv);
    const char* ours = "BM_Mixer/64/real_time";
    const char* flat = "BM_FlatSum/64/real_time";
    if (s.count(ours) && s.count(flat))
        std::printf("mixer vs flat sum: %.3f\n", s[flat] / s[ours]);
    else
        std::printf("mixer vs flat sum: n/a\n");
    return 0;
}
