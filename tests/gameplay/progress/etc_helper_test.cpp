/*
 * Checks the static helper that stands between the game and its cached group of small player
 * values: options, free undo, bonus levels, attendance and themes. LoadFromFile puts the group in
 * memory, the getters read it there, and the setters change it and in most cases write its file
 * too. To tell the two apart, tests load the file again, which drops whatever was not written. A
 * second set of tests feeds rows into the static tables and calls the Update methods, which copy
 * them into static fields of the helper. Those fields outlast a single call, so tests clear them
 * where it matters.
 */
#include "gameplay/progress/etc_helper.h"

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "framework/profile/user.h"
#include "framework/statics/locale.h"
#include "framework/statics/skin.h"
#include "framework/statics/theme.h"
#include "gameplay/progress/app_cache.h"
#include "progress_fixture.h"

namespace {
using Script::Cache::AppCache;
using Script::Helper::ETCHelper;

class ETCHelperTest : public progress_testing::ProgressTest {
  protected:
    ETCHelperTest() = default;
    // Called by the tests themselves and not in a set-up step, because one test needs the helper
    // to run before the group is loaded.
    void Load() { AppCache::LoadFromFile(); }
    // Dereferences the cached group directly, so a load has to come first.
    Script::Cache::ETCDataGroup& Group() { return *AppCache::Instance().ETCInfo(); }
    // Reloads the group from its file.
    Script::Cache::ETCDataGroup& Reloaded() {
        // Unsaved changes are lost here. A value that is still there afterwards has been in the
        // file.
        AppCache::LoadFromFile();
        return Group();
    }
};

TEST_F(ETCHelperTest, NewStoreHasOptionsOnThemeZeroOpenAndDailyDue) {
    // Sets the clock before loading, so the date-based answers below don't depend on the day the
    // test runs.
    SetNow(2026, 6, 1);
    Load();
    EXPECT_FALSE(ETCHelper::ReturnVibrationOption());
    EXPECT_FALSE(ETCHelper::ReturnBgmOption());
    EXPECT_FALSE(ETCHelper::ReturnSfxOption());
    EXPECT_TRUE(ETCHelper::ReturnUserThemeOpenInfos(0));
    EXPECT_FALSE(ETCHelper::ReturnUserThemeOpenInfos(1));
    EXPECT_TRUE(ETCHelper::ReturnFirstApp());
    EXPECT_TRUE(ETCHelper::IsAvailableFreeUndo());
    EXPECT_TRUE(ETCHelper::ReturnUserFirstPlay());
    EXPECT_FALSE(ETCHelper::IsShownPenSelectGuide());
    // No bonus level has been played yet, so the count is below the limit of three.
    EXPECT_TRUE(ETCHelper::PossibledBonusPlay());
}

TEST_F(ETCHelperTest, WithoutTheGroupReadsFallBackAndWritesNothing) {
    EXPECT_FALSE(ETCHelper::ReturnSfxOption());
    EXPECT_FALSE(ETCHelper::ReturnFirstApp());
    EXPECT_EQ(ETCHelper::ReturnDailyDay(), 0);
    // Most getters fall back to 0, false or an empty date. This one gives -1, which can't be
    // mistaken for attendance day 0, and ReturnUserFirstPlay falls back to true.
    EXPECT_EQ(ETCHelper::UserDailyValue(), -1);
    EXPECT_EQ(ETCHelper::ReturnUserPlayingBonusLevel(), 0);
    EXPECT_EQ(ETCHelper::ReturnUserThemeGroup(), 0);
    EXPECT_EQ(ETCHelper::ReturnUserThemeCount(1), 0);
    EXPECT_FALSE(ETCHelper::ReturnUserThemeOpenInfos(0));
    EXPECT_TRUE(ETCHelper::ReturnUserFirstPlay());
    EXPECT_FALSE(ETCHelper::UseFreeUndo());
    EXPECT_FALSE(ETCHelper::ActiveShownPenSelectGuide());
    EXPECT_EQ(ETCHelper::ReturnDailyDate().ticks, 0);
    // Operations that need the group refuse with an error line instead of failing hard.
    EXPECT_FALSE(ETCHelper::IsAvailableFreeUndo());
    EXPECT_FALSE(ETCHelper::PossibledBonusPlay());
    // Without the group the call is refused as a whole: the cached list stays empty too, not just
    // the file.
    ETCHelper::InitBonusLevelCoolTime(1, 2, 3, 4, 5);
    EXPECT_TRUE(ETCHelper::BonusLevelCoolTime.empty());
    EXPECT_FALSE(log->Messages(engine::LogLevel::Error).empty());
    ETCHelper::OnOffSfxOptionOn(true);
    ETCHelper::UpdateUserThemeCount(1, 4);
    // None of the setters called above, with or without an error line, may create a file.
    EXPECT_TRUE(FilesInFolder().empty());
}

TEST_F(ETCHelperTest, OptionsSaveAtOnce) {
    Load();
    ETCHelper::OnOffVibrationOptionOn(true);
    ETCHelper::OnOffSfxOptionOn(true);
    // Reloaded() comes first in the pair, so Group() on the next line reads the same fresh copy
    // from the file.
    EXPECT_TRUE(Reloaded().isVibrationOn);
    EXPECT_FALSE(Group().isBgmOn);
    EXPECT_TRUE(ETCHelper::ReturnSfxOption());
    ETCHelper::OnOffBgmOptionOn(true);
    ETCHelper::OnOffSfxOptionOn(false);
    EXPECT_TRUE(Reloaded().isBgmOn);
    EXPECT_FALSE(Group().isSfxOn);
}

TEST_F(ETCHelperTest, FreeUndoOncePerDayOfTheYear) {
    Load();
    // The steps build on each other: the undo used at 8:00 makes the one at 23:00 unavailable.
    // What is stored is the day of the year, and a day that differs from it is enough, as it need
    // not be larger: day 1 follows day 365 and is available.
    struct Step {
        int year, month, day, hour;
        bool available;
        bool use;  // UseFreeUndo() is called and returns `available`
    } steps[] = {
        {2026, 4, 10, 8, true, true},    // day 100
        {2026, 4, 10, 23, false, true},  // rest of day 100
        {2026, 4, 11, 0, true, false},   // day 101
        {2026, 12, 31, 9, true, true},   // day 365
        {2027, 1, 1, 0, true, true},     // day 1 of the next year
        {2028, 12, 31, 9, true, true},   // day 366 of a leap year
        {2029, 1, 1, 9, true, false},
    };
    for (const auto& s : steps) {
        SetNow(s.year, s.month, s.day, s.hour);
        SCOPED_TRACE(std::to_string(s.year) + "-" + std::to_string(s.month) + "-" + std::to_string(s.day));
        EXPECT_EQ(ETCHelper::IsAvailableFreeUndo(), s.available);
        if (s.use) {
            EXPECT_EQ(ETCHelper::UseFreeUndo(), s.available);
        }
    }
    // The last use was on 31 December 2028, day 366. The step after it asks for availability
    // without using the undo, so it stores nothing.
    EXPECT_EQ(Reloaded().lastUndoDay, 366);
}

TEST_F(ETCHelperTest, BonusPlayCountStopsAtThreeAndResetsInMemoryOnly) {
    Load();
    // The fourth call finds the count at 3 and leaves it there, yet still logs it.
    for (int expected : {1, 2, 3, 3}) {
        ETCHelper::UpdateBonusLevelPlayCount();
        EXPECT_EQ(ETCHelper::ReturnBonusLevelPlayCount(), expected);
        EXPECT_TRUE(log->Contains("Count Bonus 1 = " + std::to_string(expected)));
    }
    EXPECT_FALSE(ETCHelper::PossibledBonusPlay());
    EXPECT_EQ(Reloaded().countBonusLevelPlay, 3);
    // The reset frees bonus play at once but isn't written, so the next line's reload brings the 3
    // back. Code that wants the reset to last has to write the group afterwards.
    ETCHelper::RefreshBounsLevelPlayCount();
    EXPECT_TRUE(ETCHelper::PossibledBonusPlay());
    EXPECT_EQ(Reloaded().countBonusLevelPlay, 3);
}

TEST_F(ETCHelperTest, BonusRotationCoolTimeAndFreePlay) {
    Load();
    std::vector<int> rotation;
    for (int i = 0; i < 5; ++i) {
        // The argument is the number of levels to go round: from 0 the position moves to 1, 2 and
        // 3, then (3 + 1) % 4 gives 0.
        ETCHelper::UpdateUserPlayingBonusLevel(4);
        rotation.push_back(ETCHelper::ReturnUserPlayingBonusLevel());
    }
    EXPECT_EQ(rotation, (std::vector<int>{1, 2, 3, 0, 1}));

    // The arguments are month, day, hour, minute and second. The cached list keeps them in that
    // order, and the group stores each in a field of its own.
    ETCHelper::InitBonusLevelCoolTime(12, 31, 23, 58, 7);
    EXPECT_EQ(ETCHelper::BonusLevelCoolTime, (std::vector<int>{12, 31, 23, 58, 7}));
    auto& g = Reloaded();
    EXPECT_EQ(g.bonusCoolTimeMonth, 12);
    EXPECT_EQ(g.bonusCoolTimeDay, 31);
    EXPECT_EQ(g.bonusCoolTimeHour, 23);
    EXPECT_EQ(g.bonusCoolTimeMinute, 58);
    EXPECT_EQ(g.bonusCoolTimeSecond, 7);
    // Emptied first, so the values seen after the refresh must have come from the group.
    ETCHelper::BonusLevelCoolTime.clear();
    ETCHelper::RefreshBonusLevelCoolTime();
    EXPECT_EQ(ETCHelper::BonusLevelCoolTime, (std::vector<int>{12, 31, 23, 58, 7}));

    // The cached flag takes the stored value from before each call.
    ETCHelper::UseFreeBonusLevel(true);
    // The first call stores true but caches the old false, so the cached flag and the file differ
    // here. The second call finds true stored and caches that.
    EXPECT_FALSE(ETCHelper::IsFreeBonusLevelPlay);
    EXPECT_TRUE(Reloaded().useFreeBonusLevel);
    ETCHelper::UseFreeBonusLevel(true);
    EXPECT_TRUE(ETCHelper::IsFreeBonusLevelPlay);

    ETCHelper::SetFreeBonusLevelCoolTime(17);
    // Unlike the flag above, the day is cached with its new value at once, and it is written as
    // well.
    EXPECT_EQ(ETCHelper::FreeBonusLevelDay, 17);
    EXPECT_EQ(Reloaded().useFreeBonusLevelDay, 17);
}

TEST_F(ETCHelperTest, AttendanceCounterChangesMemoryUntilWrittenBack) {
    Load();
    ETCHelper::InitUserDailyDay();
    EXPECT_TRUE(log->Contains("[Set] 0"));
    ETCHelper::SetUserDailyValue(4);
    EXPECT_EQ(ETCHelper::UserDailyValue(), 4);
    EXPECT_TRUE(log->Contains("[Get] 4"));
    // SetUserDailyValue changes memory alone, so the 4 is gone after the reload and the day is
    // back at 0.
    EXPECT_EQ(Reloaded().userAttendanceDay, 0);
    ETCHelper::SetUserDailyValue(5);
    // This is the call that writes the counter; the 5 set just before it survives the reload.
    ETCHelper::UpdateUserDailyContentsValue();
    EXPECT_TRUE(log->Contains("Tavrel = 5"));
    EXPECT_EQ(Reloaded().userAttendanceDay, 5);

    engine::DateTime when = engine::DateTime::FromCivil(2026, 3, 4, 5, 6, 7);
    ETCHelper::UpdateDailyDate(when);
    ETCHelper::UpdateDailyDay(4);
    ETCHelper::UpdateFirstApp(false);
    // Called for the reload alone. The getters below then show that each of the three updates
    // wrote its value without a separate save.
    Reloaded();
    EXPECT_EQ(ETCHelper::ReturnDailyDate(), when);
    EXPECT_EQ(ETCHelper::ReturnDailyDay(), 4);
    EXPECT_FALSE(ETCHelper::ReturnFirstApp());
}

TEST_F(ETCHelperTest, RoomThemeGroupsOutsideTheRangeReadGroupZero) {
    Load();
    // Groups 0 and 5 get different counts, so that reading group 9 shows which one it falls back
    // to: 2 comes from group 0.
    ETCHelper::UpdateUserThemeCount(0, 2);
    ETCHelper::UpdateUserThemeCount(5, 7);
    EXPECT_EQ(ETCHelper::ReturnUserThemeCount(5), 7);
    EXPECT_EQ(ETCHelper::ReturnUserThemeCount(9), 2);
    EXPECT_EQ(ETCHelper::ReturnUserThemeCount(0), 2);

    // An unknown group changes nothing but still writes the file.
    AppCache::LoadFromFile();
    // With the file removed, finding it again after the call proves that a write took place, even
    // though group 9 changed no count.
    std::filesystem::remove(GroupPath("ETCDataGroup"));
    ETCHelper::UpdateUserThemeCount(9, 5);
    EXPECT_TRUE(engine::Files::Exists(GroupPath("ETCDataGroup")));
    EXPECT_EQ(ETCHelper::ReturnUserThemeCount(0), 2);

    ETCHelper::UpdateUserThemeOpenInfos(3, true);
    ETCHelper::UpdateUserThemeOpenInfos(0, false);
    ETCHelper::UpdateUserThemeGroup(3);
    ETCHelper::UpdateUserFirstPlay(false);
    // One reload after four updates, so the getters below read what has reached the file.
    Reloaded();
    EXPECT_TRUE(ETCHelper::ReturnUserThemeOpenInfos(3));
    EXPECT_FALSE(ETCHelper::ReturnUserThemeOpenInfos(-1));
    EXPECT_EQ(ETCHelper::ReturnUserThemeGroup(), 3);
    EXPECT_FALSE(ETCHelper::ReturnUserFirstPlay());
}

TEST_F(ETCHelperTest, RemoteSwitchesPresentAbsentAndEmpty) {
    // An absent row and an unusable one are not the same. Without rows the play flow is 2, the B
    // variant, but an empty or unparsable value gives 0, which is not B. Numbers may have spaces
    // around them, as " 2 " reads as 2, and "1.5" counts as unparsable because a whole number is
    // needed.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> rows;
        int playFlow, drawingFlow, pathFlow, pauseAds, themeAdsCoin, magicShow;
    } cases[] = {
        {"absent", {}, 2, 2, 1, 0, 0, 0},
        {"values",
         {{"AB_PLAY_FLOW", "1"},
          {"AB_INPUT_TYPE", " 2 "},
          {"AB_DRAWING_PATH", "2"},
          {"AB_PAUS_AD", "1"},
          {"THEMEADCOST", "150"},
          {"MAGIC_SHOW", "3"}},
         1,
         2,
         2,
         1,
         150,
         3},
        {"empty or unparsable",
         {{"AB_PLAY_FLOW", ""},
          {"AB_INPUT_TYPE", ""},
          {"AB_DRAWING_PATH", "x"},
          {"AB_PAUS_AD", "1.5"},
          {"THEMEADCOST", ""},
          {"MAGIC_SHOW", "many"}},
         0,
         0,
         0,
         0,
         0,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Tables and launch values are static, so both are cleared before each case; rows or
        // results of the case before would otherwise show through.
        Orbisk::Statics::DataBase::Reset();
        ETCHelper::ResetLaunchValues();
        Remote(c.rows);
        ETCHelper::UpdatePlayFlow();
        ETCHelper::UpdateDrawingFlow();
        ETCHelper::UpdateDrawingPathFlow();
        ETCHelper::UpdatePauseAdsFlow();
        ETCHelper::UpdateThemeAdsCoin();
        ETCHelper::UpdateMagicPenShowNumOfStokes();
        EXPECT_EQ(ETCHelper::PlayFlow, c.playFlow);
        EXPECT_EQ(ETCHelper::DrawingFlow, c.drawingFlow);
        EXPECT_EQ(ETCHelper::DrawingPathFlow, c.pathFlow);
        EXPECT_EQ(ETCHelper::PauseAdsFlow, c.pauseAds);
        EXPECT_EQ(ETCHelper::ThemeAdsCoin, c.themeAdsCoin);
        EXPECT_EQ(ETCHelper::MagicPenShowNumOfStokes, c.magicShow);
        // The B variant is exactly the value 2, and pause ads are on at exactly 1. A flow of 0 or
        // 1 is therefore not B.
        EXPECT_EQ(ETCHelper::IsPlayFlowB(), c.playFlow == 2);
        EXPECT_EQ(ETCHelper::IsDrawingFlowB(), c.drawingFlow == 2);
        EXPECT_EQ(ETCHelper::IsDrawingPathFlowB(), c.pathFlow == 2);
        EXPECT_EQ(ETCHelper::IsPauseAds(), c.pauseAds == 1);
    }
}

TEST_F(ETCHelperTest, ListSwitches) {
    ETCHelper::UpdateAttendanceCost();
    // With no row the costs stay without a value, while the review levels become an empty set and
    // a warning is logged. Callers can tell "not configured" from "empty" for the costs alone.
    EXPECT_FALSE(ETCHelper::DailyCosts.has_value());
    ETCHelper::UpdateReviewPopUpInfo();
    ASSERT_TRUE(ETCHelper::ReviewPopupLevelSet.has_value());
    EXPECT_TRUE(ETCHelper::ReviewPopupLevelSet->empty());
    EXPECT_TRUE(log->Contains("[ETCHelper.UpdateReviewPopupInfo] 리뷰 시점이 지정되지 않았습니다."));
    EXPECT_EQ(log->Messages(engine::LogLevel::Warning).size(), 1u);

    Remote({{"ATTEND_COST", "10, 20,,30"}, {"REVIEW_POPUP", "3,7"}});
    // Cleared so that the exact list of info lines below holds just what this round logs.
    log->Clear();
    ETCHelper::UpdateAttendanceCost();
    ETCHelper::UpdateReviewPopUpInfo();
    // Spaces are trimmed and the empty piece between the two commas is skipped, so four pieces
    // give three costs.
    EXPECT_EQ(ETCHelper::DailyCosts, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(*ETCHelper::ReviewPopupLevelSet, (std::set<int>{3, 7}));
    EXPECT_EQ(log->Messages(engine::LogLevel::Info),
              (std::vector<std::string>{"[ETCHelper.UpgradeReviewPopupInfo] add level. 3",
                                        "[ETCHelper.UpgradeReviewPopupInfo] add level. 7"}));

    // A later read replaces the set.
    Orbisk::Statics::DataBase::Reset();
    Remote({{"ATTEND_COST", ""}, {"REVIEW_POPUP", "9"}});
    ETCHelper::UpdateAttendanceCost();
    ETCHelper::UpdateReviewPopUpInfo();
    // The row exists this time but is empty, so the result is an empty list and not the missing
    // value seen at the start.
    EXPECT_EQ(ETCHelper::DailyCosts, std::vector<int>{});
    EXPECT_EQ(*ETCHelper::ReviewPopupLevelSet, std::set<int>{9});
}

TEST_F(ETCHelperTest, ThemeInfosAppendRowsOneToCountOnEveryCall) {
    Table<Orbisk::Statics::Theme>(
        R"({"id":"id"})", {R"({"id":1,"theme":0})", R"({"id":2,"theme":1})", R"({"id":4,"theme":3})"});
    // The number of rows is used as the highest id to look up. With ids 1, 2 and 4 the lookups are
    // 1, 2 and 3, so the row with id 4 is not reached.
    ETCHelper::UpdateThemeInfo();
    std::vector<int> ids;
    for (const auto* t : ETCHelper::ThemeInfos) ids.push_back(t->id);
    EXPECT_EQ(ids, (std::vector<int>{1, 2}));  // three rows: ids 1..3, and there is no row 3
    // The list isn't cleared between calls, so the same two themes are added again and it holds
    // four entries.
    ETCHelper::UpdateThemeInfo();
    EXPECT_EQ(ETCHelper::ThemeInfos.size(), 4u);
}

TEST_F(ETCHelperTest, PurchasableNeedsACoinPricedUnownedAffordableSkin) {
    using Orbisk::Statics::EShopType;
    // Skins 1 and 2 share the PEN shop, and skin 3 is in the THEME shop under the FRAME tab. A
    // price_type of 0 means coins.
    Table<Orbisk::Statics::Skin>(R"({"id":"id"})",
                                 {R"({"id":1,"cost":100,"price_type":1,"shop":"PEN","tap":"SKIN"})",
                                  R"({"id":2,"cost":300,"price_type":0,"shop":"PEN","tap":"SKIN"})",
                                  R"({"id":3,"cost":50,"price_type":0,"shop":"THEME","tap":"FRAME"})"});
    Load();
    Orbisk::Core::User::SetCoin(200);
    EXPECT_FALSE(ETCHelper::CheckPurchasable(EShopType::PEN));  // id 1 is priced by ads
    EXPECT_TRUE(ETCHelper::CheckPurchasable(EShopType::THEME));
    // False although skin 3 has FRAME in its tap column: the lookup goes by the shop column.
    EXPECT_FALSE(ETCHelper::CheckPurchasable(EShopType::FRAME));
    // Exactly the price of skin 2, so a balance equal to the cost is enough.
    Orbisk::Core::User::SetCoin(300);
    EXPECT_TRUE(ETCHelper::CheckPurchasable(EShopType::PEN));
    // Owning skin 2 takes it out of the search, and the one left in the PEN shop is priced by ads.
    Orbisk::Core::User::SetSkinUnlocked(2);
    EXPECT_FALSE(ETCHelper::CheckPurchasable(EShopType::PEN));
}

TEST_F(ETCHelperTest, PenNamesAreLocalized) {
    Table<Orbisk::Statics::Locale>(R"({"key":"key"})",
                                   {R"({"key":"PEN_NAME_FELT_TIP","en":"Felt-tip pen"})"});
    // The pen type is turned into a key, here PEN_NAME_FELT_TIP, and the key into the text of its
    // row. The star pen has no row, so the key itself comes back, and Unknown gives an empty
    // string.
    EXPECT_EQ(ETCHelper::ToLocale(Script::DrawingPenType::FeltTip), "Felt-tip pen");
    EXPECT_EQ(ETCHelper::ToLocale(Script::DrawingPenType::Star), "PEN_NAME_STAR");
    EXPECT_EQ(ETCHelper::ToLocale(Script::DrawingPenType::Unknown), "");
}

}  // namespace
