#pragma once
// `LevelSettings`: one level's settings asset: its map and notebook templates, pen groups, own
// play factors (used when `overrideGlobalFactor` is on), flags and the level key.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "gameplay/level/object_template.h"
#include "gameplay/level/used_pen_setting_group.h"

namespace Script {

class GameSettings;
class Map;

class LevelSettings : public engine::Tracked {
  public:
    std::string path;  // the resource it was read from ("" when made in code)

    /* AUTHORED */
    // Where the play factors come from unless overridden. Held weakly (the game settings own
    // the chapters that own this level); `globalSettingsPath` is loaded on first use instead.
    std::weak_ptr<GameSettings> globalSettings;
    std::string globalSettingsPath;
    bool overrideGlobalFactor = false;
    float drawingSpeed = 3;  // world units per second
    float brushScaleFactor = 1;
    float brushDrawInterval = 0.075f;
    engine::Color dotColor = engine::Color::black();
    ObjectTemplate originMap;  // root carries a `Map`
    ObjectTemplate originEnv;  // the notebook environment
    std::optional<std::vector<UsedPenSettingGroup>> usedPenSettingGroupList;
    bool isAutoPenSelect = true;
    bool isSpecial = false;
    int key = -1;

    /* FACTORS (own field when overridden, else the global one; 0 or black without settings) */
    float DrawingSpeed() const;
    float BrushScaleFactor() const;
    float BrushDrawIntervalFactor() const;
    engine::Color DotColor() const;
    std::shared_ptr<GameSettings> GlobalSettings() const;

    bool IsAutoPenSelect() const { return isAutoPenSelect; }
    bool IsSpecial() const { return isSpecial; }
    int Key() const { return key; }
    const ObjectTemplate& GetMap() const { return originMap; }
    const ObjectTemplate& GetEnvNote() const { return originEnv; }
    // A new list of the groups (empty without any).
    std::vector<UsedPenSettingGroup> GetUsedPenSettingGroupList() const;
    // Per group, the latest pen already in use when the first player edge begins (each template
    // once); nullopt without groups or map.
    std::optional<std::vector<ObjectTemplate>> GetFirstMenualUsedPenList() const;

  private:
    mutable std::weak_ptr<GameSettings> loadedGlobal_;  // what globalSettingsPath gave
};

}  // namespace Script
