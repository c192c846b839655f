#pragma once
// `LevelDatas`: the level catalogue: chapter number to the level keys of the chapter (special
// level last), built once from the game settings and registered with `LevelHelper`, through
// which the progress computations read it. One instance, created on first use. Main thread only.
#include <memory>
#include <optional>
#include <vector>

#include "gameplay/progress/level_catalogue.h"

namespace Script {

class GameSettings;

class LevelDatas {
  public:
    // Builds the table from the settings' current chapter list and registers it with
    // `LevelHelper`; false (table untouched) without settings.
    static bool BuildDataFrom(const GameSettings* gameSettings);
    // Chapters of the table (0 before the first build).
    static int ChapterCount();
    // Length of the chapter's row, -1 without a row.
    static int GetLevelCount(int chapter);
    // The chapter's row, or nullptr.
    static const std::vector<int>* GetLevelKeyListFromChapter(int chapter);
    // The key at 1-based `level`; -1 without a row or outside it.
    static int GetLevelKeyFromChapterLevel(int chapter, int level);

    // The single instance as `LevelHelper` reads it.
    static const LevelCatalogue& Catalogue();

  private:
    class Instance;
    static Instance& Get();
};

}  // namespace Script
