/*
 * Collects the reasons why a level cannot be played and removes such levels from the game settings
 * in place. Check runs the map, notebook and pen tests and then the added rules, all appending to
 * one list, so a level is reported with its faults together. Apply runs Check on the levels of the
 * three chapter lists and the bonus chapter, adds the test for keys used twice, logs the reasons
 * and drops what was refused. Neither of them reads the switch that Enable sets.
 */
#include "gameplay/level/level_check.h"

#include <map>
#include <set>

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/core/world.h"
#include "framework/statics/data_base.h"
#include "framework/statics/pen.h"
#include "gameplay/level/game_settings.h"
#include "gameplay/level/map.h"

namespace Script {
namespace {

struct State {
    bool enabled = false;
    bool hooked = false;
    std::map<std::string, LevelCheck::Rule> rules;
};

State& S() {
    // Built on the first call, so a rule added while another file's statics are initialised finds
    // it ready.
    static State s;
    return s;
}

std::string FileOf(const std::string& path) {
    return path.empty() ? std::string() : path + ".json";
}

std::string LevelName(const LevelSettings& level) {
    return level.path.empty() ? "level " + std::to_string(level.key) : FileOf(level.path);
}

// The map: its template, curves, edges and player edges.
void CheckMap(const LevelSettings& level, std::vector<std::string>& reasons) {
    const std::string& path = level.originMap.Path();
    if (path.empty()) return reasons.push_back("the level names no map");
    // The path is still readable when the template is not there. The returns here end the map
    // check, since the edge tests need a real Map.
    if (!level.originMap) return reasons.push_back("the map template " + path + " does not exist");
    const engine::Object* made = level.originMap.Peek();
    const Map* map = made ? made->GetComponent<Map>() : nullptr;
    if (!map)
        return reasons.push_back(made ? path + " is not a map"
                                      : "the map template " + path + " cannot be made");
    const int edges = static_cast<int>(map->edgeList.size());
    if (map->preDrawingCount < 0) reasons.push_back("the map's pre-drawn count is negative");
    // Indexes below the pre-drawn count are not the player's: 3 edges with a count of 3 leave none
    // to draw.
    if (edges <= map->preDrawingCount) reasons.push_back("the map has no player edges");
    for (int i = 0; i < edges; ++i) {
        const Map::Edge& e = map->edgeList[i];
        const std::string edge = "edge " + std::to_string(i);
        const int c = e.CurveIndex;
        if (c < 0 || c >= static_cast<int>(map->curveList.size()) || !map->curveList[c]) {
            reasons.push_back(edge + " is on curve " + std::to_string(c) + ", which does not exist");
            continue;
        }
        const int points = map->curveList[c]->PointCount();
        // Point numbers are 1-based: on a curve with 4 points, 1 to 4 pass, 0 and 5 do not. The
        // break limits the report to one bad point per edge.
        for (int n : {e.StartPointNumber, e.EndPointNumber})
            if (n < 1 || n > points) {
                reasons.push_back(edge + " names point " + std::to_string(n) + " of curve " +
                                  std::to_string(c) + ", which has " + std::to_string(points));
                break;
            }
    }
}

// The pens: groups, their order of use, templates that exist and are in the pen table.
void CheckPens(const LevelSettings& level, std::vector<std::string>& reasons) {
    const auto groups = level.GetUsedPenSettingGroupList();
    if (groups.empty()) return reasons.push_back("the level offers no pen");
    // When this is null, the tests against the pre-drawn count are skipped, while those on pens
    // and their order still run.
    const Map* map = level.originMap.Peek<Map>();
    std::set<std::string> table;
    for (const auto* row :
         Orbisk::Statics::DataBase::GetValues<Orbisk::Statics::Pen>(Orbisk::Statics::DataBase::TYPE_BY::ID))
        if (row && !row->path.empty()) table.insert(row->path);
    for (size_t g = 0; g < groups.size(); ++g) {
        const std::string group = "pen group " + std::to_string(g);
        bool eligible = false;
        for (size_t k = 0; k < groups[g].list.size(); ++k) {
            const UsedPenSettings& entry = groups[g].list[k];
            const std::string& pen = entry.Pen.Path();
            if (pen.empty()) {
                reasons.push_back(group + " has an entry without a pen");
                continue;
            }
            // A missing template is not compared with the table, but its edge index still counts
            // in the two tests below.
            if (!entry.Pen) reasons.push_back("the pen template " + pen + " does not exist");
            // Without the table loaded nothing can be compared.
            else if (!table.empty() && !table.count(pen))
                reasons.push_back(pen + " is not in the pen table");
            if (k > 0 && entry.EdgeIndex < groups[g].list[k - 1].EdgeIndex)
                reasons.push_back(group + " changes pens out of edge order");
            // The first player edge has the 0-based index preDrawingCount: with 2 pre-drawn edges
            // it is edge 2, so an entry at 0 or 2 will do and one at 3 comes too late.
            if (map && entry.EdgeIndex <= map->preDrawingCount) eligible = true;
        }
        if (map && !eligible) reasons.push_back(group + " has no pen for the first player edge");
    }
}

}  // namespace

void LevelCheck::AddRule(const std::string& name, Rule rule) {
    S().rules[name] = std::move(rule);
}

void LevelCheck::Enable() {
    State& s = S();
    s.enabled = true;
    if (s.hooked) return;
    s.hooked = true;
    engine::World::AddShutdownHook([] { ResetForTests(); });
}

bool LevelCheck::IsEnabled() {
    return S().enabled;
}

std::vector<std::string> LevelCheck::Check(const LevelSettings& level, const GameSettings& game) {
    std::vector<std::string> reasons;
    if (level.key == -1) reasons.push_back("the level has no key");
    CheckMap(level, reasons);
    if (!level.originEnv.Path().empty() && !level.originEnv)
        reasons.push_back("the notebook template " + level.originEnv.Path() + " does not exist");
    else if (level.originEnv.Path().empty())
        reasons.push_back("the level names no notebook");
    CheckPens(level, reasons);
    // Rules run in name order, also for a level whose map failed above, so a rule cannot count on
    // a map being there.
    for (const auto& [name, rule] : S().rules) rule(level, game, reasons);
    return reasons;
}

int LevelCheck::Apply(GameSettings& game) {
    // Keyed by object, so a level shared by several chapters is checked, logged and counted once
    // and does not clash with its own key.
    std::map<const LevelSettings*, bool> verdicts;
    std::map<int, const LevelSettings*> keys;
    int refused = 0;
    auto accept = [&](const std::shared_ptr<LevelSettings>& level) {
        if (auto it = verdicts.find(level.get()); it != verdicts.end()) return it->second;
        std::vector<std::string> reasons = Check(*level, game);
        if (level->key != -1) {
            // An existing owner stays in place, so the first level met keeps the key and the later
            // one gets the reason.
            auto [it, fresh] = keys.emplace(level->key, level.get());
            if (!fresh)
                reasons.push_back("its key " + std::to_string(level->key) + " is also the key of " +
                                  LevelName(*it->second));
        }
        for (const std::string& r : reasons)
            engine::Log::Error("[LevelCheck] " + LevelName(*level) + ": " + r);
        const bool ok = reasons.empty();
        if (!ok) {
            ++refused;
            // A refused level gives its key back: if A and B both have key 7 and A has no map, B
            // can still take 7. The owner test keeps a refused duplicate from freeing the key of
            // the accepted level.
            if (level->key != -1 && keys[level->key] == level.get()) keys.erase(level->key);
        }
        verdicts[level.get()] = ok;
        return ok;
    };
    std::set<const ChapterSettings*> filtered;
    auto filter = [&](ChapterSettings& chapter) {
        // Lists can share a chapter. A second pass would find a special level refused in the first
        // already null and report it as not existing.
        if (!filtered.insert(&chapter).second) return;
        const std::string where = chapter.path.empty() ? "a chapter" : FileOf(chapter.path);
        if (chapter.levelList) {
            std::vector<std::shared_ptr<LevelSettings>> kept;
            std::vector<std::string> keptPaths;
            for (size_t i = 0; i < chapter.levelList->size(); ++i) {
                const auto& level = (*chapter.levelList)[i];
                const std::string path = i < chapter.levelPaths.size() ? chapter.levelPaths[i] : "";
                if (!level) {
                    engine::Log::Error("[LevelCheck] " + where + ": level " +
                                       (path.empty() ? std::to_string(i + 1) : path) + " does not exist");
                    continue;
                }
                if (!accept(level)) continue;
                // Later levels move up: with level 2 of 4 refused, the old level 3 becomes level 2
                // and the special level is played as 4 instead of 5.
                kept.push_back(level);
                keptPaths.push_back(path);
            }
            *chapter.levelList = std::move(kept);
            chapter.levelPaths = std::move(keptPaths);
        }
        if (!chapter.specialLevel && !chapter.specialLevelPath.empty())
            engine::Log::Error("[LevelCheck] " + where + ": the special level " + chapter.specialLevelPath +
                               " does not exist");
        if (chapter.specialLevel && !accept(chapter.specialLevel)) chapter.specialLevel = nullptr;
    };
    // Counts ordinary levels, so a chapter with just a special level is empty too.
    auto empty = [](const std::shared_ptr<ChapterSettings>& c) { return !c || c->LevelCount() == 0; };
    for (auto* list : {&game.chapterList, &game.chapterList_B, &game.chapterList_C}) {
        for (auto& chapter : *list)
            if (chapter) filter(*chapter);
        std::vector<std::shared_ptr<ChapterSettings>> kept;
        for (auto& chapter : *list) {
            if (!empty(chapter)) {
                kept.push_back(chapter);
                continue;
            }
            engine::Log::Error("[LevelCheck] " + FileOf(game.path) + ": " +
                               (chapter && !chapter->path.empty() ? FileOf(chapter->path) : "a chapter") +
                               " has no level to play and is left out");
        }
        *list = std::move(kept);
    }
    if (game.bonusLevel) {
        // Runs after the lists, so a key shared with an accepted list level refuses the bonus
        // level.
        filter(*game.bonusLevel);
        if (empty(game.bonusLevel)) {
            engine::Log::Error("[LevelCheck] " + FileOf(game.path) +
                               ": the bonus chapter has no level to play");
            game.bonusLevel = nullptr;
        }
    }
    return refused;
}

void LevelCheck::ResetForTests() {
    S().enabled = false;
    S().hooked = false;
    S().rules.clear();
}

namespace {
const engine::RegisteredReset kReset{"Script::LevelCheck", &LevelCheck::ResetForTests};
}  // namespace

}  // namespace Script
