// Particle systems: the per-frame step of 1, 10 and 100 systems of about 200 live particles
// (rate emission, colour and size over lifetime on) and drawing them into a 540x960 target,
// against a flat loop that only integrates the same number of positions.
// The last line printed is "particles vs flat loop: R" (the flat loop's time over the step's,
// 100 systems: 1 would be as fast as the bare integration).
#include <benchmark/benchmark.h>

#include "ratio_reporter.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/particles/particles.h"
#include "engine/particles/particles_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"

namespace {

constexpr int kLive = 200;      // live particles per system once warmed up
constexpr float kLifetime = 2;  // seconds
constexpr double kDt = 1.0 / 60;
constexpr int kWidth = 540, kHeight = 960;
constexpr float kPixelsPerUnit = 50;

// A soft white dot (straight alpha), as sparkles use.
std::shared_ptr<engine::Texture> Dot() {
    constexpr int n = 32;
    auto t = std::make_shared<engine::Texture>(n, n);
    uint8_t* p = t->MutableData();
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            float a = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy));
            uint8_t* q = p + (y * n + x) * 4;
            q[0] = q[1] = q[2] = 255;
            q[3] = static_cast<uint8_t>(std::lround(a * 255));
        }
    return t;
}

// `count` playing systems spread over the view, each stepped until about kLive particles live.
std::vector<engine::Particles*> MakeSystems(int count, const std::shared_ptr<engine::Material>& material) {
    using namespace engine;
    std::vector<Particles*> systems;
    int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    float viewW = kWidth / kPixelsPerUnit, viewH = kHeight / kPixelsPerUnit;
    for (int i = 0; i < count; ++i) {
        Object* o = Object::Create("FX");
        float x = ((i % columns) + 0.5f) / columns - 0.5f, y = ((i / columns) + 0.5f) / columns - 0.5f;
        o->transform()->SetPosition({x * viewW, y * viewH, 0});
        auto* ps = o->AddComponent<Particles>();
        ps->useAutoRandomSeed = false;
        ps->randomSeed = static_cast<uint32_t>(i + 1);
        ps->main.startLifetime = kLifetime;
        ps->main.startSpeed = MinMaxCurve(0.5f, 2.0f);
        ps->main.startSize = MinMaxCurve(0.2f, 0.5f);
        ps->main.startRotation = MinMaxCurve(0.0f, 360.0f);
        ps->main.startColor = MinMaxGradient(Color(1, 0.8f, 0.2f, 1), Color(1, 0.4f, 0.7f, 1));
        ps->emission.rateOverTime = kLive / kLifetime;
        ps->shape.shapeType = ParticleShapeType::Circle;
        ps->shape.radius = 0.3f;
        ps->colorOverLifetime.enabled = true;
        ps->colorOverLifetime.color =
            Gradient({{Color::white(), 0}, {Color(1, 0.6f, 0.2f, 1), 1}}, {{1, 0}, {1, 0.6f}, {0, 1}});
        ps->sizeOverLifetime.enabled = true;
        ps->sizeOverLifetime.size = MinMaxCurve(1, Curve::EaseInOut(0, 1, 1, 0.2f));
        ps->Play();
        auto* r = o->AddComponent<ParticlesRenderer>();
        r->SetSharedMaterial(material);
        systems.push_back(ps);
    }
    for (int i = 0; i < static_cast<int>(kLifetime * 60) + 30; ++i) World::Step(kDt);
    return systems;
}

double LiveParticles(const std::vector<engine::Particles*>& systems) {
    double n = 0;
    for (auto* s : systems) n += s->particleCount();
    return n;
}

std::shared_ptr<engine::Material> DotMaterial(std::shared_ptr<engine::Texture>& dot) {
    dot = Dot();
    auto m = std::make_shared<engine::Material>("Engine/Default");
    m->SetMainTexture(dot);
    return m;
}

// One frame of the world with only the systems in it (the particle frame hook advances them).
void BM_ParticlesStep(benchmark::State& state) {
    engine::World::Init();
    std::shared_ptr<engine::Texture> dot;
    auto systems = MakeSystems(static_cast<int>(state.range(0)), DotMaterial(dot));
    for (auto _ : state) engine::World::Step(kDt);
    state.counters["particles"] = LiveParticles(systems);  // steady: births match deaths
    engine::World::Shutdown();
}
BENCHMARK(BM_ParticlesStep)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The camera drawing the systems as textured quads into a 540x960 target (clear included).
void BM_ParticlesDraw(benchmark::State& state) {
    using namespace engine;
    World::Init();
    std::shared_ptr<Texture> dot;
    auto systems = MakeSystems(static_cast<int>(state.range(0)), DotMaterial(dot));
    Object* camObject = Object::Create("Camera");
    camObject->transform()->SetPosition({0, 0, -10});
    auto* cam = camObject->AddComponent<Camera>();
    cam->orthographicSize = kHeight / kPixelsPerUnit / 2;
    RenderTexture target(kWidth, kHeight);
    cam->SetTargetTexture(&target);
    for (auto _ : state) {
        cam->Render();
        benchmark::DoNotOptimize(target.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(LiveParticles(systems)));
    World::Shutdown();
}
BENCHMARK(BM_ParticlesDraw)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Baseline: the same number of particles, only position and lifetime moved on, in one array.
void BM_FlatLoop(benchmark::State& state) {
    struct P {
        float x, y, z, vx, vy, vz, life;
    };
    std::vector<P> ps(static_cast<size_t>(state.range(0)) * kLive);
    for (size_t i = 0; i < ps.size(); ++i)
        ps[i] = {0, 0, 0, std::cos(i * 0.1f), std::sin(i * 0.1f), 0, kLifetime};
    const float dt = static_cast<float>(kDt);
    for (auto _ : state) {
        for (P& p : ps) {
            p.x += p.vx * dt;
            p.y += p.vy * dt;
            p.z += p.vz * dt;
            p.life -= dt;
        }
        benchmark::DoNotOptimize(ps.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FlatLoop)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    auto s = bench::RunAll(argc, argv);
    const char* ours = "BM_ParticlesStep/100/real_time";
    const char* flat = "BM_FlatLoop/100/real_time";
    if (s.count(ours) && s.count(flat))
        std::printf("particles vs flat loop: %.3f\n", s[flat] / s[ours]);
    else
        std::printf("particles vs flat loop: n/a\n");
    return 0;
}
