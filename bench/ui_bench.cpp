// One full frame (World::Step with the UI and render modules) of a 720x1280 screen-overlay
// canvas holding 300 images (sliced cards with icon rows) and 50 texts, against a plain clear
// of the 720x1280 screen target. The images alone, the texts alone and an empty frame (the
// fixed cost of the modules) show where the frame goes.
// The last line printed is "ui frame vs clear: R" (the clear's time over the frame's).
#include <benchmark/benchmark.h>

#include "ratio_reporter.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/render/render_module.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_module.h"

namespace {

constexpr int kWidth = 720, kHeight = 1280;
constexpr int kCards = 30;        // each: one sliced background and nine icons
constexpr int kIconsPerCard = 9;  // 30 x (1 + 9) = 300 images
constexpr int kRootLabels = 20;   // plus one label per card: 50 texts
constexpr double kDt = 1.0 / 60;

std::shared_ptr<engine::Texture> Filled(int size, uint8_t r, uint8_t g, uint8_t b, int edge) {
    auto t = std::make_shared<engine::Texture>(size, size);
    uint8_t* p = t->MutableData();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            bool rim = x < edge || y < edge || x >= size - edge || y >= size - edge;
            uint8_t* q = p + (y * size + x) * 4;
            q[0] = rim ? 255 : r;
            q[1] = rim ? 255 : g;
            q[2] = rim ? 255 : b;
            q[3] = rim ? 200 : 255;
        }
    return t;
}

struct UISprites {
    std::shared_ptr<engine::Sprite> panel, icon;
};

void StartWorld() {
    engine::World::Init();
    engine::Screen::SetResolution(kWidth, kHeight);
    engine::UIModule::Install();
    engine::Object::Create("EventSystem")->AddComponent<engine::EventSystem>();
}

UISprites BuildCanvas(bool images = true, bool texts = true) {
    using namespace engine;
    UISprites s;
    s.panel = Sprite::Create(Filled(64, 40, 60, 120, 8), Rect(0, 0, 64, 64), {0.5f, 0.5f}, 100,
                             Vector4(16, 16, 16, 16));
    s.icon = Sprite::Create(Filled(32, 240, 180, 40, 2));
    Object* canvas =
        UIBuilder::OverlayCanvas("Canvas", 0, {static_cast<float>(kWidth), static_cast<float>(kHeight)});
    Transform* root = canvas->transform();
    for (int c = 0; c < kCards; ++c) {
        float x = (c % 3 - 1) * 230.0f, y = 560 - (c / 3) * 125.0f;
        Object* card = UIBuilder::Node("Card", root, {220, 115}, {x, y});
        if (images) {
            auto* bg = card->AddComponent<Image>();
            bg->sprite = s.panel;
            bg->type = Image::Type::Sliced;
        }
        for (int i = 0; i < kIconsPerCard && images; ++i) {
            Object* o = UIBuilder::Node("Icon", card->transform(), {20, 20}, {-88 + i * 22.0f, -30});
            auto* icon = o->AddComponent<Image>();
            icon->sprite = s.icon;
            icon->SetColor(Color(1, 1 - i * 0.08f, 1, 1));
        }
        if (texts)
            UIBuilder::Label("Title", card->transform(),
                             "Level " + std::to_string(c + 1) + "  best 1,2" + std::to_string(c % 10) + "0",
                             22, {200, 40}, {0, 20}, Color::white());
    }
    for (int i = 0; i < kRootLabels && texts; ++i)
        UIBuilder::Label("Note", root, "Coins " + std::to_string(1000 + 37 * i), 18, {160, 30},
                         {(i % 4 - 1.5f) * 170, -560.0f + (i / 4) * 34}, Color(1, 0.9f, 0.3f, 1), i % 2 == 0);
    return s;
}

bool DrewSomething() {
    const auto& fb = engine::Screen::frameBuffer();
    for (size_t i = 0; i + 3 < fb.size(); i += 4)
        if (fb[i] || fb[i + 1] || fb[i + 2]) return true;
    return false;
}

// range(0): 0 the whole canvas, 1 its images only, 2 its texts only.
void BM_UIFrame(benchmark::State& state) {
    StartWorld();
    UISprites keep = BuildCanvas(state.range(0) != 2, state.range(0) != 1);
    engine::World::Step(kDt);  // first layouts and glyphs
    if (!DrewSomething()) state.SkipWithError("nothing reached the frame buffer");
    for (auto _ : state) {
        engine::World::Step(kDt);
        benchmark::DoNotOptimize(engine::Screen::frameBuffer().data());
    }
    engine::World::Shutdown();
}
BENCHMARK(BM_UIFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same frame with nothing on screen: screen clear, frame-buffer copy, module hooks.
void BM_EmptyFrame(benchmark::State& state) {
    StartWorld();
    engine::World::Step(kDt);
    for (auto _ : state) {
        engine::World::Step(kDt);
        benchmark::DoNotOptimize(engine::Screen::frameBuffer().data());
    }
    engine::World::Shutdown();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Baseline: clearing the 720x1280 screen target (colour and depth), as each frame starts with.
void BM_ScreenClear(benchmark::State& state) {
    StartWorld();
    engine::RenderTexture& screen = engine::RenderModule::ScreenTarget();
    for (auto _ : state) {
        screen.Clear(engine::Color::black(), true);
        benchmark::DoNotOptimize(screen.data());
    }
    engine::World::Shutdown();
}
BENCHMARK(BM_ScreenClear)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    auto s = bench::RunAll(argc, argv);
    const char* ours = "BM_UIFrame/0/real_time";
    const char* clear = "BM_ScreenClear/real_time";
    if (s.count(ours) && s.count(clear))
        std::printf("ui frame vs clear: %.3f\n", s[clear] / s[ours]);
    else
        std::printf("ui frame vs clear: n/a\n");
    return 0;
}
