// Brush stamps of the software renderer against cairo (the standard 2D compositor) doing the same
// work its own natural way, and target copies against memcpy.
//   grey brush:     a soft round coverage brush in a colour per stamp. Ours: a premultiplied white
//                   texture through a colour; cairo: an A8 mask under a solid colour.
//   coloured brush: a two-tone colour brush at an opacity per stamp. Ours: the texture through a
//                   premultiplied grey tint; cairo: the ARGB32 brush painted with that alpha.
// Both sides draw 10,000 bilinear stamps of 10 to 64 pixels into a cleared 1024x1024 target. Before
// timing, one pass of each is drawn and the two pictures are compared; the largest channel
// difference is printed and the program fails when it passes a small bound (the two sides then do
// different work). The brush ratios come from paired passes: ours and cairo drawn in turn, each
// pass timed in the thread's CPU time, the ratio of each pair taken and the median of those
// printed. On a shared machine whose speed changes from one second to the next, both sides of a
// pair meet the same speed. (With --benchmark_filter the pairs are skipped and the ratios are the
// medians of the repetitions run.)
// The last line printed is "stamps vs cairo: R": cairo's time over ours, the lower of the grey and
// coloured brushes.
#include <benchmark/benchmark.h>

#include "ratio_reporter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <string_view>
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
// Bilinear weights, rounding and the brush rim differ a little between the two renderers.
constexpr int kMaxChannelDifference = 8;

struct Stamp {
    float x, y, scale;
    uint8_t r, g, b, opacity;
};

const std::vector<Stamp>& Stamps() {
    static std::vector<Stamp> stamps = [] {
        std::mt19937 rng(1234);
        std::uniform_real_distribution<float> pos(0, kTarget), scale(0.16f, 1.0f);
        std::uniform_int_distribution<int> c(0, 255), opacity(128, 255);
        std::vector<Stamp> s(kStamps);
        for (auto& st : s)
            st = {pos(rng),
                  pos(rng),
                  scale(rng),
                  static_cast<uint8_t>(c(rng)),
                  static_cast<uint8_t>(c(rng)),
                  static_cast<uint8_t>(c(rng)),
                  static_cast<uint8_t>(opacity(rng))};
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

// Premultiplied brush texel: grey (r = g = b = a), or two-tone (less blue on the left half).
void BrushTexel(int x, int y, bool coloured, uint8_t out[4]) {
    uint8_t a = BrushAlpha(x, y);
    out[0] = out[1] = out[2] = out[3] = a;
    if (coloured && x < kBrush / 2) out[2] = a / 2;
}

enum Brush { kGrey = 0, kColoured = 1 };

/* OURS */

struct Ours {
    explicit Ours(Brush kind)
        : brush(kBrush, kBrush), material("Engine/Premultiplied"), target(kTarget, kTarget) {
        uint8_t* p = brush.MutableData();
        for (int y = 0; y < kBrush; ++y)
            for (int x = 0; x < kBrush; ++x) BrushTexel(x, y, kind == kColoured, p + (y * kBrush + x) * 4);
        brush.filterMode = engine::FilterMode::Bilinear;
        material.SetMainTexture(&brush);
        coloured = kind == kColoured;
    }
    void Draw() {
        engine::RenderTexture::SetActive(&target);
        target.Clear(engine::Color::clear());
        for (const Stamp& s : Stamps()) {
            float half = kBrush * s.scale / 2;
            engine::Color32 c = coloured ? engine::Color32(s.opacity, s.opacity, s.opacity, s.opacity)
                                         : engine::Color32(s.r, s.g, s.b, 255);
            material.SetColor(c.ToColor());
            engine::Graphics::DrawTexture(engine::Rect(s.x - half, s.y - half, 2 * half, 2 * half), nullptr,
                                          &material);
        }
        engine::RenderTexture::SetActive(nullptr);
    }
    engine::Texture brush;
    engine::Material material;
    engine::RenderTexture target;
    bool coloured = false;
};

void BM_StampsOurs(benchmark::State& state) {
    Ours ours(static_cast<Brush>(state.range(0)));
    for (auto _ : state) {
        ours.Draw();
        benchmark::DoNotOptimize(ours.target.data());
    }
    state.SetItemsProcessed(state.iterations() * kStamps);
}
BENCHMARK(BM_StampsOurs)
    ->Arg(kGrey)
    ->Arg(kColoured)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5);

/* CAIRO */

#ifdef DRAWGAME_HAVE_CAIRO
struct Cairo {
    explicit Cairo(Brush kind) : coloured(kind == kColoured) {
        brush = cairo_image_surface_create(coloured ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_A8, kBrush, kBrush);
        cairo_surface_flush(brush);
        unsigned char* data = cairo_image_surface_get_data(brush);
        int stride = cairo_image_surface_get_stride(brush);
        for (int y = 0; y < kBrush; ++y)
            for (int x = 0; x < kBrush; ++x) {
                uint8_t t[4];
                BrushTexel(x, y, coloured, t);
                if (coloured)  // premultiplied ARGB in a native-endian word
                    *reinterpret_cast<uint32_t*>(data + y * stride + x * 4) =
                        (uint32_t{t[3]} << 24) | (uint32_t{t[0]} << 16) | (uint32_t{t[1]} << 8) | t[2];
                else
                    data[y * stride + x] = t[3];
            }
        cairo_surface_mark_dirty(brush);
        target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kTarget, kTarget);
        cr = cairo_create(target);
        pattern = cairo_pattern_create_for_surface(brush);
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
    }
    ~Cairo() {
        cairo_pattern_destroy(pattern);
        cairo_destroy(cr);
        cairo_surface_destroy(target);
        cairo_surface_destroy(brush);
    }
    void Draw() {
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
            if (coloured) {
                cairo_set_source(cr, pattern);
                cairo_paint_with_alpha(cr, s.opacity / 255.0);
            } else {
                cairo_set_source_rgb(cr, s.r / 255.0, s.g / 255.0, s.b / 255.0);
                cairo_mask(cr, pattern);
            }
        }
        cairo_surface_flush(target);
    }
    // The picture as RGBA bytes, to compare with ours.
    std::vector<uint8_t> Rgba() const {
        std::vector<uint8_t> out(static_cast<size_t>(kTarget) * kTarget * 4);
        const unsigned char* data = cairo_image_surface_get_data(target);
        int stride = cairo_image_surface_get_stride(target);
        for (int y = 0; y < kTarget; ++y)
            for (int x = 0; x < kTarget; ++x) {
                uint32_t p = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
                uint8_t* q = out.data() + (static_cast<size_t>(y) * kTarget + x) * 4;
                q[0] = (p >> 16) & 255, q[1] = (p >> 8) & 255, q[2] = p & 255, q[3] = p >> 24;
            }
        return out;
    }
    bool coloured;
    cairo_surface_t* brush = nullptr;
    cairo_surface_t* target = nullptr;
    cairo_t* cr = nullptr;
    cairo_pattern_t* pattern = nullptr;
};

void BM_StampsCairo(benchmark::State& state) {
    Cairo cairo(static_cast<Brush>(state.range(0)));
    for (auto _ : state) {
        cairo.Draw();
        benchmark::DoNotOptimize(cairo_image_surface_get_data(cairo.target));
    }
    state.SetItemsProcessed(state.iterations() * kStamps);
}
BENCHMARK(BM_StampsCairo)
    ->Arg(kGrey)
    ->Arg(kColoured)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5);

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Seconds per pass of each side (medians) and the median ratio of cairo's pass over ours.
struct Paired {
    double ours = 0, cairo = 0, ratio = 0;
};

Paired PairedPasses(Brush kind, int pairs) {
    Ours ours(kind);
    Cairo cairo(kind);
    ours.Draw(), cairo.Draw();  // warm caches and tables
    std::vector<double> o, c, r;
    for (int i = 0; i < pairs; ++i) {
        auto time = [](auto& side) {
            const double t0 = ThreadSeconds();
            side.Draw();
            return ThreadSeconds() - t0;
        };
        double to, tc;
        if (i % 2) {  // which side goes first alternates
            tc = time(cairo), to = time(ours);
        } else {
            to = time(ours), tc = time(cairo);
        }
        o.push_back(to), c.push_back(tc), r.push_back(tc / to);
    }
    return {Median(o), Median(c), Median(r)};
}

// The largest channel difference between one pass of ours and of cairo.
int LargestDifference(Brush kind) {
    Ours ours(kind);
    ours.Draw();
    Cairo cairo(kind);
    cairo.Draw();
    std::vector<uint8_t> theirs = cairo.Rgba();
    const uint8_t* mine = ours.target.data();
    int largest = 0;
    for (size_t i = 0; i < theirs.size(); ++i) largest = std::max(largest, std::abs(mine[i] - theirs[i]));
    return largest;
}
#endif

/* COPIES */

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
BENCHMARK(BM_TargetCopy)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_Memcpy(benchmark::State& state) {
    std::vector<uint8_t> a(static_cast<size_t>(kTarget) * kTarget * 4, 7), b(a.size());
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size());
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * a.size());
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    int failed = 0;
#ifdef DRAWGAME_HAVE_CAIRO
    const int grey = LargestDifference(kGrey), coloured = LargestDifference(kColoured);
    std::printf("largest channel difference from cairo: grey %d, coloured %d (bound %d)\n", grey, coloured,
                kMaxChannelDifference);
    if (grey > kMaxChannelDifference || coloured > kMaxChannelDifference) {
        std::printf("FAILED: the two renderers drew different pictures\n");
        failed = 1;
    }
#endif
    bench::RatioReporter r;
    bench::RunAllInterleaved(argc, argv, r);
    const double copy = r.MedianCpu("BM_TargetCopy"), memcpyTime = r.MedianCpu("BM_Memcpy");
    if (copy > 0 && memcpyTime > 0) std::printf("target copy vs memcpy: %.2f\n", memcpyTime / copy);
    bool filtered = false;
    for (int i = 1; i < argc; ++i) filtered |= std::string_view(argv[i]).rfind("--benchmark_filter", 0) == 0;
    double ratio = 0;
    bool measured = true;
    for (int kind : {kGrey, kColoured}) {
        double ours = 0, cairo = 0, q = 0;
#ifdef DRAWGAME_HAVE_CAIRO
        if (!filtered) {
            constexpr int kPairs = 31;
            const Paired p = PairedPasses(static_cast<Brush>(kind), kPairs);
            ours = p.ours, cairo = p.cairo, q = p.ratio;
        }
#endif
        if (q == 0) {
            char oursName[32], cairoName[32];
            std::snprintf(oursName, sizeof oursName, "BM_StampsOurs/%d", kind);
            std::snprintf(cairoName, sizeof cairoName, "BM_StampsCairo/%d", kind);
            ours = r.MedianCpu(oursName), cairo = r.MedianCpu(cairoName);
            q = ours > 0 && cairo > 0 ? cairo / ours : 0;
        }
        if (q <= 0) {
            measured = false;
            continue;
        }
        std::printf("%s brush: ours %.2f ms, cairo %.2f ms, ratio %.2f%s\n",
                    kind == kGrey ? "grey" : "coloured", ours * 1e3, cairo * 1e3, q,
                    filtered ? "" : " (paired passes)");
        ratio = kind == kGrey ? q : std::min(ratio, q);
    }
    if (measured)
        std::printf("stamps vs cairo: %.2f\n", ratio);
    else
        std::printf("stamps vs cairo: n/a\n");
    return failed;
}
