/*
 * Supplies a level's play factors and the pens it starts with. Factors come from the level itself
 * when overridden, otherwise from the game settings found by GlobalSettings; the pens come from
 * comparing the groups' edge indexes with the map's pre-drawn count.
 */
#include "gameplay/level/level_settings.h"

#include <algorithm>

#include "engine/core/resources.h"
#include "gameplay/level/game_settings.h"
#include "gameplay/level/map.h"

namespace Script {

std::shared_ptr<GameSettings> LevelSettings::GlobalSettings() const {
    if (auto g = globalSettings.lock()) return g;
    if (auto g = loadedGlobal_.lock()) return g;
    if (globalSettingsPath.empty()) return nullptr;
    auto g = engine::Resources::Load<GameSettings>(globalSettingsPath);
    // Kept weakly, so once the settings are released the next call goes through Load again.
    loadedGlobal_ = g;
    return g;
}

float LevelSettings::DrawingSpeed() const {
    if (overrideGlobalFactor) return drawingSpeed;
    auto g = GlobalSettings();
    return g ? g->drawingSpeed : 0;
}

float LevelSettings::BrushScaleFactor() const {
    if (overrideGlobalFactor) return brushScaleFactor;
    auto g = GlobalSettings();
    return g ? g->brushScaleFactor : 0;
}

float LevelSettings::BrushDrawIntervalFactor() const {
    if (overrideGlobalFactor) return brushDrawInterval;
    auto g = GlobalSettings();
    return g ? g->brushDrawIntervalFactor : 0;
}

engine::Color LevelSettings::DotColor() const {
    if (overrideGlobalFactor) return dotColor;
    auto g = GlobalSettings();
    return g ? g->dotColor : engine::Color::black();
}

std::vector<UsedPenSettingGroup> LevelSettings::GetUsedPenSettingGroupList() const {
    return usedPenSettingGroupList ? *usedPenSettingGroupList : std::vector<UsedPenSettingGroup>{};
}

std::optional<std::vector<ObjectTemplate>> LevelSettings::GetFirstMenualUsedPenList() const {
    if (!usedPenSettingGroupList || !originMap) return std::nullopt;
    const Map* map = originMap.Peek<Map>();
    if (!map) return std::nullopt;
    std::vector<ObjectTemplate> result;
    for (const auto& group : *usedPenSettingGroupList) {
        // Walks back from the last entry: with pens at edges 0, 2 and 5 and 2 pre-drawn edges, 5
        // is too late and the pen at 2 is taken.
        for (auto it = group.list.rbegin(); it != group.list.rend(); ++it) {
            if (!it->Pen || it->EdgeIndex > map->preDrawingCount) continue;
            // A pen already taken sends the search to an earlier entry; a group may give none, so
            // positions in the result need not match group numbers.
            if (std::find(result.begin(), result.end(), it->Pen) != result.end()) continue;
            result.push_back(it->Pen);
            break;
        }
    }
    return result;
}

}  // namespace Script
