#pragma once
// `ChapterSettings`: one chapter's settings asset: its ordinary levels in play order and an
// optional special level, played as level `LevelCount + 1`.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "gameplay/level/level_settings.h"

namespace Script {

class ChapterSettings : public engine::Tracked {
  public:
    std::string path;  // the resource it was read from ("" when made in code)

    /* AUTHORED (entries may be missing) */
    std::optional<std::vector<std::shared_ptr<LevelSettings>>> levelList;
    std::shared_ptr<LevelSettings> specialLevel;
    // The resource paths the entries were read from (for messages about missing ones).
    std::vector<std::string> levelPaths;
    std::string specialLevelPath;

    int LevelCount() const { return levelList ? static_cast<int>(levelList->size()) : 0; }
    bool IsSpecialMap() const { return specialLevel && specialLevel->isSpecial; }
    // Level 1..n its own entry, n + 1 the special level, above that wrapping round the ordinary
    // levels; nullptr for what does not exist.
    std::shared_ptr<LevelSettings> GetLevelSettings(int level) const;
    std::shared_ptr<LevelSettings> GetSpecialLevelSettings() const { return specialLevel; }
};

}  // namespace Script
