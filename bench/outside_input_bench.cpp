// Reading input from outside at growing sizes: the cost per item should stay flat (linear
// reading). A remote-config object of N keys, and rich text made of N '<'.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/json_input.h"
#include "engine/render/text_layout.h"

namespace {

std::string ObjectOf(int n) {
    std::string text = "{";
    for (int i = 0; i < n; ++i)
        text += (i ? ",\"k" : "\"k") + std::to_string(n - i) + "\":\"" + std::to_string(i) + "\"";
    return text + "}";
}

void BM_ObjectKeys(benchmark::State& state) {
    const std::string text = ObjectOf(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(engine::JsonInput::ParseObject(text));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ObjectKeys)->Arg(10'000)->Arg(80'000)->Unit(benchmark::kMillisecond);

void BM_RichTextOfAngles(benchmark::State& state) {
    const std::string text(static_cast<size_t>(state.range(0)), '<');
    for (auto _ : state) benchmark::DoNotOptimize(engine::TextLayout::StripTags(text + ">"));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RichTextOfAngles)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
