#pragma once
// `LevelCatalogue`: the chapter-to-level-key table as the progress computations read it. The
// level catalogue registers itself with `LevelHelper::SetCatalogue`; without one there are no
// chapters.
#include <vector>

namespace Script {

class LevelCatalogue {
  public:
    virtual ~LevelCatalogue() = default;
    virtual int ChapterCount() const = 0;
    // Length of the chapter's row (special level included); -1 without a row.
    virtual int GetLevelCount(int chapter) const = 0;
    // The chapter's row of level keys, or nullptr.
    virtual const std::vector<int>* GetLevelKeyListFromChapter(int chapter) const = 0;
    // The key at 1-based `level` of the row; -1 without a row or outside it.
    virtual int GetLevelKeyFromChapterLevel(int chapter, int level) const = 0;
};

}  // namespace Script
