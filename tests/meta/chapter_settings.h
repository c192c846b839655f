#pragma once
// Small chapter settings for the gallery and director suites: level keys chapter x 100 + level,
// a special level (keyed after the regular ones) in the first chapters when asked, and the same
// chapters in every play flow.
#include <memory>

#include "gameplay/level/game_settings.h"
#include "gameplay/progress/level_helper.h"

namespace testing_support {

// Chapters of `levels` regular levels each, the first `withSpecial` of them with a special level.
inline std::shared_ptr<Script::GameSettings> MakeChapterSettings(int chapters, int levels,
                                                                 int withSpecial = 0) {
    auto settings = std::make_shared<Script::GameSettings>();
    for (int c = 1; c <= chapters; ++c) {
        auto chapter = std::make_shared<Script::ChapterSettings>();
        chapter->levelList.emplace();
        for (int l = 1; l <= levels; ++l) {
            auto level = std::make_shared<Script::LevelSettings>();
            level->key = c * 100 + l;
            chapter->levelList->push_back(level);
        }
        if (c <= withSpecial) {
            chapter->specialLevel = std::make_shared<Script::LevelSettings>();
            chapter->specialLevel->key = c * 100 + levels + 1;
            chapter->specialLevel->isSpecial = true;
        }
        settings->chapterList.push_back(chapter);
    }
    settings->chapterList_B = settings->chapterList_C = settings->chapterList;
    return settings;
}

// First clears (3 stars, saved) of the first n regular levels, chapter after chapter.
inline void ClearFirstLevels(int n, int levelsPerChapter) {
    for (int i = 0; i < n; ++i)
        Script::Helper::LevelHelper::AddClear(1 + i / levelsPerChapter, 1 + i % levelsPerChapter, 3, true);
}

}  // namespace testing_support
