/*
 * Records level clears and works out progress from two sources: a registered catalogue that lists
 * the level keys of the chapters, and the clear records in the app cache. Chapter and level are
 * turned into a level key first, and records are looked up by that key. The chapter status feeds
 * the search for the current chapter and the unlock counts. Missing sources are answered with -1,
 * 0, null or false, so the questions can be asked before anything is loaded.
 */
#include "gameplay/progress/level_helper.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "gameplay/progress/app_cache.h"
#include "gameplay/progress/etc_helper.h"

namespace Script::Helper {
namespace {

using Cache::AppCache;
using Cache::ClearLevelData;
using Cache::ClearLevelDataGroup;

const LevelCatalogue*& Catalogue() {
    static const LevelCatalogue* catalogue = nullptr;
    return catalogue;
}

ClearLevelDataGroup* Group() {
    return AppCache::Instance().LevelInfo();
}

}  // namespace

void LevelHelper::SetCatalogue(const LevelCatalogue* catalogue) {
    Catalogue() = catalogue;
}

int LevelHelper::ChapterCount() {
    return Catalogue() ? Catalogue()->ChapterCount() : 0;
}

int LevelHelper::GetLevelCount(int chapter) {
    return Catalogue() ? Catalogue()->GetLevelCount(chapter) : -1;
}

const std::vector<int>* LevelHelper::GetLevelKeyListFromChapter(int chapter) {
    return Catalogue() ? Catalogue()->GetLevelKeyListFromChapter(chapter) : nullptr;
}

int LevelHelper::GetLevelKeyFromChapterLevel(int chapter, int level) {
    return Catalogue() ? Catalogue()->GetLevelKeyFromChapterLevel(chapter, level) : -1;
}

int LevelHelper::GetClearCount() {
    return Group() ? Group()->GetClearCount() : 0;
}

bool LevelHelper::HasClearData(int chapter, int level) {
    return GetClearData(chapter, level) != nullptr;
}

const ClearLevelData* LevelHelper::GetClearData(int chapter, int level) {
    return GetClearData(GetLevelKeyFromChapterLevel(chapter, level));
}

bool LevelHelper::HasClearData(int levelKey) {
    return GetClearData(levelKey) != nullptr;
}

const ClearLevelData* LevelHelper::GetClearData(int levelKey) {
    return Group() ? Group()->Get(levelKey) : nullptr;
}

bool LevelHelper::AddClear(int chapter, int level, double starCount, bool fileSave) {
    int key = GetLevelKeyFromChapterLevel(chapter, level);
    engine::Log::Info("[AddClear] Begin. levelKey: " + std::to_string(key));
    if (key == -1) return false;
    ClearLevelDataGroup* group = Group();
    if (!group) {
        engine::Log::Error("[AddClear] ClearLevelDataGroup is not loaded");
        return false;
    }
    const ClearLevelData* stored = group->Get(key);
    if (stored && stored->StarCount > starCount) return false;
    // Starting from the stored record keeps those of its fields that are not set below.
    ClearLevelData record = stored ? *stored : ClearLevelData();
    record.Chapter = chapter;
    record.Level = level;
    record.LevelKey = key;
    record.StarCount = starCount;
    group->Add(&record);
    // The record has been added by now, and a failed write does not take it back;
    // SaveFile_ClearData can try again.
    if (fileSave && !group->SaveToFile()) {
        engine::Log::Error("[AddClear] End. result: false (the file was not written)");
        return false;
    }
    engine::Log::Info("[AddClear] End. result: true");
    return true;
}

bool LevelHelper::SaveFile_ClearData() {
    return Group() && Group()->SaveToFile();
}

ChapterClearStatus LevelHelper::CalculateChapterClearStatus(int chapter) {
    const std::vector<int>* row = GetLevelKeyListFromChapter(chapter);
    // A chapter without a row is not clear, so the two current-target searches stop at it; an
    // empty row is clear, so they pass over it.
    if (!row) return {-1, -1, false};
    const int n = static_cast<int>(row->size());
    if (n <= 0) return {0, n, true};
    int cleared = 0;
    for (int i = 0; i < std::min(n, 8); ++i)
        if (HasClearData((*row)[i])) ++cleared;
    // The ninth level of a nine-level row does not count: with the first eight cleared and the
    // ninth open, the status is (8, 8, true).
    if (n == 9) return {cleared, 8, cleared == 8};
    return {cleared, n, cleared >= n};
}

ChapterClearStatus LevelHelper::CalculateCurrentTargetChapterClearStatus() {
    const int count = ChapterCount();
    for (int c = 1; c <= count; ++c) {
        ChapterClearStatus status = CalculateChapterClearStatus(c);
        if (!status.isClear) return status;
    }
    return {-1, -1, false};
}

int LevelHelper::CalculateCurrentTargetChapter() {
    const int count = ChapterCount();
    for (int c = 1; c <= count; ++c)
        if (!CalculateChapterClearStatus(c).isClear) return c;
    return count;
}

int LevelHelper::CalculateChapterTargetLevel(int chapter) {
    const std::vector<int>* row = GetLevelKeyListFromChapter(chapter);
    if (!row) return -1;
    // The whole row is searched, ninth level included, so a chapter whose status is clear can
    // still give 9 here.
    for (size_t i = 0; i < row->size(); ++i)
        if (!HasClearData((*row)[i])) return static_cast<int>(i) + 1;
    return -1;
}

int LevelHelper::CalculateNeedMoreClearCount_OnlyTarget(int targetChapter, int targetLevel) {
    const std::vector<int>* row = GetLevelKeyListFromChapter(targetChapter);
    if (!row) return -1;
    int missing = 0;
    // Counts the levels before the target, not the target itself: targetLevel 4 checks the first
    // three. A target of 1 or less gives 0.
    const int upto = std::min(static_cast<int>(row->size()), targetLevel - 1);
    for (int i = 0; i < upto; ++i)
        if (!HasClearData((*row)[i])) ++missing;
    return missing;
}

// Adds up the missing clears of earlier chapters and then the open levels before the target level.
// With chapter 1 at 6 of 8, and one of the three levels before chapter 2 level 4 cleared, the
// result is 2 + 2 = 4.
int LevelHelper::CalculateNeedMoreClearCount_FristToTarget(int targetChapter, int targetLevel) {
    int sum = 0;
    const int count = ChapterCount();
    for (int c = 1; c <= count; ++c) {
        ChapterClearStatus status = CalculateChapterClearStatus(c);
        if (status.isClear) continue;
        if (c < targetChapter) {
            sum += status.total - status.cleared;
        } else if (c == targetChapter) {
            int only = CalculateNeedMoreClearCount_OnlyTarget(targetChapter, targetLevel);
            if (only >= 0) sum += only;
            return sum;
        } else {
            break;
        }
    }
    return sum;
}

std::pair<int, int> LevelHelper::CalculateNextUnlock() {
    if (ETCHelper::IsPlayFlowB()) {
        const int k = GetClearCount();
        // Flow B goes by the total clear count: 14 clears with three chapters give 14 / 6 = 2, so
        // (2, 6) is returned; at 18 the quotient is 3 and nothing is left to unlock.
        if (k / CHAPTER_UNLOCK_CONDITION < ChapterCount())
            return {k % CHAPTER_UNLOCK_CONDITION, CHAPTER_UNLOCK_CONDITION};
        return {-1, -1};
    }
    // (-1, -1) when every chapter is clear.
    ChapterClearStatus status = CalculateCurrentTargetChapterClearStatus();
    return {status.cleared, status.total};
}

namespace {
// Drops the catalogue when the registered reset runs; SetCatalogue has to be called again after
// that.
const engine::RegisteredReset kReset{"Script::Helper::LevelHelper", [] { Catalogue() = nullptr; }};
}  // namespace

}  // namespace Script::Helper
