/*
 * Keeps a table of level keys by chapter and answers lookups by 1-based chapter and level.
 * BuildDataFrom fills it and hands the instance to LevelHelper, and the static functions forward
 * to that same instance. The table is a snapshot: a later change of flow or chapter lists shows
 * after the next build.
 */
#include "gameplay/level/level_datas.h"

#include "engine/core/reset_registry.h"
#include "gameplay/level/game_settings.h"
#include "gameplay/progress/level_helper.h"

namespace Script {

class LevelDatas::Instance final : public LevelCatalogue {
  public:
    // A missing chapter has no row and counts -1 levels; a chapter without levels has an empty row
    // and counts 0.
    std::vector<std::optional<std::vector<int>>> chapterLevelKeyList;
    int chapterCount = 0;

    int ChapterCount() const override { return chapterCount; }
    int GetLevelCount(int chapter) const override {
        const auto* row = GetLevelKeyListFromChapter(chapter);
        return row ? static_cast<int>(row->size()) : -1;
    }
    const std::vector<int>* GetLevelKeyListFromChapter(int chapter) const override {
        if (chapter < 1 || chapter > static_cast<int>(chapterLevelKeyList.size())) return nullptr;
        const auto& row = chapterLevelKeyList[static_cast<size_t>(chapter - 1)];
        // Points into the table, so the next build or reset invalidates it.
        return row ? &*row : nullptr;
    }
    int GetLevelKeyFromChapterLevel(int chapter, int level) const override {
        const auto* row = GetLevelKeyListFromChapter(chapter);
        // No wrapping here: with 3 ordinary levels and a special one, 4 gives the special key and
        // 5 gives -1.
        if (!row || level < 1 || level > static_cast<int>(row->size())) return -1;
        return (*row)[static_cast<size_t>(level - 1)];
    }
};

LevelDatas::Instance& LevelDatas::Get() {
    static Instance instance;
    // Assigning a fresh value keeps the object's address, so the pointer given to LevelHelper
    // stays valid.
    static const engine::RegisteredReset reset{"Script::LevelDatas", [] { instance = Instance{}; }};
    return instance;
}

const LevelCatalogue& LevelDatas::Catalogue() {
    return Get();
}

bool LevelDatas::BuildDataFrom(const GameSettings* gameSettings) {
    if (!gameSettings) return false;
    Instance& d = Get();
    d.chapterCount = gameSettings->ChapterCount();
    d.chapterLevelKeyList.assign(static_cast<size_t>(d.chapterCount), std::nullopt);
    for (int c = 1; c <= d.chapterCount; ++c) {
        auto chapter = gameSettings->GetChapterSettings(c);
        if (!chapter) continue;
        const int n = chapter->LevelCount();
        std::vector<int> row;
        row.reserve(static_cast<size_t>(n) + 1);
        for (int i = 0; i < n; ++i) {
            auto level = chapter->GetLevelSettings(i + 1);
            // A missing level still takes its place, so the keys after it keep their level
            // numbers.
            row.push_back(level ? level->key : -1);
        }
        if (auto special = chapter->GetSpecialLevelSettings()) row.push_back(special->key);
        d.chapterLevelKeyList[static_cast<size_t>(c - 1)] = std::move(row);
    }
    Helper::LevelHelper::SetCatalogue(&d);
    return true;
}

int LevelDatas::ChapterCount() {
    return Get().ChapterCount();
}
int LevelDatas::GetLevelCount(int chapter) {
    return Get().GetLevelCount(chapter);
}
const std::vector<int>* LevelDatas::GetLevelKeyListFromChapter(int chapter) {
    return Get().GetLevelKeyListFromChapter(chapter);
}
int LevelDatas::GetLevelKeyFromChapterLevel(int chapter, int level) {
    return Get().GetLevelKeyFromChapterLevel(chapter, level);
}

}  // namespace Script
