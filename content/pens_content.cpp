#include "content/pens_content.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/anim/curve.h"
#include "engine/anim/gradient.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/math/color.h"
#include "engine/particles/particles.h"
#include "engine/particles/particles_renderer.h"
#include "engine/render/material.h"
#include "engine/render/quad_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "gameplay/drawing/brush_pen.h"
#include "gameplay/drawing/color_changing_pen.h"
#include "gameplay/drawing/dummy_pen.h"
#include "gameplay/drawing/felt_tip_pen.h"
#include "gameplay/drawing/glitter_pen.h"
#include "gameplay/drawing/gradation_pen.h"
#include "gameplay/drawing/jewel_pen.h"
#include "gameplay/drawing/marker_pen.h"
#include "gameplay/drawing/multi_tone_pen.h"
#include "gameplay/drawing/neon_pen.h"
#include "gameplay/drawing/rake_pen.h"
#include "gameplay/drawing/scratch_pen.h"
#include "gameplay/drawing/star_pen.h"
#include "gameplay/drawing/two_tone_pen.h"

namespace content {

using engine::Color;
using engine::Texture;
using Pixel = std::function<Color(float u, float v)>;  // u right, v down, both 0..1

namespace {

constexpr float kBodyWidth = 0.3f;   // world units
constexpr float kBodyHeight = 1.2f;  // the tip sits on the pen's position

Color Rgb(int r, int g, int b, float a = 1) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}

Color Hue(float h) {
    h = h - std::floor(h);
    float r = std::clamp(std::fabs(h * 6 - 3) - 1, 0.0f, 1.0f);
    float g = std::clamp(2 - std::fabs(h * 6 - 2), 0.0f, 1.0f);
    float b = std::clamp(2 - std::fabs(h * 6 - 4), 0.0f, 1.0f);
    return {r, g, b, 1};
}

// A small repeatable hash in 0..1.
float Hash(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

std::shared_ptr<Texture> Paint(const std::string& name, int w, int h, const Pixel& pixel) {
    auto t = std::make_shared<Texture>(w, h);
    t->name = name;
    t->wrapMode = engine::WrapMode::Clamp;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, pixel((x + 0.5f) / w, (y + 0.5f) / h));
    t->Apply();
    return t;
}

// A round stamp, opaque inside `hard` of the radius and fading to the edge.
std::shared_ptr<Texture> RoundStamp(const std::string& name, int size, float hard) {
    return Paint(name, size, size, [hard](float u, float v) {
        float d = std::hypot(u - 0.5f, v - 0.5f) * 2;
        float a = d <= hard ? 1 : std::clamp((1 - d) / (1 - hard), 0.0f, 1.0f);
        return Color(1, 1, 1, a);
    });
}

// A four-pointed sparkle.
std::shared_ptr<Texture> SparkleStamp(const std::string& name, int size) {
    return Paint(name, size, size, [](float u, float v) {
        float x = std::fabs(u - 0.5f) * 2, y = std::fabs(v - 0.5f) * 2;
        float a = std::clamp(1 - (std::sqrt(x) + std::sqrt(y)) * 0.9f, 0.0f, 1.0f);
        return Color(1, 1, 1, std::min(1.0f, a * 2.5f));
    });
}

std::shared_ptr<engine::Material> StampMaterial(std::shared_ptr<Texture> texture, const std::string& name) {
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    m->SetMainTexture(std::move(texture));
    return m;
}

/* PEN BODIES AND SKINS */

// The pen silhouette: a barrel with a rounded cap over a cone to the tip at the bottom.
float BodyCoverage(float u, float v) {
    float x = std::fabs(u - 0.5f) * 2;  // 0 centre .. 1 side
    if (v < 0.08f) return std::hypot(x, (0.08f - v) / 0.08f) <= 1 ? 1.0f : 0.0f;
    if (v < 0.72f) return x <= 0.92f ? 1.0f : 0.0f;
    float cone = 1 - (v - 0.72f) / 0.28f;  // 1 at the collar, 0 at the tip
    return x <= cone * 0.92f ? 1.0f : 0.0f;
}

std::shared_ptr<Texture> PenBody(const std::string& name, const Pixel& barrel) {
    return Paint(name, 24, 96, [barrel](float u, float v) {
        if (BodyCoverage(u, v) == 0) return Color(0, 0, 0, 0);
        if (v >= 0.9f) return Rgb(60, 60, 60);                    // nib
        if (v >= 0.72f) return Rgb(225, 205, 170);                // sharpened wood
        float shade = 0.8f + 0.2f * std::cos((u - 0.4f) * 3.1f);  // rounded light
        Color c = barrel(u, v / 0.72f);
        return Color(c.r * shade, c.g * shade, c.b * shade, 1);
    });
}

struct BodySkin {
    const char* resource;
    const char* thumbnail;
    Pixel barrel;
};

const std::vector<BodySkin>& BodySkins() {
    static const std::vector<BodySkin> skins = {
        {"skin_classic", "icon_skin_classic", [](float, float) { return Rgb(245, 245, 245); }},
        {"skin_sky", "icon_skin_sky",
         [](float, float v) { return Color::Lerp(Rgb(150, 205, 255), Rgb(70, 140, 230), v); }},
        {"skin_mint", "icon_skin_mint", [](float, float) { return Rgb(150, 230, 200); }},
        {"skin_peach", "icon_skin_peach", [](float, float) { return Rgb(255, 190, 160); }},
        {"skin_lemon", "icon_skin_lemon", [](float, float) { return Rgb(255, 235, 110); }},
        {"skin_stripes", "icon_skin_stripes",
         [](float u, float v) {
             return std::fmod(u * 0.3f + v * 4, 1.0f) < 0.5f ? Rgb(235, 70, 80) : Rgb(250, 250, 250);
         }},
        {"skin_dots", "icon_skin_dots",
         [](float u, float v) {
             float fx = std::fmod(u * 3, 1.0f) - 0.5f, fy = std::fmod(v * 10, 1.0f) - 0.5f;
             return std::hypot(fx, fy * 0.86f) < 0.3f ? Rgb(255, 255, 255) : Rgb(90, 110, 220);
         }},
        {"skin_wood", "icon_skin_wood",
         [](float u, float v) {
             float ring = 0.5f + 0.5f * std::sin((u * 7 + std::sin(v * 9) * 0.6f) * 6.28f);
             return Color::Lerp(Rgb(150, 95, 50), Rgb(200, 140, 85), ring);
         }},
        {"skin_marble", "icon_skin_marble",
         [](float u, float v) {
             float vein = std::fabs(std::sin((u * 2 + v * 5 + std::sin(v * 13) * 0.3f) * 3.14f));
             return Color::Lerp(Rgb(120, 120, 130), Rgb(240, 240, 245), std::pow(vein, 0.3f));
         }},
        {"skin_galaxy", "icon_skin_galaxy",
         [](float u, float v) {
             Color base = Color::Lerp(Rgb(40, 20, 90), Rgb(120, 40, 140), v);
             return Hash(static_cast<int>(u * 24), static_cast<int>(v * 70)) > 0.93f ? Rgb(255, 255, 230)
                                                                                     : base;
         }},
        {"skin_gold", "icon_skin_gold",
         [](float u, float v) {
             return Color::Lerp(Rgb(255, 225, 120), Rgb(190, 140, 30), std::fabs(u - 0.35f) + v * 0.2f);
         }},
        {"skin_rainbow", "icon_skin_rainbow", [](float, float v) { return Hue(v * 0.85f); }},
    };
    return skins;
}

/* ACCESSORIES AND FRAMES */

using Shape = std::function<Color(float x, float y)>;  // x, y centred, -1..1, y down

const std::vector<std::pair<std::string, Shape>>& AccessoryShapes() {
    static const std::vector<std::pair<std::string, Shape>> shapes = {
        {"acc_bow",
         [](float x, float y) {
             float ax = std::fabs(x);
             bool knot = ax < 0.18f && std::fabs(y) < 0.22f;
             bool wing = ax < 0.95f && std::fabs(y) < 0.2f + ax * 0.6f && ax > 0.1f;
             return knot ? Rgb(200, 30, 70) : wing ? Rgb(240, 80, 120) : Color(0, 0, 0, 0);
         }},
        {"acc_star",
         [](float x, float y) {
             float a = std::atan2(y, x), r = std::hypot(x, y);
             float edge = 0.55f + 0.4f * std::cos(5 * (a + 1.5708f)) * 0.5f + 0.2f;
             return r < edge * 0.95f ? Rgb(255, 215, 60) : Color(0, 0, 0, 0);
         }},
        {"acc_crown",
         [](float x, float y) {
             float ax = std::fabs(x);
             bool band = y > 0.2f && y < 0.75f && ax < 0.85f;
             float spike = std::fabs(std::fmod(ax + 0.15f, 0.45f) - 0.225f);  // three points
             bool points = y <= 0.2f && y > -0.7f + spike * 4 && ax < 0.85f;
             bool gem = std::hypot(x, y - 0.47f) < 0.13f;
             return gem ? Rgb(220, 40, 60) : band || points ? Rgb(250, 200, 40) : Color(0, 0, 0, 0);
         }},
        {"acc_flower",
         [](float x, float y) {
             float a = std::atan2(y, x), r = std::hypot(x, y);
             if (r < 0.28f) return Rgb(255, 210, 60);
             return r < 0.55f + 0.38f * std::fabs(std::cos(2.5f * a)) ? Rgb(255, 150, 200)
                                                                      : Color(0, 0, 0, 0);
         }},
    };
    return shapes;
}

std::shared_ptr<Texture> ShapeTexture(const std::string& name, int size, const Shape& shape) {
    return Paint(name, size, size, [shape](float u, float v) { return shape(u * 2 - 1, v * 2 - 1); });
}

constexpr int kFrameWidth = 102, kFrameHeight = 128, kFrameBorder = 12;

const std::vector<std::pair<std::string, Pixel>>& FrameLooks() {
    static const std::vector<std::pair<std::string, Pixel>> looks = {
        {"frame_classic", [](float, float) { return Rgb(250, 250, 250); }},
        {"frame_wood",
         [](float u, float v) {
             return Color::Lerp(Rgb(140, 90, 45), Rgb(190, 130, 75), 0.5f + 0.5f * std::sin((u + v) * 40));
         }},
        {"frame_floral",
         [](float u, float v) {
             float fx = std::fmod(u * 9, 1.0f) - 0.5f, fy = std::fmod(v * 11, 1.0f) - 0.5f;
             return std::hypot(fx, fy) < 0.3f ? Rgb(240, 120, 160) : Rgb(200, 235, 190);
         }},
        {"frame_gold",
         [](float u, float v) {
             return Color::Lerp(Rgb(255, 230, 130), Rgb(185, 135, 30), std::fabs(u - v));
         }},
        {"frame_starry",
         [](float u, float v) {
             return Hash(static_cast<int>(u * 60), static_cast<int>(v * 75)) > 0.9f ? Rgb(255, 250, 200)
                                                                                    : Rgb(30, 35, 90);
         }},
    };
    return looks;
}

std::shared_ptr<Texture> FrameTexture(const std::string& name, int w, int h, int border, const Pixel& look) {
    return Paint(name, w, h, [=](float u, float v) {
        float px = u * w, py = v * h;
        bool inside = px > border && px < w - border && py > border && py < h - border;
        if (inside) return Color(0, 0, 0, 0);
        bool edge =
            px < 1.5f || py < 1.5f || px > w - 1.5f || py > h - 1.5f ||
            (px > border - 1.5f && px < w - border + 1.5f && py > border - 1.5f && py < h - border + 1.5f);
        Color c = look(u, v);
        return edge ? Color(c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, 1) : c;
    });
}

// An icon: the picture centred on a rounded light tile.
std::shared_ptr<Texture> Thumbnail(const std::string& name,
                                   const std::function<Color(float, float)>& picture) {
    return Paint(name, 64, 64, [picture](float u, float v) {
        float x = std::fabs(u - 0.5f) * 2, y = std::fabs(v - 0.5f) * 2;
        float corner = std::hypot(std::max(0.0f, x - 0.8f), std::max(0.0f, y - 0.8f));
        if (corner > 0.2f) return Color(0, 0, 0, 0);
        Color tile = Rgb(235, 238, 245);
        Color p = picture(u, v);
        return Color::Lerp(tile, Color(p.r, p.g, p.b, 1), p.a);
    });
}

void RegisterSprite(const std::string& path, std::shared_ptr<Texture> texture, engine::Vector4 border = {}) {
    auto sprite = engine::Sprite::Create(
        texture,
        engine::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
        {0.5f, 0.5f}, 100, border);
    sprite->name = texture->name;
    engine::Resources::Register<engine::Sprite>(path, std::move(sprite));
}

void RegisterSkinResources() {
    const std::string thumbs = "Skin/Thumbnail", res = "Skin/Resource";
    for (const BodySkin& s : BodySkins()) {
        auto body = PenBody(s.resource, s.barrel);
        engine::Resources::Register<Texture>(res + "/PEN/SKIN/" + s.resource, body);
        RegisterSprite(thumbs + "/PEN/SKIN/" + s.thumbnail, Thumbnail(s.thumbnail, [body](float u, float v) {
                           // The pen standing in the middle half of the tile.
                           float bu = (u - 0.375f) * 4, bv = (v - 0.06f) / 0.88f;
                           if (bu < 0 || bu >= 1 || bv < 0 || bv >= 1) return Color(0, 0, 0, 0);
                           return body->GetPixel(static_cast<int>(bu * body->width()),
                                                 static_cast<int>(bv * body->height()));
                       }));
    }
    for (const auto& [name, shape] : AccessoryShapes()) {
        auto texture = ShapeTexture(name, 32, shape);
        engine::Resources::RegisterPrefab(res + "/PEN/ACC/" + name, [name = name, texture] {
            engine::Object* root = engine::Object::Create(name);
            auto* quad = root->AddComponent<engine::QuadRenderer>();
            quad->size = {0.3f, 0.3f};
            quad->pivot = {0.5f, 0.2f};
            auto material = std::make_shared<engine::Material>();
            material->SetMainTexture(texture);
            quad->SetSharedMaterial(material);
            return root;
        });
        std::string icon = "icon_" + name;
        RegisterSprite(thumbs + "/PEN/ACC/" + icon, Thumbnail(icon, [shape = shape](float u, float v) {
                           return shape((u - 0.5f) * 2.6f, (v - 0.5f) * 2.6f);
                       }));
    }
    for (const auto& [name, look] : FrameLooks()) {
        float b = static_cast<float>(kFrameBorder);
        RegisterSprite(res + "/THEME/FRAME/" + name,
                       FrameTexture(name, kFrameWidth, kFrameHeight, kFrameBorder, look), {b, b, b, b});
        std::string icon = "icon_" + name;
        auto small = FrameTexture(icon + "_art", 40, 50, 6, look);
        RegisterSprite(thumbs + "/THEME/FRAME/" + icon, Thumbnail(icon, [small](float u, float v) {
                           float fu = (u - 0.19f) / 0.62f, fv = (v - 0.11f) / 0.78f;
                           if (fu < 0 || fu >= 1 || fv < 0 || fv >= 1) return Color(0, 0, 0, 0);
                           return small->GetPixel(static_cast<int>(fu * small->width()),
                                                  static_cast<int>(fv * small->height()));
                       }));
    }
}

/* PEN TEMPLATES */

struct Look {
    std::shared_ptr<Texture> brushStamp, outlineStamp, tineStamp, glitterStamp, sparkle, glitterOutline;
};

const Look& Stamps() {
    static const Look look = {
        RoundStamp("stamp_round", 32, 0.55f), RoundStamp("stamp_outline", 44, 0.7f),
        RoundStamp("stamp_tine", 12, 0.5f),   SparkleStamp("stamp_glitter", 128),
        SparkleStamp("stamp_sparkle", 16),    RoundStamp("stamp_glitter_outline", 128, 0.6f),
    };
    return look;
}

// Painted once per process; every copy of a pen shares its picture.
std::shared_ptr<engine::Sprite> MaskedPicture(const std::string& name, const Pixel& pixel) {
    static std::map<std::string, std::shared_ptr<engine::Sprite>> painted;
    auto& sprite = painted[name];
    if (!sprite) sprite = engine::Sprite::Create(Paint(name, 256, 256, pixel));
    return sprite;
}

// Root (rect, pen, sound) > Visual > Body (quad), Accessory, MagicParticle.
template <class P>
P* BuildPen(const std::string& name, Color brushColor) {
    engine::Object* root = engine::Object::CreateWith<engine::RectTransform>(name);
    auto* rect = static_cast<engine::RectTransform*>(root->transform());
    rect->SetSizeDelta({kBodyWidth, kBodyHeight});
    P* pen = root->AddComponent<P>();
    pen->rectTransform = rect;
    pen->brushMat = StampMaterial(Stamps().brushStamp, name + "_brush");
    pen->brushMainColor = brushColor;
    auto* sound = root->AddComponent<engine::AudioSource>();
    sound->playOnAwake = false;
    sound->loop = true;
    sound->volume = 0.6f;

    engine::Object* visual = engine::Object::Create("Visual", root->transform());
    engine::Object* body = engine::Object::Create("Body", visual->transform());
    auto* quad = body->AddComponent<engine::QuadRenderer>();
    quad->size = {kBodyWidth, kBodyHeight};
    quad->pivot = {0.5f, 0};
    auto bodyMaterial = std::make_shared<engine::Material>();
    bodyMaterial->SetMainTexture(engine::Resources::Load<Texture>("Skin/Resource/PEN/SKIN/skin_classic"));
    quad->SetSharedMaterial(bodyMaterial);
    pen->bodyRenderer = quad;

    engine::Object* accessory = engine::Object::Create("Accessory", visual->transform());
    accessory->transform()->SetLocalPosition({0, kBodyHeight, 0});
    pen->accessaryParent = accessory->transform();

    engine::Object* magic = engine::Object::Create("MagicParticle", visual->transform());
    auto* particles = magic->AddComponent<engine::Particles>();
    particles->main.playOnAwake = false;
    particles->main.duration = 1;
    particles->main.startLifetime = engine::MinMaxCurve(0.4f, 0.8f);
    particles->main.startSpeed = engine::MinMaxCurve(0.3f, 0.9f);
    particles->main.startSize = engine::MinMaxCurve(0.06f, 0.14f);
    particles->main.startColor = engine::MinMaxGradient(Rgb(255, 240, 150), Rgb(255, 255, 255));
    particles->emission.rateOverTime = 40;
    particles->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    auto* sparkles = magic->AddComponent<engine::ParticlesRenderer>();
    sparkles->SetSharedMaterial(StampMaterial(Stamps().sparkle, "magic_sparkle"));
    return pen;
}

void WithOutline(Script::DefaultPen* pen, const std::shared_ptr<Texture>& stamp, Color color) {
    pen->outlineMat = StampMaterial(stamp, pen->gameObject()->name + "_outline");
    pen->outlinehMainColor = color;
}

engine::Gradient Spectrum(std::vector<Color> colors) {
    std::vector<engine::GradientColorKey> keys;
    for (size_t i = 0; i < colors.size(); ++i)
        keys.push_back({colors[i], colors.size() > 1 ? static_cast<float>(i) / (colors.size() - 1) : 0});
    return engine::Gradient(keys, {{1, 0}, {1, 1}});
}

struct PenEntry {
    std::string path;
    std::function<engine::Object*()> build;
};

const std::vector<PenEntry>& Pens() {
    using namespace Script;
    static const std::vector<PenEntry> pens = {
        {"Pens/GlitterPen",
         [] {
             auto* p = BuildPen<GlitterPen>("GlitterPen", Rgb(255, 225, 120));
             p->brushMat->SetMainTexture(Stamps().glitterStamp);
             WithOutline(p, Stamps().glitterOutline, Rgb(255, 250, 230, 0.8f));
             p->spreadScaleCurve = engine::Curve::EaseInOut(0, 0, 1, 1);
             p->outlineScaleCurve = engine::Curve::EaseInOut(0, 0, 1, 1);
             p->maskedTexture = MaskedPicture("glitter_picture", [](float u, float v) {
                 Color base = Color::Lerp(Rgb(255, 200, 90), Rgb(250, 130, 200), (u + v) / 2);
                 return Hash(static_cast<int>(u * 90), static_cast<int>(v * 90)) > 0.85f ? Rgb(255, 255, 255)
                                                                                         : base;
             });
             return p->gameObject();
         }},
        {"Pens/NeonPen",
         [] {
             auto* p = BuildPen<NeonPen>("NeonPen", Rgb(255, 255, 255));
             WithOutline(p, Stamps().outlineStamp, Rgb(60, 230, 255, 0.7f));
             return p->gameObject();
         }},
        {"Pens/ScratchPen",
         [] {
             auto* p = BuildPen<ScratchPen>("ScratchPen", Rgb(255, 255, 255));
             p->maskedTexture =
                 MaskedPicture("scratch_picture", [](float u, float v) { return Hue(u * 0.7f + v * 0.3f); });
             return p->gameObject();
         }},
        {"Pens/MultiTonePen",
         [] {
             auto* p = BuildPen<MultiTonePen>("MultiTonePen", Rgb(255, 90, 90));
             p->brushMat->SetMainTexture(Stamps().tineStamp);
             p->additionalBrushMat = {StampMaterial(Stamps().tineStamp, "multitone_1"),
                                      StampMaterial(Stamps().tineStamp, "multitone_2")};
             p->additionalMatMainColor = {Rgb(255, 210, 70), Rgb(80, 170, 255)};
             p->distancePixel = 10;
             return p->gameObject();
         }},
        {"Pens/TwoTonePen",
         [] {
             auto* p = BuildPen<TwoTonePen>("TwoTonePen", Rgb(255, 120, 170));
             WithOutline(p, Stamps().brushStamp, Rgb(120, 90, 230));
             p->distancePixel = 14;
             return p->gameObject();
         }},
        {"Pens/ColorChangingPen",
         [] {
             auto* p = BuildPen<ColorChangingPen>("ColorChangingPen", Rgb(255, 255, 255));
             p->changingCurve = engine::Curve::Linear(0, 0, 1, 1);
             p->colorSpectrum = Spectrum({Rgb(255, 80, 80), Rgb(255, 200, 60), Rgb(90, 220, 120),
                                          Rgb(70, 150, 255), Rgb(190, 90, 240)});
             return p->gameObject();
         }},
        {"Pens/GradationPen",
         [] {
             auto* p = BuildPen<GradationPen>("GradationPen", Rgb(255, 255, 255));
             p->changingCurve = engine::Curve::Linear(0, 0, 1, 1);
             p->colorSpectrum = Spectrum({Rgb(255, 120, 180), Rgb(255, 190, 110), Rgb(110, 200, 255)});
             return p->gameObject();
         }},
        {"Pens/FeltTipPen",
         [] {
             auto* p = BuildPen<FeltTipPen>("FeltTipPen", Rgb(40, 120, 230));
             p->brushOriginScale = 0.8f;
             return p->gameObject();
         }},
        {"Pens/MarkerPen",
         [] {
             auto* p = BuildPen<MarkerPen>("MarkerPen", Rgb(255, 110, 60, 0.85f));
             p->brushOriginScale = 1.2f;
             return p->gameObject();
         }},
        {"Pens/JewelPen",
         [] {
             auto* p = BuildPen<JewelPen>("JewelPen", Rgb(120, 235, 255));
             WithOutline(p, Stamps().outlineStamp, Rgb(40, 90, 200));
             return p->gameObject();
         }},
        {"Pens/RakePen",
         [] {
             auto* p = BuildPen<RakePen>("RakePen", Rgb(90, 200, 120));
             p->brushMat->SetMainTexture(Stamps().tineStamp);
             return p->gameObject();
         }},
        {"Pens/BrushPen",
         [] {
             auto* p = BuildPen<BrushPen>("BrushPen", Rgb(255, 255, 255));
             p->brushOriginScale = 1.3f;
             p->maskedTexture = MaskedPicture("brush_picture", [](float u, float v) {
                 return Color::Lerp(Rgb(90, 160, 255), Rgb(255, 150, 110), v * 0.8f + u * 0.2f);
             });
             return p->gameObject();
         }},
        {"Pens/StarPen",
         [] {
             auto* p = BuildPen<StarPen>("StarPen", Rgb(255, 240, 160));
             WithOutline(p, Stamps().outlineStamp, Rgb(255, 190, 60, 0.7f));
             return p->gameObject();
         }},
        {"Pens/DummyPen", [] { return BuildPen<DummyPen>("DummyPen", Rgb(255, 255, 255))->gameObject(); }},
    };
    return pens;
}

}  // namespace

const std::vector<std::string>& PenTemplatePaths() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> out;
        for (const PenEntry& e : Pens()) out.push_back(e.path);
        return out;
    }();
    return paths;
}

void RegisterPensContent() {
    RegisterSkinResources();
    for (const PenEntry& e : Pens()) engine::Resources::RegisterPrefab(e.path, e.build);
}

}  // namespace content
