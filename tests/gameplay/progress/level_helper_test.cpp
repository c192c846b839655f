/*
 * Covers the clear records and what is computed from them: chapter status, next level and chapter,
 * missing clears and the next unlock. A fake catalogue says which levels exist and which key each
 * one has, and AddClear stores its records in the clear group of AppCache. Most results therefore
 * depend on both, and tests call Use first to set them up. Clears pile up within a test, so the
 * order of steps and table rows matters.
 */
#include "gameplay/progress/level_helper.h"

#include <gtest/gtest.h>

#include <map>

#include "gameplay/progress/app_cache.h"
#include "gameplay/progress/etc_helper.h"
#include "progress_fixture.h"

namespace {
using Script::Cache::AppCache;
using Script::Helper::ChapterClearStatus;
using Script::Helper::ETCHelper;
using Script::Helper::LevelHelper;

// Chapter c's row holds keys c*100 + 1, c*100 + 2, ...
class FakeCatalogue : public Script::LevelCatalogue {
  public:
    // The index c starts at 0 and chapters at 1, hence the c + 1. For {9, 5, 0} this gives 101 to
    // 109, 201 to 205 and an empty third row. Keys stay distinct as long as no row has more than
    // 100 levels.
    explicit FakeCatalogue(std::vector<int> levelsPerChapter) {
        for (size_t c = 0; c < levelsPerChapter.size(); ++c) {
            std::vector<int> row;
            for (int l = 1; l <= levelsPerChapter[c]; ++l) row.push_back(static_cast<int>(c + 1) * 100 + l);
            rows.push_back(row);
        }
    }
    int ChapterCount() const override { return static_cast<int>(rows.size()); }
    // Keeps an absent chapter, -1, apart from an existing one without levels, 0.
    int GetLevelCount(int chapter) const override {
        auto* row = GetLevelKeyListFromChapter(chapter);
        return row ? static_cast<int>(row->size()) : -1;
    }
    // Chapters count from 1. The pointer leads into rows and holds only while rows is left
    // unchanged.
    const std::vector<int>* GetLevelKeyListFromChapter(int chapter) const override {
        if (chapter < 1 || chapter > ChapterCount()) return nullptr;
        return &rows[static_cast<size_t>(chapter - 1)];
    }
    // Levels count from 1 as well; -1 means that the pair has no key, which makes AddClear refuse
    // it.
    int GetLevelKeyFromChapterLevel(int chapter, int level) const override {
        auto* row = GetLevelKeyListFromChapter(chapter);
        if (!row || level < 1 || level > static_cast<int>(row->size())) return -1;
        return (*row)[static_cast<size_t>(level - 1)];
    }
    std::vector<std::vector<int>> rows;
};

class LevelHelperTest : public progress_testing::ProgressTest {
  protected:
    // LevelHelper gets a plain pointer, so the fixture member has to keep the catalogue alive
    // while it is in use. The load then provides the store for the clear records.
    void Use(std::vector<int> levelsPerChapter) {
        catalogue = std::make_unique<FakeCatalogue>(std::move(levelsPerChapter));
        LevelHelper::SetCatalogue(catalogue.get());
        AppCache::LoadFromFile();
    }
    // Records three stars in memory without saving. A failed ASSERT leaves this helper only, and
    // the calling test goes on.
    void Clear(int chapter, std::initializer_list<int> levels) {
        for (int l : levels) ASSERT_TRUE(LevelHelper::AddClear(chapter, l, 3, false)) << chapter << "-" << l;
    }
    std::unique_ptr<FakeCatalogue> catalogue;
};

TEST_F(LevelHelperTest, AddClearKeepsTheBestStarCount) {
    Use({9});
    EXPECT_TRUE(LevelHelper::AddClear(1, 1, 2.5, true));
    EXPECT_TRUE(log->Contains("[AddClear] Begin. levelKey: 101"));
    EXPECT_TRUE(log->Contains("[AddClear] End. result: true"));
    // Five bytes in spaced hex take 14 characters: ten digits and four spaces.
    EXPECT_EQ(GroupBytesHex("ClearLevelDataGroup").substr(0, 14), "01 01 00 00 00");

    // The steps share one record that starts at 2.5, so their order counts. Fewer stars are
    // refused and leave the record alone, while an equal count is accepted: 2 gives false, 2.5
    // gives true, 3 raises the record and 0 is refused again.
    struct Step {
        double stars;
        bool stored;
        double after;
    } steps[] = {{2, false, 2.5}, {2.5, true, 2.5}, {3, true, 3}, {0, false, 3}};
    for (const auto& s : steps) {
        EXPECT_EQ(LevelHelper::AddClear(1, 1, s.stars, true), s.stored) << s.stars;
        EXPECT_DOUBLE_EQ(LevelHelper::GetClearData(101)->StarCount, s.after) << s.stars;
    }
    // The reload shows that the best count reached the file, and the count of 1 below shows that
    // repeated clears update a single record.
    AppCache::LoadFromFile();
    const auto* rec = LevelHelper::GetClearData(1, 1);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->Chapter, 1);
    EXPECT_EQ(rec->Level, 1);
    EXPECT_EQ(rec->LevelKey, 101);
    EXPECT_DOUBLE_EQ(rec->StarCount, 3);
    EXPECT_EQ(LevelHelper::GetClearCount(), 1);
}

TEST_F(LevelHelperTest, AddClearRefusesLevelsWithoutKeyAndFailedWrites) {
    Use({3});
    EXPECT_FALSE(LevelHelper::AddClear(10001, 1, 3, true));  // bonus chapter: no catalogue key
    EXPECT_FALSE(LevelHelper::AddClear(1, 4, 3, true));      // past the row
    EXPECT_EQ(LevelHelper::GetClearCount(), 0);

    BlockGroupFile("ClearLevelDataGroup");
    EXPECT_FALSE(LevelHelper::AddClear(1, 2, 3, true));
    EXPECT_TRUE(LevelHelper::HasClearData(1, 2));  // kept in memory for a later save
    // Succeeds despite the blocked file because no write is tried; the explicit save on the next
    // line is what fails.
    EXPECT_TRUE(LevelHelper::AddClear(1, 3, 3, false));
    EXPECT_FALSE(LevelHelper::SaveFile_ClearData());
}

TEST_F(LevelHelperTest, ChapterStatusCountsOrdinaryLevelsOnly) {
    Use({9, 5, 0});
    // The status holds the cleared count, the count needed and whether the chapter is clear.
    // Chapter 1 has nine levels but needs eight, as the ninth is left out of both counts.
    struct Case {
        int chapter;
        std::vector<int> cleared;
        ChapterClearStatus status;
        int targetLevel;
    } cases[] = {
        {1, {}, {0, 8, false}, 1},
        {1, {1, 2, 4}, {3, 8, false}, 3},
        {1, {3, 5, 6, 7, 8}, {8, 8, true}, 9},  // the special level is next until cleared
        {1, {9}, {8, 8, true}, -1},
        {2, {1, 2, 3, 4}, {4, 5, false}, 5},
        {2, {5}, {5, 5, true}, -1},
        {3, {}, {0, 0, true}, -1},
        {4, {}, {-1, -1, false}, -1},
    };
    for (const auto& c : cases) {
        // Earlier rows of the same chapter still count: {1, 2, 4} and then {3, 5, 6, 7, 8} make
        // the full eight. The target is the lowest level not yet cleared, so after {1, 2, 4} it is
        // 3.
        for (int l : c.cleared) LevelHelper::AddClear(c.chapter, l, 1, false);
        EXPECT_EQ(LevelHelper::CalculateChapterClearStatus(c.chapter), c.status) << c.chapter;
        EXPECT_EQ(LevelHelper::CalculateChapterTargetLevel(c.chapter), c.targetLevel) << c.chapter;
    }
}

TEST_F(LevelHelperTest, TargetChapterAndMissingClears) {
    Use({8, 8, 9});
    EXPECT_EQ(LevelHelper::CalculateCurrentTargetChapter(), 1);
    Clear(1, {1, 2, 3, 4, 5, 6, 7, 8});
    Clear(2, {1, 2, 3, 4, 5, 6});
    Clear(3, {1, 3});
    // The first chapter that is not clear is the target: chapter 1 is done and chapter 2 stands at
    // 6 of 8.
    EXPECT_EQ(LevelHelper::CalculateCurrentTargetChapter(), 2);
    EXPECT_EQ(LevelHelper::CalculateCurrentTargetChapterClearStatus(), (ChapterClearStatus{6, 8, false}));
    // Counts the gaps before the target level and not the level itself: of 1, 2 and 3 only 2 is
    // missing.
    EXPECT_EQ(LevelHelper::CalculateNeedMoreClearCount_OnlyTarget(3, 4), 1);
    EXPECT_EQ(LevelHelper::CalculateNeedMoreClearCount_OnlyTarget(4, 1), -1);
    // Adds the gaps of earlier chapters: 7 and 8 in chapter 2 plus level 2 in chapter 3 make 3.
    EXPECT_EQ(LevelHelper::CalculateNeedMoreClearCount_FristToTarget(3, 4), 3);
    EXPECT_EQ(LevelHelper::CalculateNeedMoreClearCount_FristToTarget(2, 8), 1);

    Clear(2, {7, 8});
    // Level 9 stays open, yet chapter 3 counts as clear because the special level is not needed.
    Clear(3, {2, 4, 5, 6, 7, 8});
    EXPECT_EQ(LevelHelper::CalculateCurrentTargetChapter(), 3);  // every chapter clear: the count
    // The 3 above is also a real chapter number; the -1 counts here are what mark the finished
    // state.
    EXPECT_EQ(LevelHelper::CalculateCurrentTargetChapterClearStatus(), (ChapterClearStatus{-1, -1, false}));
}

TEST_F(LevelHelperTest, NextUnlockByPlayFlow) {
    Use({8, 8, 8});
    ETCHelper::PlayFlow = 2;
    Clear(1, {1, 2, 3, 4, 5, 6, 7, 8});
    Clear(2, {1, 2, 3, 4, 5});
    EXPECT_EQ(LevelHelper::CalculateNextUnlock(), std::make_pair(1, 6));  // 13 clears
    Clear(2, {6, 7, 8});
    Clear(3, {1, 2});
    EXPECT_EQ(LevelHelper::CalculateNextUnlock(), std::make_pair(-1, -1));  // 18 clears

    ETCHelper::PlayFlow = 1;
    // The same 18 clears that left nothing under flow 2 still give an unlock under flow 1, so
    // PlayFlow must be set before asking.
    EXPECT_EQ(LevelHelper::CalculateNextUnlock(), std::make_pair(2, 8));
    Clear(3, {3, 4, 5, 6, 7, 8});
    EXPECT_EQ(LevelHelper::CalculateNextUnlock(), std::make_pair(-1, -1));
}

TEST_F(LevelHelperTest, WithoutCatalogueOrStoreNothingFails) {
    // Use is not called here, so neither a catalogue nor a loaded store exists. Counts fall back
    // to 0 and the level count to -1.
    EXPECT_EQ(LevelHelper::ChapterCount(), 0);
    EXPECT_EQ(LevelHelper::GetLevelCount(1), -1);
    EXPECT_EQ(LevelHelper::GetClearCount(), 0);
    EXPECT_FALSE(LevelHelper::HasClearData(101));
    EXPECT_EQ(LevelHelper::CalculateCurrentTargetChapter(), 0);
    catalogue = std::make_unique<FakeCatalogue>(std::vector<int>{3});
    LevelHelper::SetCatalogue(catalogue.get());
    // The catalogue now has key 101 for this level, but no group was loaded to hold the record, so
    // the clear is refused.
    EXPECT_FALSE(LevelHelper::AddClear(1, 1, 3, true));
}

}  // namespace
