// One frame of the engine with 10,000 active behaviours and 1,000 running routines.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"

namespace {

// Steps a world in which each Spinner adds one to its own angle and each Loop routine raises one
// shared counter. These bodies do almost no work, so the measured time is mostly the engine's cost
// of reaching them.
class Spinner : public engine::Behaviour {
  public:
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

engine::Routine Loop(int* counter) {
    for (;;) {
        ++*counter;
        co_yield nullptr;
    }
}

void BM_Frame(benchmark::State& state) {
    engine::World::Init();
    // Every routine keeps a pointer to this local, so the world is shut down before it goes out of
    // scope.
    int counter = 0;
    std::vector<Spinner*> spinners;
    for (int i = 0; i < 10000; ++i) spinners.push_back(engine::Object::Create("s")->AddComponent<Spinner>());
    for (int i = 0; i < 1000; ++i) spinners[i]->StartRoutine(Loop(&counter));
    engine::World::Step(1.0 / 60);  // Start calls
    for (auto _ : state) engine::World::Step(1.0 / 60);
    engine::World::Shutdown();
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
