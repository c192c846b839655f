// One frame of level play at 1080x1920, single-threaded: a pen stamping along an edge into a
// 1024x1024 drawing space (brush and outline layers), the layer images, the path guide, the pen
// body and a few score pop-ups over a background, with a small HUD on top. The frame is the
// drawing space's update plus one World::Step (UI and render modules). An empty frame (one
// clearing camera, nothing else) shows the fixed cost; both are measured against a plain copy of
// one 1080x1920 RGBA frame in the same run.
// The last line printed is "level frame vs frame copy: R" (the frame's time over the copy's).
#include <benchmark/benchmark.h>

#include "ratio_reporter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "content/guide_content.h"
#include "content/pens_content.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_module.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_module.h"
#include "gameplay/drawing/default_pen.h"
#include "gameplay/drawing/drawing_space.h"
#include "gameplay/guide/path_drawer.h"
#include "gameplay/level/map.h"
#include "gameplay/level/spline_curve.h"

namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;
using engine::Vector3;

constexpr int kWidth = 1080, kHeight = 1920;
constexpr int kSpace = 1024;           // drawing space pixels (shown 1:1)
constexpr float kPixelsPerUnit = 100;  // the camera shows 19.2 world units
constexpr float kSpaceWorld = kSpace / kPixelsPerUnit;
constexpr int kStampsPerFrame = 4;      // a fast stroke
constexpr float kStampSpacing = 0.07f;  // world units, the pens' default
constexpr double kDt = 1.0 / 60;

void StartWorld() {
    engine::World::Init();
    engine::Screen::SetResolution(kWidth, kHeight);
    engine::UIModule::Install();
}

engine::Camera* MainCamera() {
    Object* o = Object::Create("Main Camera");
    o->tag = "MainCamera";
    o->transform()->SetPosition({0, 0, -10});
    auto* cam = o->AddComponent<engine::Camera>();
    cam->orthographicSize = kHeight / kPixelsPerUnit / 2;
    cam->backgroundColor = Color(0.1f, 0.1f, 0.12f, 1);
    return cam;
}

std::shared_ptr<engine::Sprite> Disc(int size, Color color) {
    auto t = std::make_shared<engine::Texture>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - size / 2.0f, y + 0.5f - size / 2.0f) / (size / 2.0f);
            Color c = color;
            c.a *= std::fmin(1, std::fmax(0, (1 - d) * size / 2));
            t->SetPixel(x, y, c);
        }
    t->Apply();
    return engine::Sprite::Create(t);
}

// The edge the pen follows: a wide S across the drawing space.
Script::Map::Edge MakeEdge() {
    auto* curve = Object::Create("Curve")->AddComponent<Script::SplineCurve>();
    curve->points = {{-4.2f, -3.5f, 0}, {-2.5f, 3.8f, 0}, {0, 0, 0}, {2.5f, -3.8f, 0}, {4.2f, 3.5f, 0}};
    Script::Map::Edge e;
    e.StartPointNumber = 1;
    e.EndPointNumber = 5;
    e.Initialize(curve);
    return e;
}

struct Level {
    Script::DrawingSpace* space = nullptr;
    Script::DefaultPen* pen = nullptr;
    Script::PathDrawer* guide = nullptr;
    Script::Map* map = nullptr;
    Script::Map::Edge edge;
    std::vector<engine::Text*> popups;
    float travelled = 0;
    std::vector<std::shared_ptr<engine::Sprite>> keep;

    // One frame: the pen moves on and stamps, the drawing space bakes, the guide fades what it
    // passed, the pop-ups drift, then the engine frame.
    void Frame() {
        const float length = edge.Length();
        for (int i = 0; i < kStampsPerFrame; ++i) {
            travelled += kStampSpacing;
            if (travelled >= length) travelled = 0;
            Vector3 p = edge.Travel(travelled);
            space->AddBrushDrawn(p, 0, travelled / length, {1, 0, 0}, 0);
            pen->transform()->SetPosition(p);
        }
        space->OnUpdate();
        guide->PassDistance(travelled);
        for (size_t i = 0; i < popups.size(); ++i) {
            auto* rect = static_cast<engine::RectTransform*>(popups[i]->transform());
            Vector2 a = rect->anchoredPosition();
            rect->SetAnchoredPosition({a.x, a.y > 600 ? -200.0f + 150 * i : a.y + 2});
        }
        engine::World::Step(kDt);
    }
};

// The level's world canvas: background, the drawing space with its three layer images.
void BuildPlayfield(Level& level, engine::Camera* cam) {
    Object* root = Object::CreateWith<engine::RectTransform>("Playfield");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::WorldSpace;
    canvas->worldCamera = cam;
    auto* rect = static_cast<engine::RectTransform*>(root->transform());
    rect->SetSizeDelta({kWidth, kHeight});
    rect->SetLocalScale({1 / kPixelsPerUnit, 1 / kPixelsPerUnit, 1});

    // A full-screen background without a sprite, and the paper under the drawing.
    Object* bg = engine::UIBuilder::Node("Background", root->transform(), {kWidth, kHeight});
    bg->AddComponent<engine::Image>()->SetColor(Color(0.96f, 0.93f, 0.86f, 1));
    Object* paper = engine::UIBuilder::Node("Paper", root->transform(), {kSpace + 24, kSpace + 24});
    paper->AddComponent<engine::Image>()->SetColor(Color(1, 1, 1, 1));

    Object* ds = engine::UIBuilder::Node("DrawingSpace", root->transform(), {kSpace, kSpace});
    auto* space = ds->AddComponent<Script::DrawingSpace>();
    space->drawingSpace = static_cast<engine::RectTransform*>(ds->transform());
    Object* corner = Object::Create("Point", ds->transform());
    corner->transform()->SetPosition({-kSpaceWorld / 2, kSpaceWorld / 2, 0});
    space->point = corner->transform();
    auto layer = [&](const char* name) {
        return engine::UIBuilder::Node(name, ds->transform(), {kSpace, kSpace})
            ->AddComponent<engine::RawImage>();
    };
    space->decoImage = layer("Deco");
    space->outlineImage = layer("Outline");
    space->brushImage = layer("Brush");
    level.space = space;
}

void BuildHud(Level& level) {
    using engine::UIBuilder;
    Object* canvas = UIBuilder::OverlayCanvas("HUD", 10, {kWidth, kHeight});
    Object* bar = UIBuilder::Node("TopBar", canvas->transform(), {kWidth, 170}, {0, kHeight / 2 - 85});
    bar->AddComponent<engine::Image>()->SetColor(Color(0.2f, 0.25f, 0.35f, 0.85f));
    auto star = Disc(64, Color(1, 0.85f, 0.2f, 1));
    level.keep.push_back(star);
    for (int i = 0; i < 3; ++i) {
        auto* s = UIBuilder::Node("Star", bar->transform(), {64, 64}, {-90.0f + 90 * i, -20})
                      ->AddComponent<engine::Image>();
        s->sprite = star;
    }
    auto button = Disc(96, Color(1, 1, 1, 0.9f));
    level.keep.push_back(button);
    UIBuilder::Node("Pause", bar->transform(), {96, 96}, {-450, -10})->AddComponent<engine::Image>()->sprite =
        button;
    UIBuilder::Label("Stage", bar->transform(), "Stage 12", 44, {300, 60}, {0, 45}, Color::white(), true);
    UIBuilder::Label("Coins", bar->transform(), "1,250", 40, {200, 60}, {400, -10}, Color(1, 0.9f, 0.3f, 1));
    const char* words[] = {"Perfect!", "Great", "+100"};
    for (int i = 0; i < 3; ++i)
        level.popups.push_back(UIBuilder::Label("Popup", canvas->transform(), words[i], 64, {400, 90},
                                                {-200.0f + 200 * i, -200.0f + 150 * i},
                                                Color(1, 0.5f, 0.2f, 1), true));
}

std::unique_ptr<Level> BuildLevel() {
    auto level = std::make_unique<Level>();
    content::RegisterPensContent();
    content::RegisterGuideContent();
    engine::Camera* cam = MainCamera();
    BuildPlayfield(*level, cam);
    level->map = Object::Create("Map")->AddComponent<Script::Map>();
    level->edge = MakeEdge();

    auto penPrefab = engine::Resources::Load<engine::Prefab>("Pens/NeonPen");
    Object* penObject = Object::Instantiate(penPrefab.get());
    level->pen = penObject->GetComponent<Script::DefaultPen>();
    level->pen->Initialize();
    level->space->Initialize(level->map, 1.5f);
    level->space->UpdatePenResource(level->pen);

    auto guidePrefab = engine::Resources::Load<engine::Prefab>("Guide/PathDrawer");
    level->guide = Object::Instantiate(guidePrefab.get())->GetComponent<Script::PathDrawer>();
    level->guide->Initialize(200, 0.1f, 1, Color(0.3f, 0.5f, 1, 1));
    level->guide->SetPathPoint(level->edge);
    BuildHud(*level);
    return level;
}

bool DrewSomething() {
    const auto& fb = engine::Screen::frameBuffer();
    for (size_t i = 0; i + 3 < fb.size(); i += 4)
        if (fb[i] != fb[0] || fb[i + 1] != fb[1] || fb[i + 2] != fb[2]) return true;
    return false;
}

void BM_LevelFrame(benchmark::State& state) {
    StartWorld();
    auto level = BuildLevel();
    for (int i = 0; i < 30; ++i) level->Frame();  // layouts, glyphs and a stroke on the layers
    if (!DrewSomething()) state.SkipWithError("nothing reached the frame buffer");
    if (const char* path = std::getenv("LEVEL_FRAME_PNG")) {
        auto shot = engine::RenderModule::CaptureScreenshotAsTexture();
        std::string png = shot->EncodeToPNG();
        if (FILE* f = std::fopen(path, "wb")) {
            std::fwrite(png.data(), 1, png.size(), f);
            std::fclose(f);
        }
    }
    for (auto _ : state) {
        level->Frame();
        benchmark::DoNotOptimize(engine::Screen::frameBuffer().data());
    }
    level.reset();
    engine::World::Shutdown();
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMillisecond)->Repetitions(5);

// One clearing camera and nothing else: the fixed cost of a frame.
void BM_EmptyFrame(benchmark::State& state) {
    StartWorld();
    MainCamera();
    engine::World::Step(kDt);
    for (auto _ : state) {
        engine::World::Step(kDt);
        benchmark::DoNotOptimize(engine::Screen::frameBuffer().data());
    }
    engine::World::Shutdown();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Baseline: a plain copy of one 1080x1920 RGBA frame.
void BM_FrameCopy(benchmark::State& state) {
    std::vector<uint8_t> a(static_cast<size_t>(kWidth) * kHeight * 4, 7), b(a.size());
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size());
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(a.size()));
}
BENCHMARK(BM_FrameCopy)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    bench::RatioReporter r;
    bench::RunAllInterleaved(argc, argv, r);
    const double copy = r.MedianCpu("BM_FrameCopy");
    const double empty = r.MedianCpu("BM_EmptyFrame"), frame = r.MedianCpu("BM_LevelFrame");
    // Medians of the repetitions, in CPU time of the one thread.
    std::printf("frame copy %.3f ms, empty frame %.3f ms, level frame %.3f ms\n", copy * 1e3, empty * 1e3,
                frame * 1e3);
    auto ratio = [&](const char* label, double t) {
        if (t > 0 && copy > 0)
            std::printf("%s vs frame copy: %.2f\n", label, t / copy);
        else
            std::printf("%s vs frame copy: n/a\n", label);
    };
    ratio("empty frame", empty);
    ratio("level frame", frame);
    return 0;
}
