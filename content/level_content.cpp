/*
 * Turns map files into playable map templates and adds level rules to the level check.
 * RegisterLevelContent registers the settings loaders and pen rules, adds the two rules defined
 * here, enables the check, and then registers one prefab per map path. A map file is read when its
 * prefab is built, not at registration, and BuildMapFromJson assembles the object tree from it.
 * The rules look at a level's map, pens and notebook and append readable reasons to a shared list,
 * leaving it unchanged when they find nothing.
 */
#include "content/level_content.h"

#include <nlohmann/json.hpp>

#include "content/picture_files.h"
#include "engine/anim/curve.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/particles/particles.h"
#include "gameplay/anim/anim_scale.h"
#include "gameplay/drawing/pen_rules.h"
#include "gameplay/level/game_settings.h"
#include "gameplay/level/level_check.h"
#include "gameplay/level/map.h"
#include "gameplay/level/settings_loader.h"
#include "gameplay/play/env_note.h"

namespace content {
namespace {

using nlohmann::json;

// Tolerant reader for a point: [1.5, 2] gives (1.5, 2, 0), a numeric third entry becomes z, and
// anything without two leading numbers gives the zero point instead of an exception.
engine::Vector3 Point(const json& p) {
    if (!p.is_array() || p.size() < 2 || !p[0].is_number() || !p[1].is_number())
        return engine::Vector3::zero();
    return {p[0].get<float>(), p[1].get<float>(),
            p.size() > 2 && p[2].is_number() ? p[2].get<float>() : 0.0f};
}

// A short burst, not started at creation; the map plays it.
engine::Particles* Burst(const std::string& name, engine::Transform* parent, engine::Vector3 at, int count) {
    engine::Object* o = engine::Object::Create(name, parent);
    o->transform()->SetPosition(at);
    auto* p = o->AddComponent<engine::Particles>();
    p->main.playOnAwake = false;
    p->main.loop = false;
    p->main.duration = 0.5f;
    p->main.startLifetime = 0.6f;
    p->main.startSpeed = 1.5f;
    p->main.startSize = 0.12f;
    // With no continuous rate, the particles come from the single burst below, so each play gives
    // one puff of count particles.
    p->emission.rateOverTime = 0;
    engine::ParticleBurst burst;
    burst.count = static_cast<float>(count);
    p->emission.bursts = {burst};
    return p;
}

// Pictures and sounds a level names beyond its templates: the card picture of every pen it offers
// for the player to pick, and its map's result sound.
void CheckFiles(const Script::LevelSettings& level, const Script::GameSettings&,
                std::vector<std::string>& reasons) {
    const Script::Map* map = level.originMap.Peek<Script::Map>();
    if (!level.isAutoPenSelect && map)
        for (const auto& group : level.GetUsedPenSettingGroupList())
            for (auto it = group.list.rbegin(); it != group.list.rend(); ++it) {
                // Each list is walked from its end, and the first entry that has a pen and starts
                // no later than the first player edge is the one checked. With preDrawingCount 2
                // and entries at edges 0, 2 and 5, the entry at 5 is skipped and the one at 2 is
                // used; the break keeps earlier entries out.
                if (!it->Pen || it->EdgeIndex > map->preDrawingCount) continue;
                const std::string& pen = it->Pen.Path();
                // The card is named after the last part of the pen's path: "Pens/Red" would give
                // "Pen/Preview/Red". With no slash, rfind returns npos, npos + 1 wraps to 0, and
                // the whole path is used.
                const std::string card = "Pen/Preview/" + pen.substr(pen.rfind('/') + 1);
                if (!LoadPicture(card)) reasons.push_back("the pen card picture " + card + " does not exist");
                break;
            }
    auto file = engine::Resources::Load<engine::JsonAsset>(level.originMap.Path());
    if (!file || !file->value.is_object()) return;
    if (auto sound = file->value.find("resultSound"); sound != file->value.end()) {
        // A map without the key passes. A value that is not a string becomes an empty path and is
        // reported like a file that does not exist. The path is checked before it is joined to the
        // resource root and looked up on disk.
        const std::string path = sound->is_string() ? sound->get<std::string>() : "";
        if (path.empty() || !engine::Resources::IsSafePath(path) ||
            !engine::Files::Exists(engine::Files::Join(engine::Resources::ResourceRoot(), path + ".wav")))
            reasons.push_back("the sound " + path + " of " + level.originMap.Path() + " does not exist");
    }
}

// The pens a level offers lie in its notebook's pen slots: no more pen groups than slots.
void CheckPenSlots(const Script::LevelSettings& level, const Script::GameSettings&,
                   std::vector<std::string>& reasons) {
    const auto* note = level.GetEnvNote().Peek<Script::EnvNote>();
    if (!note) return;  // reported with the level's own checks
    // Groups are counted, not single pens, since a group takes one slot. An equal number passes;
    // four groups on a three-slot notebook are reported.
    const size_t pens = level.GetUsedPenSettingGroupList().size(), slots = note->penPosList.size();
    if (pens > slots)
        reasons.push_back("the level offers " + std::to_string(pens) + " pens, but its notebook " +
                          level.GetEnvNote().Path() + " holds " + std::to_string(slots));
}

}  // namespace

std::vector<std::string> LevelMapPaths() {
    return engine::Resources::ListFolder(typeid(engine::JsonAsset), "Maps");
}

// The order matters: curves come first because edges refer to them by index, and the player bursts
// need both lists to find where each edge ends. The given value has to be a JSON object, which the
// prefab builder checks before calling.
engine::Object* BuildMapFromJson(const std::string& name, const json& j) {
    engine::Object* root = engine::Object::Create(name);
    auto* map = root->AddComponent<Script::Map>();
    map->preDrawingCount = j.value("preDrawingCount", 0);
    map->resultAnimInterval = j.value("resultAnimInterval", 0.15f);
    map->resultFinishWait = j.value("resultFinishWait", 0.75f);

    engine::Object* curves = engine::Object::Create("Curves", root->transform());
    if (auto it = j.find("curves"); it != j.end() && it->is_array())
        for (size_t i = 0; i < it->size(); ++i) {
            const json& c = (*it)[i];
            // The position in the file's array is also the index in curveList, and it is what an
            // edge's "curve" value refers to. Reordering curves in a file therefore means
            // renumbering its edges.
            auto* curve = engine::Object::Create("Curve_" + std::to_string(i), curves->transform())
                              ->AddComponent<Script::SplineCurve>();
            // Just the exact word "Linear" selects straight segments; an absent type or any other
            // word gives CatmullRom.
            curve->type = c.value("type", std::string("CatmullRom")) == "Linear"
                              ? Script::SplineCurve::Type::Linear
                              : Script::SplineCurve::Type::CatmullRom;
            if (auto pts = c.find("points"); pts != c.end() && pts->is_array())
                for (const json& p : *pts) curve->points.push_back(Point(p));
            map->curveList.push_back(curve);
        }
    if (auto it = j.find("edges"); it != j.end() && it->is_array())
        for (const json& e : *it) {
            Script::Map::Edge edge;
            // Curve indices default to 0, while the two point numbers default to 1.
            edge.CurveIndex = e.value("curve", 0);
            edge.StartPointNumber = e.value("from", 1);
            edge.EndPointNumber = e.value("to", 1);
            edge.UseRotate = e.value("rotate", false);
            edge.StartAngle = e.value("startAngle", 0);
            edge.EndAngle = e.value("endAngle", 0);
            map->edgeList.push_back(edge);
        }

    engine::Object* deco = engine::Object::Create("PanelDeco", root->transform());
    map->panelDeco = deco;
    map->decoStartParticle = {Burst("DecoStartParticle", deco->transform(), engine::Vector3::zero(), 24)};
    // One burst per player edge, at the edge's end.
    for (size_t i = static_cast<size_t>(std::max(0, map->preDrawingCount)); i < map->edgeList.size(); ++i) {
        // The loop starts at the first player edge, with a negative count treated as 0: 2
        // pre-drawn edges out of 5 give bursts for edges 2, 3 and 4, so entry 0 of
        // decoParticleList belongs to edge 2. The edge is copied so that initializing it here does
        // not touch the one stored in the map.
        Script::Map::Edge probe = map->edgeList[i];
        const int ci = probe.CurveIndex;
        if (ci >= 0 && ci < static_cast<int>(map->curveList.size()))
            probe.Initialize(map->curveList[ci].get());
        map->decoParticleList.push_back(
            Burst("DecoParticle_" + std::to_string(i), root->transform(), probe.Evaluate(1), 8));
    }

    engine::Object* result = engine::Object::Create("PanelResult", root->transform());
    map->panelResult = result;
    auto* pop = result->AddComponent<Script::Anim::AnimScale>();
    pop->timeLength = 0.3f;
    // The factor swells to 1.08 halfway and comes back to 1, so the drawing ends at the size it
    // started with. The target is the curves node, although the component sits on the result
    // panel.
    pop->factorCurve = engine::Curve({{0, 1}, {0.5f, 1.08f}, {1, 1}});
    pop->targetTransform = curves->transform();
    map->resultAnimList = {pop};
    map->resultParticleList = {Burst("ResultParticle", result->transform(), engine::Vector3::zero(), 40)};
    if (auto sound = j.find("resultSound"); sound != j.end() && sound->is_string()) {
        auto* source = result->AddComponent<engine::AudioSource>();
        // The sound waits for the map to play it instead of starting when the panel wakes.
        source->playOnAwake = false;
        source->clip = engine::Resources::Load<engine::AudioClip>(sound->get<std::string>());
        map->resultAudioSource = source;
    }
    return root;
}

void RegisterLevelContent() {
    Script::SettingsLoader::Register();
    Script::PenRules::Register();
    Script::LevelCheck::AddRule("files", CheckFiles);
    Script::LevelCheck::AddRule("pen slots", CheckPenSlots);
    Script::LevelCheck::Enable();
    for (const std::string& path : LevelMapPaths()) {
        // The path is captured by value because the builder runs after this loop is over. A file
        // that cannot be loaded or is not an object is logged and yields null; otherwise the root
        // takes the last path part as its name, "House" for "Maps/House".
        engine::Resources::RegisterPrefab(path, [path]() -> engine::Object* {
            auto file = engine::Resources::Load<engine::JsonAsset>(path);
            if (!file || !file->value.is_object()) {
                engine::Log::Error("[LevelContent] map file missing: " + path);
                return nullptr;
            }
            const std::string name = path.substr(path.rfind('/') + 1);
            return BuildMapFromJson(name, file->value);
        });
    }
}

}  // namespace content
