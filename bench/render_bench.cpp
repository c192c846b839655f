// Brush stamps and target copies of the software renderer, against cairo and memcpy.
// The last line printed is "stamps vs cairo: R" (our stamps per second over cairo's).
#include <benchmark/benchmark.h>

#include "ratio_reporter.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"

#ifdef DRAWGAME_HAVE_CAIRO
#include <cairo.h>
#endif

namespace {

constexpr int kTarget = 1024;
constexpr int kBrush = 64;
constexpr int kStamps = 10000;

struct Stamp {
    float x, y, scale;
    uint8_t r, g, b;
};

const std::vector<Stamp>& Stamps() {
    static std::vector<Stamp> stamps = [] {
        std::mt19937 rng(1234);
        std::uniform_real_distribution<float> pos(0, kTarget), scale(0.16f, 1.0f);
        std::uniform_int_distribution<int> c(0, 255);
        std::vector<Stamp> s(kStamps);
        for (auto& st : s)
            st = {pos(rng),
                  pos(rng),
                  scale(rng),
                  static_cast<uint8_t>(c(rng)),
                  static_cast<uint8_t>(c(rng)),
                  static_cast<uint8_t>(c(rng))};
        return s;
    }();
    return stamps;
}

// Soft round brush alpha: 1 inside half the radius, falling smoothly to 0 at the rim.
uint8_t BrushAlpha(int x, int y) {
    float dx = (x + 0.5f) / kBrush * 2 - 1, dy = (y + 0.5f) / kBrush * 2 - 1;
    float d = std::sqrt(dx * dx + dy * dy);
    float a = d <= 0.5f ? 1.0f : (d >= 1 ? 0.0f : 1.0f - (d - 0.5f) / 0.5f);
    a = a * a * (3 - 2 * a);
    return static_cast<uint8_t>(std::lround(a * 255));
}

// state.range(0): 0 a premultiplied white brush (one-channel path), 1 a two-tone brush (full colour).
void BM_StampsOurs(benchmark::State& state) {
    engine::Texture brush(kBrush, kBrush);
    uint8_t* p = brush.MutableData();
    for (int y = 0; y < kBrush; ++y)
        for (int x = 0; x < kBrush; ++x) {
            uint8_t a = BrushAlpha(x, y);  // premultiplied
            uint8_t* q = p + (y * kBrush + x) * 4;
            q[0] = q[1] = q[2] = q[3] = a;
            if (state.range(0) == 1 && x < kBrush / 2) q[2] = a / 2;
        }
    brush.filterMode = engine::FilterMode::Bilinear;
    engine::Material mat("Engine/Premultiplied");
    mat.SetMainTexture(&brush);
    engine::RenderTexture target(kTarget, kTarget);
    engine::RenderTexture::SetActive(&target);
    for (auto _ : state) {
        target.Clear(engine::Color::clear());
        for (const Stamp& s : Stamps()) {
            float half = kBrush * s.scale / 2;
            mat.SetColor(engine::Color32(s.r, s.g, s.b, 255).ToColor());
            engine::Graphics::DrawTexture(engine::Rect(s.x - half, s.y - half, 2 * half, 2 * half), nullptr,
                                          &mat);
        }
        benchmark::DoNotOptimize(target.data());
    }
    engine::RenderTexture::SetActive(nullptr);
    state.SetItemsProcessed(state.iterations() * kStamps);
}
BENCHMARK(BM_StampsOurs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef DRAWGAME_HAVE_CAIRO
void BM_StampsCairo(benchmark::State& state) {
    cairo_surface_t* brush = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kBrush, kBrush);
    cairo_surface_flush(brush);
    unsigned char* data = cairo_image_surface_get_data(brush);
    int stride = cairo_image_surface_get_stride(brush);
    for (int y = 0; y < kBrush; ++y)
        for (int x = 0; x < kBrush; ++x) {
            uint32_t a = BrushAlpha(x, y);
            *reinterpret_cast<uint32_t*>(data + y * stride + x * 4) = (a << 24) | (a << 16) | (a << 8) | a;
        }
    cairo_surface_mark_dirty(brush);
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kTarget, kTarget);
    cairo_t* cr = cairo_create(target);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(brush);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
    for (auto _ : state) {
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        for (const Stamp& s : Stamps()) {
            float half = kBrush * s.scale / 2;
            cairo_matrix_t m;
            // Pattern space is brush pixels: device = stamp corner + brush * scale.
            cairo_matrix_init_scale(&m, 1.0 / s.scale, 1.0 / s.scale);
            cairo_matrix_translate(&m, -(s.x - half), -(s.y - half));
            cairo_pattern_set_matrix(pattern, &m);
            cairo_set_source_rgb(cr, s.r / 255.0, s.g / 255.0, s.b / 255.0);
            cairo_save(cr);
            cairo_rectangle(cr, s.x - half, s.y - half, 2 * half, 2 * half);
            cairo_clip(cr);
            cairo_mask(cr, pattern);
            cairo_restore(cr);
        }
        cairo_surface_flush(target);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(target));
    }
    cairo_pattern_destroy(pattern);
    cairo_destroy(cr);
    cairo_surface_destroy(target);
    cairo_surface_destroy(brush);
    state.SetItemsProcessed(state.iterations() * kStamps);
}
BENCHMARK(BM_StampsCairo)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

void BM_TargetCopy(benchmark::State& state) {
    engine::RenderTexture a(kTarget, kTarget), b(kTarget, kTarget);
    a.Clear(engine::Color::red());
    b.Create();
    for (auto _ : state) {
        engine::Graphics::CopyTexture(a, b);
        benchmark::DoNotOptimize(b.data());
    }
    state.SetBytesProcessed(state.iterations() * a.byteSize());
}
BENCHMARK(BM_TargetCopy)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_Memcpy(benchmark::State& state) {
    std::vector<uint8_t> a(static_cast<size_t>(kTarget) * kTarget * 4, 7), b(a.size());
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size());
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * a.size());
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    auto s = bench::RunAll(argc, argv);
    if (s.count("BM_TargetCopy/real_time") && s.count("BM_Memcpy/real_time"))
        std::printf("target copy vs memcpy: %.2f\n", s["BM_Memcpy/real_time"] / s["BM_TargetCopy/real_time"]);
    if (s.count("BM_StampsOurs/0/real_time") && s.count("BM_StampsCairo/real_time"))
        std::printf("stamps vs cairo: %.2f\n",
                    s["BM_StampsCairo/real_time"] / s["BM_StampsOurs/0/real_time"]);
    else
        std::printf("stamps vs cairo: n/a\n");
    return 0;
}
