/*
 * Fills the resource registry with pen templates, cap accessories and frame sprites. A pen is
 * registered as a callback that reads its JSON look only when it runs: BuildPenTemplate hands a
 * LookReader to BuildFromLook, which picks the class, and BuildPen makes the parts shared by the
 * classes. The reader travels through all these steps and collects the first problem, and a single
 * problem is enough to discard the pen. Accessories are also built on demand, while frame sprites
 * are finished during registration.
 */
#include "content/pens_content.h"

#include <algorithm>
#include <memory>

#include "content/picture_files.h"
#include "engine/anim/curve.h"
#include "engine/anim/gradient.h"
#include "engine/audio/audio_source.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/math/color.h"
#include "engine/particles/particles.h"
#include "engine/particles/particles_renderer.h"
#include "engine/physics/collider.h"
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

namespace {

using engine::Color;
using nlohmann::json;

constexpr const char* kLooks = "Pen/Looks";
constexpr const char* kSparkle = "Pen/Stamps/stamp_sparkle";
constexpr float kBodyWidth = 0.3f;   // world units
constexpr float kBodyHeight = 1.2f;  // the tip sits on the pen's position
constexpr int kPenLayer = 9;         // "Pen" when nothing named it before
constexpr int kPenOrder = 300;       // drawn over the notebook, the strokes and the guide

/* READING A LOOK */

// One pen's data file while its template is built; remembers the first problem met.
struct LookReader {
    // The look's path with its extension, kept for the error line.
    std::string file;
    // Only a reference, so the loaded asset has to stay alive for as long as the reader is used.
    const json& j;
    // Empty means the look is good so far. BuildFromLook tests this at the end, so a helper can
    // report a problem and still return something usable.
    std::string problem;

    void Fail(const std::string& why) {
        if (problem.empty()) problem = why;
    }
    // An absent key quietly gives the fallback. A value of the wrong type gives the fallback too,
    // but also records a problem, so that pen is rejected in the end.
    float Number(const char* key, float fallback) {
        auto it = j.find(key);
        if (it == j.end()) return fallback;
        if (!it->is_number()) Fail(std::string("\"") + key + "\" is not a number");
        return it->is_number() ? it->get<float>() : fallback;
    }
    // Alpha is optional: [1, 0.5, 0] becomes an opaque orange. Entries after the fourth are
    // ignored, yet they must still be numbers for the colour to be accepted.
    Color ColorOf(const json& v, Color fallback) {
        if (!v.is_array() || v.size() < 3 ||
            !std::all_of(v.begin(), v.end(), [](const json& c) { return c.is_number(); })) {
            Fail("a colour is not [r, g, b, a]");
            return fallback;
        }
        return Color(v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
                     v.size() > 3 ? v[3].get<float>() : 1);
    }
    // Only an absent key is excused; an explicit null reaches ColorOf and is recorded as a
    // problem.
    Color ColorAt(const char* key, Color fallback) {
        auto it = j.find(key);
        return it == j.end() ? fallback : ColorOf(*it, fallback);
    }
    engine::Vector2 Vector(const char* key, engine::Vector2 fallback) {
        auto it = j.find(key);
        if (it == j.end()) return fallback;
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
            Fail(std::string("\"") + key + "\" is not [x, y]");
            return fallback;
        }
        return {(*it)[0].get<float>(), (*it)[1].get<float>()};
    }
    // Returns null for a picture that cannot be loaded, with the problem already recorded, so
    // callers need not report it again.
    std::shared_ptr<engine::Texture> PictureAt(const std::string& path) {
        auto t = LoadPicture(path);
        if (!t) Fail("the picture " + path + " does not exist");
        return t;
    }
    // Absent and null are treated alike and are a problem only when the stamp is required. A value
    // that is present but is not a string fails even for an optional stamp.
    std::shared_ptr<engine::Material> Stamp(const char* key, bool required) {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) {
            if (required) Fail(std::string("\"") + key + "\" is missing");
            return nullptr;
        }
        if (!it->is_string()) {
            Fail(std::string("\"") + key + "\" is not a picture path");
            return nullptr;
        }
        return StampMaterial(it->get<std::string>());
    }
    // Makes a new material on each call, so two stamps with the same picture can be tinted
    // separately.
    std::shared_ptr<engine::Material> StampMaterial(const std::string& path) {
        auto texture = PictureAt(path);
        if (!texture) return nullptr;
        auto m = std::make_shared<engine::Material>();
        // The name has to be copied first, because the next line moves the texture pointer away.
        m->name = texture->name;
        m->SetMainTexture(std::move(texture));
        return m;
    }
    // Both curves run from (0, 0) to (1, 1). An unknown name still returns the linear one, so the
    // build can go on to its end before the pen is rejected.
    engine::Curve CurveAt(const char* key) {
        const std::string name = j.value(key, std::string("Linear"));
        if (name == "EaseInOut") return engine::Curve::EaseInOut(0, 0, 1, 1);
        if (name != "Linear") Fail(std::string("\"") + key + "\" is neither \"Linear\" nor \"EaseInOut\"");
        return engine::Curve::Linear(0, 0, 1, 1);
    }
};

/* BUILDING A PEN */

// Root (rect, pen, sound) > Visual > Body (quad), Accessory, MagicParticle.
template <class P>
P* BuildPen(const std::string& name, LookReader& r) {
    // The root is created with a RectTransform as its transform, which is what makes the static
    // cast below valid.
    engine::Object* root = engine::Object::CreateWith<engine::RectTransform>(name);
    auto* rect = static_cast<engine::RectTransform*>(root->transform());
    rect->SetSizeDelta({kBodyWidth, kBodyHeight});
    P* pen = root->AddComponent<P>();
    pen->rectTransform = rect;
    // Of the stamps read here only this one is required; a look without an outline is valid and
    // leaves outlineMat null.
    pen->brushMat = r.Stamp("brushMat", true);
    pen->brushMainColor = r.ColorAt("brushMainColor", Color::white());
    pen->outlineMat = r.Stamp("outlineMat", false);
    pen->outlinehMainColor = r.ColorAt("outlinehMainColor", Color::white());
    // Passing the field's own value as the fallback keeps the default of the pen class when the
    // look does not mention the key.
    pen->brushOriginScale = r.Number("brushOriginScale", pen->brushOriginScale);
    pen->outlineOriginScale = r.Number("outlineOriginScale", pen->outlineOriginScale);
    pen->brushDrawInterval = r.Number("brushDrawInterval", pen->brushDrawInterval);
    pen->angleOffset = r.Number("angleOffset", pen->angleOffset);
    pen->angleOffsetAtInverse = r.Number("angleOffsetAtInverse", pen->angleOffsetAtInverse);
    auto* sound = root->AddComponent<engine::AudioSource>();
    sound->playOnAwake = false;
    sound->loop = true;
    sound->volume = 0.6f;
    // What the pen pick in the notebook hits.
    root->layer = engine::Layers::NameToLayer("Pen") >= 0 ? engine::Layers::NameToLayer("Pen") : kPenLayer;
    auto* pick = root->AddComponent<engine::BoxCollider>();
    // The box is a little larger than the body: with a height of 1.3 centred on 0.6 it reaches
    // from -0.05 to 1.25, and it adds 0.1 on either side.
    pick->center = {0, kBodyHeight / 2, 0};
    pick->size = {kBodyWidth + 0.2f, kBodyHeight + 0.1f, 0.5f};

    engine::Object* visual = engine::Object::Create("Visual", root->transform());
    engine::Object* body = engine::Object::Create("Body", visual->transform());
    auto* quad = body->AddComponent<engine::QuadRenderer>();
    quad->size = {kBodyWidth, kBodyHeight};
    // A pivot at the bottom middle makes the quad rise from the pen's position, from 0 to 1.2, so
    // moving the root moves the tip.
    quad->pivot = {0.5f, 0};
    quad->sortingOrder = kPenOrder;  // over the notebook and the strokes
    auto bodyMaterial = std::make_shared<engine::Material>();
    // Without a "body" key the classic skin is used. A picture that does not load leaves the
    // material without a texture, but the recorded problem then discards the whole pen.
    bodyMaterial->SetMainTexture(
        r.PictureAt(r.j.value("body", std::string("Skin/Resource/PEN/SKIN/skin_classic"))));
    quad->SetSharedMaterial(bodyMaterial);
    pen->bodyRenderer = quad;

    engine::Object* accessory = engine::Object::Create("Accessory", visual->transform());
    // Sits at the top end of the body, 1.2 above the tip, so whatever is parented here follows the
    // cap.
    accessory->transform()->SetLocalPosition({0, kBodyHeight, 0});
    pen->accessaryParent = accessory->transform();

    engine::Object* magic = engine::Object::Create("MagicParticle", visual->transform());
    auto* particles = magic->AddComponent<engine::Particles>();
    particles->main.playOnAwake = false;
    particles->main.duration = 1;
    particles->main.startLifetime = engine::MinMaxCurve(0.4f, 0.8f);
    particles->main.startSpeed = engine::MinMaxCurve(0.3f, 0.9f);
    particles->main.startSize = engine::MinMaxCurve(0.06f, 0.14f);
    particles->main.startColor = engine::MinMaxGradient(Color(1, 0.94f, 0.59f, 1), Color::white());
    particles->emission.rateOverTime = 40;
    // With playOnAwake off and live particles cleared, the system stays idle until something plays
    // it.
    particles->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    auto* sparkles = magic->AddComponent<engine::ParticlesRenderer>();
    // The sparkle picture is shared by all pens and goes through the same reader, so if it is
    // missing no pen can be built.
    sparkles->SetSharedMaterial(r.StampMaterial(kSparkle));
    // Drawing order within a pen is body 300, accessory 301, sparkles 302.
    sparkles->sortingOrder = kPenOrder + 2;
    return pen;
}

// Shared by the classes that derive from MaskingPen. An empty path counts as missing, so such a
// pen cannot be built without its masked texture.
void ReadMasked(Script::MaskingPen* pen, LookReader& r) {
    const std::string path = r.j.value("maskedTexture", std::string());
    if (path.empty()) return r.Fail("\"maskedTexture\" is missing");
    if (auto texture = r.PictureAt(path)) {
        auto sprite = engine::Sprite::Create(texture);
        sprite->name = texture->name;
        pen->maskedTexture = sprite;
    }
}

// Works on the SpectrumLook base that ColorChangingPen and GradationPen have in common. Rate,
// length and curve are read even when there is no spectrum, and colorSpectrum then keeps its
// default.
void ReadSpectrum(Script::SpectrumLook& look, LookReader& r) {
    look.spectrumChangeRate = r.Number("spectrumChangeRate", look.spectrumChangeRate);
    look.changingLength = r.Number("changingLength", look.changingLength);
    look.changingCurve = r.CurveAt("changingCurve");
    auto it = r.j.find("colorSpectrum");
    if (it == r.j.end() || !it->is_array() || it->empty()) return;  // no spectrum: white ink
    std::vector<engine::GradientColorKey> keys;
    const size_t n = it->size();
    // Colours are spread evenly over the gradient: three of them land at 0, 0.5 and 1. A single
    // colour is placed at 0, which also avoids dividing by zero.
    for (size_t i = 0; i < n; ++i)
        keys.push_back({r.ColorOf((*it)[i], Color::white()), n > 1 ? static_cast<float>(i) / (n - 1) : 0});
    // The two alpha keys hold full opacity from start to end.
    look.colorSpectrum = engine::Gradient(keys, {{1, 0}, {1, 1}});
}

// Maps the "class" text to a BuildPen instantiation, then reads the keys that only this class
// knows. BuildPen has to come first because it creates the component whose defaults serve as
// fallbacks.
engine::Object* BuildFromLook(const std::string& name, LookReader& r) {
    using namespace Script;
    const std::string cls = r.j.value("class", std::string());
    engine::Object* root = nullptr;
    if (cls == "GlitterPen") {
        auto* p = BuildPen<GlitterPen>(name, r);
        ReadMasked(p, r);
        p->spreadLength = r.Number("spreadLength", p->spreadLength);
        p->spreadMinScale = r.Number("spreadMinScale", p->spreadMinScale);
        p->spreadMaxScale = r.Number("spreadMaxScale", p->spreadMaxScale);
        p->spreadScaleCurve = r.CurveAt("spreadScaleCurve");
        p->outlineMinScale = r.Number("outlineMinScale", p->outlineMinScale);
        p->outlineMaxScale = r.Number("outlineMaxScale", p->outlineMaxScale);
        p->outlineScaleCurve = r.CurveAt("outlineScaleCurve");
        root = p->gameObject();
    } else if (cls == "BrushPen" || cls == "ScratchPen") {
        // Both branches are cast to MaskingPen so that the conditional has one type; the two
        // classes differ only in which component is added.
        MaskingPen* p = cls == "BrushPen" ? static_cast<MaskingPen*>(BuildPen<BrushPen>(name, r))
                                          : static_cast<MaskingPen*>(BuildPen<ScratchPen>(name, r));
        ReadMasked(p, r);
        root = p->gameObject();
    } else if (cls == "ColorChangingPen") {
        auto* p = BuildPen<ColorChangingPen>(name, r);
        ReadSpectrum(*p, r);
        root = p->gameObject();
    } else if (cls == "GradationPen") {
        auto* p = BuildPen<GradationPen>(name, r);
        ReadSpectrum(*p, r);
        root = p->gameObject();
    } else if (cls == "MultiTonePen") {
        auto* p = BuildPen<MultiTonePen>(name, r);
        // Entries that are not strings are skipped, while a picture that fails to load still takes
        // a slot as null and records a problem.
        for (const auto& v : r.j.value("additionalBrushMat", json::array()))
            if (v.is_string()) p->additionalBrushMat.push_back(r.StampMaterial(v.get<std::string>()));
        for (const auto& v : r.j.value("additionalMatMainColor", json::array()))
            p->additionalMatMainColor.push_back(r.ColorOf(v, Color::white()));
        // Stamps and colours are paired by index, so the counts must match. Two paths and one
        // skipped entry against three colours give 2 and 3, and the look is refused.
        if (p->additionalMatMainColor.size() != p->additionalBrushMat.size())
            r.Fail("\"additionalMatMainColor\" needs one colour per additional stamp");
        p->distancePixel = r.Number("distancePixel", p->distancePixel);
        p->direction = r.Vector("direction", p->direction);
        root = p->gameObject();
    } else if (cls == "TwoTonePen") {
        auto* p = BuildPen<TwoTonePen>(name, r);
        // Uses the same offset keys as MultiTonePen, but reads no additional stamps or colours.
        p->distancePixel = r.Number("distancePixel", p->distancePixel);
        p->direction = r.Vector("direction", p->direction);
        root = p->gameObject();
    } else if (cls == "RakePen") {
        auto* p = BuildPen<RakePen>(name, r);
        p->distancePixel = r.Number("distancePixel", p->distancePixel);
        // Read as a float and cut to a whole number, so 4.7 becomes 4.
        p->rakeCount = static_cast<int>(r.Number("rakeCount", static_cast<float>(p->rakeCount)));
        // An absent key means Center; any other unknown text is a problem.
        const std::string type = r.j.value("type", std::string("Center"));
        if (type == "Left")
            p->type = RakePen::DrawingType::Left;
        else if (type == "Right")
            p->type = RakePen::DrawingType::Right;
        else if (type == "Center")
            p->type = RakePen::DrawingType::Center;
        else
            r.Fail("\"type\" is not Left, Center or Right");
        root = p->gameObject();
    } else if (cls == "NeonPen") {
        // This class and the plain ones after it have no keys of their own and take everything
        // from BuildPen.
        root = BuildPen<NeonPen>(name, r)->gameObject();
    } else if (cls == "StarPen") {
        root = BuildPen<StarPen>(name, r)->gameObject();
    } else if (cls == "FeltTipPen") {
        root = BuildPen<FeltTipPen>(name, r)->gameObject();
    } else if (cls == "MarkerPen") {
        root = BuildPen<MarkerPen>(name, r)->gameObject();
    } else if (cls == "JewelPen") {
        root = BuildPen<JewelPen>(name, r)->gameObject();
    } else if (cls == "DummyPen") {
        root = BuildPen<DummyPen>(name, r)->gameObject();
    } else {
        // Nothing has been created at this point, so root stays null and there is nothing to
        // destroy below.
        r.Fail("\"class\" names no pen class: \"" + cls + "\"");
    }
    // The check stands after all the reading, so a problem met anywhere, even in an optional key,
    // removes the pen. It is destroyed immediately so that no half-built object stays behind.
    if (!r.problem.empty() && root) {
        engine::Object::DestroyImmediate(root);
        root = nullptr;
    }
    return root;
}

// The template "Pens/<name>" from the look "Pen/Looks/<name>"; nullptr with an error line that
// names the file and the problem when the look cannot make a working pen.
engine::Object* BuildPenTemplate(const std::string& lookPath) {
    // Takes the text after the last slash, "Pen/Looks/a" giving "a". Without a slash, rfind
    // returns npos, adding 1 wraps to 0, and the whole path is the name.
    const std::string name = lookPath.substr(lookPath.rfind('/') + 1);
    // This pointer must outlive the reader below, which refers to the JSON inside it.
    auto file = engine::Resources::Load<engine::JsonAsset>(lookPath);
    if (!file || !file->value.is_object()) {
        engine::Log::Error("[PensContent] " + lookPath + ".json: not a pen look");
        return nullptr;
    }
    LookReader reader{lookPath + ".json", file->value, {}};
    engine::Object* root = BuildFromLook(name, reader);
    // A null root always comes with a recorded problem, because BuildFromLook gives one up only
    // after a failure.
    if (!root) engine::Log::Error("[PensContent] " + reader.file + ": " + reader.problem);
    return root;
}

/* SKIN RESOURCES */

// Accessory templates at the paths of their pictures: a small quad on the pen's cap.
void RegisterAccessories() {
    const std::string folder = "Skin/Resource/PEN/ACC";
    auto data = engine::Resources::Load<engine::JsonAsset>(folder + "/accessories");
    // The sizes file is optional: without it an empty object is searched and the fallbacks below
    // apply.
    const json sizes = data ? data->value : json::object();
    auto pair = [&](const char* key, engine::Vector2 fallback) -> engine::Vector2 {
        auto it = sizes.find(key);
        if (it == sizes.end() || !it->is_array() || it->size() != 2) return fallback;
        return {(*it)[0].get<float>(), (*it)[1].get<float>()};
    };
    // With the fallbacks the quad hangs 0.06 below the attachment point and rises 0.24 above it.
    const engine::Vector2 size = pair("size", {0.3f, 0.3f}), pivot = pair("pivot", {0.5f, 0.2f});
    for (const std::string& path : ListPictures(folder)) {
        // Path, size and pivot are captured by value because the callback can run after this
        // function has returned. The picture is loaded only then, and a failed load yields null
        // instead of an empty quad.
        engine::Resources::RegisterPrefab(path, [path, size, pivot]() -> engine::Object* {
            auto texture = LoadPicture(path);
            if (!texture) return nullptr;
            engine::Object* root = engine::Object::Create(path.substr(path.rfind('/') + 1));
            auto* quad = root->AddComponent<engine::QuadRenderer>();
            quad->size = size;
            quad->pivot = pivot;
            auto material = std::make_shared<engine::Material>();
            material->SetMainTexture(texture);
            quad->SetSharedMaterial(material);
            quad->sortingOrder = kPenOrder + 1;
            return root;
        });
    }
}

// Frame sprites with their nine-slice border.
void RegisterFrames() {
    const std::string folder = "Skin/Resource/THEME/FRAME";
    auto data = engine::Resources::Load<engine::JsonAsset>(folder + "/frames");
    // One width serves all four sides; without the file or the key it is 0, which leaves no fixed
    // edges.
    const float border = data ? data->value.value("border", 0.0f) : 0.0f;
    for (const std::string& path : ListPictures(folder)) {
        auto texture = LoadPicture(path);
        // A picture that does not load is left out, and the remaining frames are still registered.
        if (!texture) continue;
        auto sprite = engine::Sprite::Create(
            texture,
            engine::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
            {0.5f, 0.5f}, 100, {border, border, border, border});
        sprite->name = texture->name;
        engine::Resources::Register<engine::Sprite>(path, std::move(sprite));
    }
}

}  // namespace

// Uses the same folder listing and naming as RegisterPensContent, "Pen/Looks/a" becoming "Pens/a",
// so the two must be changed together. It only lists names: a broken look is included as well.
std::vector<std::string> PenTemplatePaths() {
    std::vector<std::string> out;
    for (const std::string& look : engine::Resources::ListFolder(typeid(engine::JsonAsset), kLooks))
        out.push_back("Pens/" + look.substr(look.rfind('/') + 1));
    return out;
}

// Must run before anything asks for the paths it registers. Each pen callback keeps its own copy
// of the look path, since the loop variable is gone by the time it runs, and errors in a look show
// up only then.
void RegisterPensContent() {
    RegisterAccessories();
    RegisterFrames();
    for (const std::string& look : engine::Resources::ListFolder(typeid(engine::JsonAsset), kLooks))
        engine::Resources::RegisterPrefab("Pens/" + look.substr(look.rfind('/') + 1),
                                          [look] { return BuildPenTemplate(look); });
}

}  // namespace content
