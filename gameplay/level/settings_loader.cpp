/*
 * Turns JSON text into settings objects: Parse checks the text and hands the root object to one of
 * the FromJson functions, whose Read helpers overwrite a field only when the member is present and
 * of a fitting type. Chapters and levels named by path are loaded through engine::Resources while
 * their parent is being read, so loading a game pulls in its chapters and their levels; those
 * loads rely on the loaders that Register installs. Templates are only named here and load on
 * first use.
 */
#include "gameplay/level/settings_loader.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "gameplay/level/level_check.h"

namespace Script {
namespace {

using nlohmann::json;

void Read(const json& j, const char* name, float& out) {
    if (auto it = j.find(name); it != j.end() && it->is_number()) out = it->get<float>();
}
void Read(const json& j, const char* name, int& out) {
    // Stricter than the float version: 3 is taken, but 3.0 is a floating-point number to the
    // parser and leaves the default.
    if (auto it = j.find(name); it != j.end() && it->is_number_integer()) out = it->get<int>();
}
void Read(const json& j, const char* name, bool& out) {
    if (auto it = j.find(name); it != j.end() && it->is_boolean()) out = it->get<bool>();
}
void Read(const json& j, const char* name, std::string& out) {
    if (auto it = j.find(name); it != j.end() && it->is_string()) out = it->get<std::string>();
}
void Read(const json& j, const char* name, engine::Color& out) {
    auto it = j.find(name);
    // Three entries are enough and alpha then becomes 1: [1, 0.5, 0] gives an opaque colour, while
    // [1, 0.5] leaves the default.
    if (it == j.end() || !it->is_array() || it->size() < 3) return;
    // Every entry is checked before out is written, so a bad one cannot leave a half-read colour.
    for (const auto& v : *it)
        if (!v.is_number()) return;
    out = engine::Color((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                        it->size() > 3 ? (*it)[3].get<float>() : 1.0f);
}

ObjectTemplate Template(const json& v) {
    return v.is_string() ? ObjectTemplate(v.get<std::string>()) : ObjectTemplate{};
}

// A null or otherwise non-string value gives a null asset without a load.
template <class T>
std::shared_ptr<T> Asset(const json& v) {
    return v.is_string() ? engine::Resources::Load<T>(v.get<std::string>()) : nullptr;
}

template <class T>
void ReadList(const json& j, const char* name, std::vector<std::shared_ptr<T>>& out) {
    auto it = j.find(name);
    if (it == j.end() || !it->is_array()) return;
    // The member replaces the whole list; entries that name nothing stay as nulls, so the others
    // keep their index.
    out.clear();
    for (const auto& v : *it) out.push_back(Asset<T>(v));
}

template <class T>
std::shared_ptr<T> Parse(const std::string& bytes, const std::string& path,
                         std::shared_ptr<T> (*fromJson)(const json&)) {
    // The false turns parse exceptions off: malformed text comes back as a discarded value, which
    // the next test catches.
    json j = json::parse(bytes, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Log::Error("[SettingsLoader] not a settings object: " + path);
        return nullptr;
    }
    auto s = fromJson(j);
    // None of the FromJson functions sets the path, so it is recorded here; settings built by
    // calling one of them directly do not get it.
    s->path = path;
    return s;
}

}  // namespace

void SettingsLoader::Register() {
    // All three loaders share the extension; the asset type asked for picks the parser.
    engine::Resources::RegisterLoader<GameSettings>({".json"},
                                                    [](const std::string& b, const std::string& p) {
                                                        auto game = Parse<GameSettings>(b, p, &GameFromJson);
                                                        // Content that cannot work is refused here, once,
                                                        // before anything plays it.
                                                        if (game && LevelCheck::IsEnabled())
                                                            LevelCheck::Apply(*game);
                                                        return game;
                                                    });
    engine::Resources::RegisterLoader<ChapterSettings>(
        {".json"}, [](const std::string& b, const std::string& p) {
            return Parse<ChapterSettings>(b, p, &ChapterFromJson);
        });
    engine::Resources::RegisterLoader<LevelSettings>({".json"},
                                                     [](const std::string& b, const std::string& p) {
                                                         return Parse<LevelSettings>(b, p, &LevelFromJson);
                                                     });
}

std::shared_ptr<GameSettings> SettingsLoader::GameFromJson(const json& j) {
    auto s = std::make_shared<GameSettings>();
    Read(j, "drawingSpeed", s->drawingSpeed);
    Read(j, "brushScaleFactor", s->brushScaleFactor);
    Read(j, "brushDrawIntervalFactor", s->brushDrawIntervalFactor);
    Read(j, "dotColor", s->dotColor);
    if (auto it = j.find("judgeInfoList"); it != j.end() && it->is_array())
        for (const auto& v : *it) {
            // An entry that is not an object is dropped without a gap, so later ones move up by
            // one index.
            if (!v.is_object()) continue;
            JudgeInfo info;
            Read(v, "Distance", info.Distance);
            Read(v, "Ratio", info.Ratio);
            Read(v, "Word", info.Word);
            Read(v, "AnimIndex", info.AnimIndex);
            s->judgeInfoList.push_back(info);
        }
    Read(j, "flow", s->flow);
    ReadList(j, "chapterList", s->chapterList);
    ReadList(j, "chapterList_B", s->chapterList_B);
    ReadList(j, "chapterList_C", s->chapterList_C);
    // An absent member keeps the default, whereas an explicit null clears it.
    if (auto it = j.find("bonusLevel"); it != j.end()) s->bonusLevel = Asset<ChapterSettings>(*it);
    if (auto it = j.find("drawingSpaceList"); it != j.end() && it->is_array())
        for (const auto& v : *it) s->drawingSpaceList.push_back(Template(v));
    return s;
}

std::shared_ptr<ChapterSettings> SettingsLoader::ChapterFromJson(const json& j) {
    auto s = std::make_shared<ChapterSettings>();
    if (auto it = j.find("levelList"); it != j.end() && it->is_array()) {
        // levelList is optional: it is given a value even for an empty array, which keeps an empty
        // list distinct from an absent one.
        s->levelList.emplace();
        for (const auto& v : *it) {
            s->levelList->push_back(Asset<LevelSettings>(v));
            // Kept index for index with levelList: ["a", null] gives the paths "a" and "", so a
            // level that failed to load can still be named.
            s->levelPaths.push_back(v.is_string() ? v.get<std::string>() : "");
        }
    }
    if (auto it = j.find("specialLevel"); it != j.end()) {
        s->specialLevel = Asset<LevelSettings>(*it);
        if (it->is_string()) s->specialLevelPath = it->get<std::string>();
    }
    return s;
}

std::shared_ptr<LevelSettings> SettingsLoader::LevelFromJson(const json& j) {
    auto s = std::make_shared<LevelSettings>();
    // Loaded on first use: the game settings load this level while they are being read.
    Read(j, "globalSettings", s->globalSettingsPath);
    Read(j, "overrideGlobalFactor", s->overrideGlobalFactor);
    Read(j, "drawingSpeed", s->drawingSpeed);
    Read(j, "brushScaleFactor", s->brushScaleFactor);
    Read(j, "brushDrawInterval", s->brushDrawInterval);
    Read(j, "dotColor", s->dotColor);
    if (auto it = j.find("originMap"); it != j.end()) s->originMap = Template(*it);
    if (auto it = j.find("originEnv"); it != j.end()) s->originEnv = Template(*it);
    if (auto it = j.find("usedPenSettingGroupList"); it != j.end() && it->is_array()) {
        // As with levelList, an empty array still counts as present.
        s->usedPenSettingGroupList.emplace();
        for (const auto& g : *it) {
            if (!g.is_object()) continue;
            UsedPenSettingGroup group;
            Read(g, "isRecommended", group.isRecommended);
            if (auto lt = g.find("list"); lt != g.end() && lt->is_array())
                for (const auto& e : *lt) {
                    if (!e.is_object()) continue;
                    UsedPenSettings entry;
                    Read(e, "EdgeIndex", entry.EdgeIndex);
                    if (auto pt = e.find("Pen"); pt != e.end()) entry.Pen = Template(*pt);
                    group.list.push_back(entry);
                }
            // Reached even without a list member, so a group can be empty; its Item() then gives
            // edge 0 and no pen.
            s->usedPenSettingGroupList->push_back(group);
        }
    }
    Read(j, "isAutoPenSelect", s->isAutoPenSelect);
    Read(j, "isSpecial", s->isSpecial);
    Read(j, "key", s->key);
    return s;
}

}  // namespace Script
