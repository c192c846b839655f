// Edge queries per brush stamp: travelling a distance along a smooth map edge and evaluating a
// share of it, against a plain interpolation along a straight segment (baseline).
#include <benchmark/benchmark.h>

#include "engine/math/vector3.h"
#include "gameplay/level/map.h"

namespace {

struct Fixture {
    Fixture() {
        curve.points = {{-2.2f, 0, 0}, {-1, 1.3f, 0}, {0.6f, 1.1f, 0}, {1.6f, 0, 0}, {2.6f, 1, 0}};
        edge.StartPointNumber = 1;
        edge.EndPointNumber = 4;
        edge.Initialize(&curve);
    }
    Script::SplineCurve curve;
    Script::Map::Edge edge;
};

void BM_EdgeTravel(benchmark::State& state) {
    Fixture f;
    const float step = f.edge.Length() / 256;
    for (auto _ : state)
        for (int i = 0; i < 256; ++i) benchmark::DoNotOptimize(f.edge.Travel(step * static_cast<float>(i)));
    state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK(BM_EdgeTravel);

void BM_EdgeEvaluate(benchmark::State& state) {
    Fixture f;
    for (auto _ : state)
        for (int i = 0; i < 256; ++i) benchmark::DoNotOptimize(f.edge.Evaluate(static_cast<float>(i) / 256));
    state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK(BM_EdgeEvaluate);

void BM_SegmentLerpBaseline(benchmark::State& state) {
    const engine::Vector3 a{-2.2f, 0, 0}, b{1.6f, 0, 0};
    for (auto _ : state)
        for (int i = 0; i < 256; ++i)
            benchmark::DoNotOptimize(engine::Vector3::Lerp(a, b, static_cast<float>(i) / 256));
    state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK(BM_SegmentLerpBaseline);

}  // namespace

BENCHMARK_MAIN();
