#pragma once
// `SettingsLoader`: reads the game, chapter and level settings assets from JSON resources and
// teaches `engine::Resources` to load them by path. Templates and other settings are named by
// resource path; null names a missing entry. See README.md for the format.
#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "gameplay/level/chapter_settings.h"
#include "gameplay/level/game_settings.h"
#include "gameplay/level/level_settings.h"

namespace Script {

class SettingsLoader {
  public:
    // Registers the three loaders (".json"); safe to repeat.
    static void Register();

    // Absent members keep the defaults of a new asset; members of the wrong type are ignored.
    static std::shared_ptr<GameSettings> GameFromJson(const nlohmann::json& j);
    static std::shared_ptr<ChapterSettings> ChapterFromJson(const nlohmann::json& j);
    static std::shared_ptr<LevelSettings> LevelFromJson(const nlohmann::json& j);
};

}  // namespace Script
