#pragma once
// `LevelHelper`: the static facade over the clear records and the level catalogue: records a
// clear after a level and answers the progress questions (cleared levels, next chapter and
// level, chapter status, what the next unlock needs). Main thread only.
#include <utility>
#include <vector>

#include "gameplay/progress/clear_level_data.h"
#include "gameplay/progress/level_catalogue.h"

namespace Script::Helper {

// Clears of a chapter's ordinary levels out of their number, and whether it is clear.
struct ChapterClearStatus {
    int cleared = 0;
    int total = 0;
    bool isClear = false;
    bool operator==(const ChapterClearStatus&) const = default;
};

class LevelHelper {
  public:
    static constexpr int CHAPTER_UNLOCK_CONDITION = 6;  // clears per chapter unlock in flow B

    /* CATALOGUE (forwarded to the registered catalogue; none registered: no chapters) */
    // The catalogue must outlive its registration; nullptr removes it.
    static void SetCatalogue(const LevelCatalogue* catalogue);
    static int ChapterCount();
    static int GetLevelCount(int chapter);
    static const std::vector<int>* GetLevelKeyListFromChapter(int chapter);
    static int GetLevelKeyFromChapterLevel(int chapter, int level);

    /* CLEAR RECORDS (none before the store is loaded) */
    static int GetClearCount();
    static bool HasClearData(int chapter, int level);
    static const Cache::ClearLevelData* GetClearData(int chapter, int level);
    static bool HasClearData(int levelKey);
    static const Cache::ClearLevelData* GetClearData(int levelKey);
    // Stores the clear unless the level has no key or a better star count is stored; with
    // fileSave it writes the file. True only when the clear was stored (and written, if asked).
    static bool AddClear(int chapter, int level, double starCount, bool fileSave);
    static bool SaveFile_ClearData();

    /* PROGRESS */
    static ChapterClearStatus CalculateChapterClearStatus(int chapter);
    // Status of the first chapter that is not clear; (-1, -1, false) when all are.
    static ChapterClearStatus CalculateCurrentTargetChapterClearStatus();
    // The first chapter that is not clear; the chapter count when all are.
    static int CalculateCurrentTargetChapter();
    // 1-based position of the chapter's first level without a clear; -1 when none or no row.
    static int CalculateChapterTargetLevel(int chapter);
    static int CalculateNeedMoreClearCount_OnlyTarget(int targetChapter, int targetLevel);
    static int CalculateNeedMoreClearCount_FristToTarget(int targetChapter, int targetLevel);
    // (done, needed) towards the next chapter unlock; (-1, -1) when there is none.
    static std::pair<int, int> CalculateNextUnlock();
};

}  // namespace Script::Helper
