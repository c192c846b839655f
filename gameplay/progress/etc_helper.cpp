/*
 * Gives static access to the saved ETC group and to values cached in static members. Functions
 * that need the group fetch it from AppCache on each call and cope with it not being loaded:
 * readers fall back to a fixed value, and writers leave it alone. Most writers change a field and
 * then save the group at once, while a few change memory only and depend on a later save. The
 * remote switches are copied from database rows into the cache, so a changed row shows only after
 * its Update function runs again.
 */
#include "gameplay/progress/etc_helper.h"

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "foundation/util/collection_extensions.h"
#include "framework/ads/ads_helper.h"
#include "framework/profile/user.h"
#include "framework/statics/data_base.h"
#include "framework/statics/extension_method.h"
#include "framework/statics/remote_config.h"
#include "framework/statics/remote_config_extension.h"
#include "gameplay/progress/app_cache.h"
#include "gameplay/progress/inventory_helper.h"

namespace Script::Helper {
namespace {

using Cache::AppCache;
using Cache::ETCDataGroup;
using Orbisk::Statics::DataBase;
using Orbisk::Statics::RemoteConfig;
using Orbisk::Util::CollectionExtensions;

ETCDataGroup* Etc() {
    return AppCache::Instance().ETCInfo();
}

// The group for operations that need it; an error line when it is not loaded yet.
ETCDataGroup* Required(const char* fn) {
    ETCDataGroup* g = Etc();
    if (!g) engine::Log::Error(std::string("[ETCHelper.") + fn + "] ETCDataGroup is not loaded");
    return g;
}

void Save(ETCDataGroup* g) {
    g->SaveToFile();
}

// The switch's integer when its row exists, else `absent`.
int SwitchInt(const char* key, int absent) {
    const RemoteConfig* row = DataBase::Get<RemoteConfig>(std::string(key));
    // A row whose value doesn't parse gives 0, not `absent`: for AB_PLAY_FLOW a missing row gives
    // 2 and IsPlayFlowB is true, while a broken value gives 0 and it is false.
    return row ? CollectionExtensions::IntValue(row->value, 0) : absent;
}

int TodayDayOfYear() {
    // Follows the local clock, so the day that guards the free undo changes at local midnight.
    return engine::DateTime::Now().DayOfYear();
}

// Maps a group number to its counter for reading and writing alike, so the two can't disagree. The
// pointer leads into g itself; nullptr means a number outside 0 to 5, and the caller decides what
// to do then.
int* ThemeCount(ETCDataGroup* g, int group) {
    switch (group) {
        case 0:
            return &g->userThemeValue_default;
        case 1:
            return &g->userThemeValue_play;
        case 2:
            return &g->userThemeValue_library;
        case 3:
            return &g->userThemeValue_garden;
        case 4:
            return &g->userThemeValue_theme;
        case 5:
            return &g->userThemeValue_movies;
        default:
            return nullptr;
    }
}

// Uses the same numbering as ThemeCount, applied to the open flags.
bool* ThemeOpen(ETCDataGroup* g, int group) {
    switch (group) {
        case 0:
            return &g->openTheme_default;
        case 1:
            return &g->openTheme_play;
        case 2:
            return &g->openTheme_library;
        case 3:
            return &g->openTheme_garden;
        case 4:
            return &g->openTheme_theme;
        case 5:
            return &g->openTheme_movies;
        default:
            return nullptr;
    }
}

}  // namespace

// These values repeat the initializers in the class, so a launch value changed in one place must
// be changed in the other. The saved group isn't touched.
void ETCHelper::ResetLaunchValues() {
    PlayFlow = 2;
    DrawingFlow = 2;
    DrawingPathFlow = 1;
    PauseAdsFlow = 0;
    IsFreeBonusLevelPlay = false;
    ReviewPopupLevelSet.reset();
    CountBonusLevelPlay = 3;
    BonusLevelCoolTime.clear();
    FreeBonusLevelDay = 0;
    DailyCosts.reset();
    ThemeAdsCoin = 0;
    MagicPenShowNumOfStokes = 0;
    ThemeInfos.clear();
}

/* REMOTE SWITCHES */

void ETCHelper::UpdatePlayFlow() {
    PlayFlow = SwitchInt(RemoteConfig::AB_PLAY_FLOW, 2);
}
void ETCHelper::UpdateDrawingFlow() {
    DrawingFlow = SwitchInt(RemoteConfig::AB_INPUT_TYPE, 2);
}
void ETCHelper::UpdateDrawingPathFlow() {
    DrawingPathFlow = SwitchInt(RemoteConfig::AB_DRAWING_PATH, 1);
}
void ETCHelper::UpdatePauseAdsFlow() {
    PauseAdsFlow = SwitchInt(RemoteConfig::AB_PAUS_AD, 0);
}
void ETCHelper::UpdateThemeAdsCoin() {
    ThemeAdsCoin = SwitchInt(RemoteConfig::THEMEADCOST, 0);
}
void ETCHelper::UpdateMagicPenShowNumOfStokes() {
    MagicPenShowNumOfStokes = SwitchInt(RemoteConfig::MAGIC_SHOW, 0);
}

void ETCHelper::UpdateAttendanceCost() {
    // Without a row the list is unset rather than empty, so a reader can tell a missing setting
    // from one that parsed to nothing.
    const RemoteConfig* row = DataBase::Get<RemoteConfig>(std::string(RemoteConfig::ATTEND_COST));
    if (row)
        DailyCosts = CollectionExtensions::ToIntList(row->value, ',');
    else
        DailyCosts.reset();
}

void ETCHelper::UpdateReviewPopUpInfo() {
    if (ReviewPopupLevelSet) ReviewPopupLevelSet->clear();
    // Starts a fresh set before the setting is read, so levels from an earlier call don't linger,
    // and a setting without levels leaves an empty set that answers false for each stage. The
    // query captures nothing and reads the static set when asked, so it also sees the levels
    // inserted below.
    ReviewPopupLevelSet.emplace();
    // The level-end interstitial asks this set whether a stage shows the review prompt instead.
    Orbisk::Kestrune::AdsHelper::SetReviewStageQuery(
        [](int stage) { return ReviewPopupLevelSet && ReviewPopupLevelSet->count(stage) > 0; });
    std::string value =
        Orbisk::Statics::RemoteConfigExtension::GetRemoteConfigValue(RemoteConfig::REVIEW_POPUP);
    std::vector<int> levels = CollectionExtensions::ToIntList(value, ',');
    if (levels.empty()) {
        engine::Log::Warning("[ETCHelper.UpdateReviewPopupInfo] 리뷰 시점이 지정되지 않았습니다.");
        return;
    }
    for (int level : levels) {
        engine::Log::Info("[ETCHelper.UpgradeReviewPopupInfo] add level. " + std::to_string(level));
        ReviewPopupLevelSet->insert(level);
    }
}

/* OPTIONS AND GUIDES */

bool ETCHelper::ReturnVibrationOption() {
    // True means off, so the false returned without a group reads as vibration on.
    return Etc() ? Etc()->isVibrationOn : false;
}
bool ETCHelper::ReturnBgmOption() {
    return Etc() ? Etc()->isBgmOn : false;
}
bool ETCHelper::ReturnSfxOption() {
    return Etc() ? Etc()->isSfxOn : false;
}

void ETCHelper::OnOffVibrationOptionOn(bool flag) {
    if (ETCDataGroup* g = Etc()) {
        g->isVibrationOn = flag;
        Save(g);
    }
}
void ETCHelper::OnOffBgmOptionOn(bool flag) {
    if (ETCDataGroup* g = Etc()) {
        g->isBgmOn = flag;
        Save(g);
    }
}
void ETCHelper::OnOffSfxOptionOn(bool flag) {
    if (ETCDataGroup* g = Etc()) {
        g->isSfxOn = flag;
        Save(g);
    }
}

bool ETCHelper::IsAvailableFreeUndo() {
    ETCDataGroup* g = Required("IsAvailableFreeUndo");
    // Only asks; the day is spent in UseFreeUndo. A new group holds -1, which no day of the year
    // equals, so the undo starts out available.
    return g && g->lastUndoDay != TodayDayOfYear();
}

bool ETCHelper::UseFreeUndo() {
    ETCDataGroup* g = Etc();
    // Tests the day itself instead of relying on an earlier IsAvailableFreeUndo call. Used on day
    // 45, the undo is refused for the rest of that day, with nothing saved, and granted again on
    // day 46.
    if (!g || g->lastUndoDay == TodayDayOfYear()) return false;
    g->lastUndoDay = TodayDayOfYear();
    Save(g);
    return true;
}

bool ETCHelper::IsShownPenSelectGuide() {
    ETCDataGroup* g = Required("IsShownPenSelectGuide");
    return g && g->shownPenSelectGuide;
}

bool ETCHelper::ActiveShownPenSelectGuide() {
    // False means just that the group is absent; a guide already marked as shown is saved again
    // and returns true.
    ETCDataGroup* g = Etc();
    if (!g) return false;
    g->shownPenSelectGuide = true;
    Save(g);
    return true;
}

/* DAILY PANEL AND ATTENDANCE */

bool ETCHelper::ReturnFirstApp() {
    return Etc() ? Etc()->isFirstAppEnter : false;
}
void ETCHelper::UpdateFirstApp(bool flag) {
    if (ETCDataGroup* g = Etc()) {
        g->isFirstAppEnter = flag;
        Save(g);
    }
}
int ETCHelper::ReturnDailyDay() {
    return Etc() ? Etc()->dailyDay : 0;
}
void ETCHelper::UpdateDailyDay(int day) {
    if (ETCDataGroup* g = Etc()) {
        g->dailyDay = day;
        Save(g);
    }
}
engine::DateTime ETCHelper::ReturnDailyDate() {
    return engine::DateTime{Etc() ? Etc()->dailyDate : 0};
}
void ETCHelper::UpdateDailyDate(engine::DateTime dateTime) {
    if (ETCDataGroup* g = Etc()) {
        g->dailyDate = dateTime.ticks;
        Save(g);
    }
}

int ETCHelper::UserDailyValue() {
    // The -1 keeps a missing group apart from a counter of 0.
    int value = Etc() ? Etc()->userAttendanceDay : -1;
    engine::Log::Info("[Get] " + std::to_string(value));
    return value;
}

void ETCHelper::SetUserDailyValue(int value) {
    engine::Log::Info("[Set] " + std::to_string(value));
    // Stays unsaved until UpdateUserDailyContentsValue, or another call here that saves the group,
    // rewrites the file; a save covers the group's 32 keys, not just the changed one.
    if (ETCDataGroup* g = Etc()) g->userAttendanceDay = value;
}

void ETCHelper::InitUserDailyDay() {
    if (ETCDataGroup* g = Etc()) SetUserDailyValue(g->userAttendanceDay);
}

void ETCHelper::UpdateUserDailyContentsValue() {
    ETCDataGroup* g = Etc();
    if (!g) return;
    engine::Log::Info("Tavrel = " + std::to_string(g->userAttendanceDay));
    Save(g);
}

/* BONUS LEVEL */

int ETCHelper::ReturnBonusLevelPlayCount() {
    ETCDataGroup* g = Required("ReturnBonusLevelPlayCount");
    return g ? g->countBonusLevelPlay : 0;
}

void ETCHelper::UpdateBonusLevelPlayCount() {
    ETCDataGroup* g = Etc();
    if (!g) return;
    // Counts up to 3 and stays there: 2 becomes 3, and 3 is left as it is. The save below runs in
    // both cases.
    if (g->countBonusLevelPlay <= 2) ++g->countBonusLevelPlay;
    engine::Log::Info("Count Bonus 1 = " + std::to_string(g->countBonusLevelPlay));
    Save(g);
}

void ETCHelper::RefreshBounsLevelPlayCount() {
    // The zero reaches the file with the next call that saves the group; until then the file keeps
    // the old count.
    if (ETCDataGroup* g = Etc()) g->countBonusLevelPlay = 0;
}

bool ETCHelper::PossibledBonusPlay() {
    ETCDataGroup* g = Required("PossibledBonusPlay");
    // With the launch limit of 3, counts 0, 1 and 2 allow a play and 3 doesn't. A missing group
    // refuses as well.
    return g && g->countBonusLevelPlay != CountBonusLevelPlay;
}

void ETCHelper::InitBonusLevelCoolTime(int month, int day, int hour, int minute, int second) {
    ETCDataGroup* g = Required("InitBonusLevelCoolTime");
    if (!g) return;
    g->bonusCoolTimeMonth = month;
    g->bonusCoolTimeDay = day;
    g->bonusCoolTimeHour = hour;
    g->bonusCoolTimeMinute = minute;
    g->bonusCoolTimeSecond = second;
    // The cached list and the five saved fields change together, in the order that
    // RefreshBonusLevelCoolTime also uses; without a group neither changes.
    BonusLevelCoolTime = {month, day, hour, minute, second};
    Save(g);
}

void ETCHelper::RefreshBonusLevelCoolTime() {
    ETCDataGroup* g = Required("RefreshBonusLevelCoolTime");
    if (!g) return;
    // Rebuilds the cached list from the saved fields without saving; when there is no group the
    // previous list stays.
    BonusLevelCoolTime = {g->bonusCoolTimeMonth, g->bonusCoolTimeDay, g->bonusCoolTimeHour,
                          g->bonusCoolTimeMinute, g->bonusCoolTimeSecond};
}

void ETCHelper::UpdateUserPlayingBonusLevel(int maxCount) {
    ETCDataGroup* g = Etc();
    if (!g) return;
    // Steps through 0 to maxCount - 1 and wraps: with maxCount 5, 3 becomes 4 and 4 becomes 0. A
    // stored index past the end, as after maxCount shrinks, also goes to 0.
    g->userBonusLevel = g->userBonusLevel < maxCount - 1 ? g->userBonusLevel + 1 : 0;
    Save(g);
}

int ETCHelper::ReturnUserPlayingBonusLevel() {
    return Etc() ? Etc()->userBonusLevel : 0;
}

void ETCHelper::UseFreeBonusLevel(bool isUsed) {
    ETCDataGroup* g = Etc();
    if (!g) return;
    // Takes the stored flag before the next line overwrites it; in the other order
    // IsFreeBonusLevelPlay would simply equal isUsed. With false stored and true passed, the cache
    // becomes false and the group true.
    IsFreeBonusLevelPlay = g->useFreeBonusLevel;
    g->useFreeBonusLevel = isUsed;
    Save(g);
}

void ETCHelper::SetFreeBonusLevelCoolTime(int day) {
    // The cache takes the day even without a group; the saved copy needs one.
    FreeBonusLevelDay = day;
    if (ETCDataGroup* g = Etc()) {
        g->useFreeBonusLevelDay = day;
        Save(g);
    }
}

/* ROOM THEMES */

int ETCHelper::ReturnUserThemeGroup() {
    return Etc() ? Etc()->userThemeGroup : 0;
}
void ETCHelper::UpdateUserThemeGroup(int group) {
    if (ETCDataGroup* g = Etc()) {
        g->userThemeGroup = group;
        Save(g);
    }
}

int ETCHelper::ReturnUserThemeCount(int group) {
    ETCDataGroup* g = Etc();
    if (!g) return 0;
    int* count = ThemeCount(g, group);
    // A number outside 0 to 5 reads the default theme's counter, whereas UpdateUserThemeCount
    // writes no counter for it.
    return count ? *count : g->userThemeValue_default;
}

void ETCHelper::UpdateUserThemeCount(int group, int count) {
    ETCDataGroup* g = Etc();
    if (!g) return;
    if (int* slot = ThemeCount(g, group)) *slot = count;
    // Reached for an unknown group too: no counter changes, but the group is still saved.
    Save(g);
}

bool ETCHelper::ReturnUserThemeOpenInfos(int group) {
    ETCDataGroup* g = Etc();
    if (!g) return false;
    bool* open = ThemeOpen(g, group);
    return open ? *open : g->openTheme_default;
}

void ETCHelper::UpdateUserThemeOpenInfos(int group, bool isOpen) {
    ETCDataGroup* g = Etc();
    if (!g) return;
    if (bool* slot = ThemeOpen(g, group)) *slot = isOpen;
    Save(g);
}

void ETCHelper::UpdateThemeInfo() {
    int count = DataBase::GetCount<Orbisk::Statics::Theme>();
    for (int id = 1; id <= count; ++id)
        if (const auto* row = DataBase::Get<Orbisk::Statics::Theme>(id)) ThemeInfos.push_back(row);
}

bool ETCHelper::ReturnUserFirstPlay() {
    // Without a group the answer is true, the same as the field's own initial value.
    return Etc() ? Etc()->firstPlay : true;
}
void ETCHelper::UpdateUserFirstPlay(bool flag) {
    if (ETCDataGroup* g = Etc()) {
        g->firstPlay = flag;
        Save(g);
    }
}

/* SHOP BADGES AND NAMES */

bool ETCHelper::CheckPurchasable(Orbisk::Statics::EShopType shopType) {
    using Orbisk::Statics::Skin;
    // Stops at the first skin that passes the tests, since a yes or no is enough. A price_type of
    // 0 marks a coin price, and the limit is inclusive: with 300 coins a skin costing 300 counts
    // and one costing 301 doesn't.
    for (const Skin* skin : DataBase::GetValues<Skin>(DataBase::TYPE_BY::ID)) {
        if (skin->ShopType() != shopType || skin->price_type != 0) continue;
        if (InventoryHelper::HasSkin(skin->id)) continue;
        if (skin->cost <= Orbisk::Core::User::Coin()) return true;
    }
    return false;
}

std::string ETCHelper::ToLocale(DrawingPenType penType) {
    // Each case picks a text key that is looked up once at the end; Unknown returns an empty
    // string before the lookup. A pen added to the enum stays nameless until it gets a case here.
    const char* key = nullptr;
    switch (penType) {
        case DrawingPenType::Glitter:
            key = "PEN_NAME_GLITTER";
            break;
        case DrawingPenType::Neon:
            key = "PEN_NAME_NEON";
            break;
        case DrawingPenType::Scratch:
            key = "PEN_NAME_SCRATCH";
            break;
        case DrawingPenType::MultiTone:
            key = "PEN_NAME_MULTI_TONE";
            break;
        case DrawingPenType::TwoTone:
            key = "PEN_NAME_TWO_TONE";
            break;
        case DrawingPenType::ColorChanging:
            key = "PEN_NAME_COLOR_CHANGING";
            break;
        case DrawingPenType::Gradation:
            key = "PEN_NAME_GRADATION";
            break;
        case DrawingPenType::FeltTip:
            key = "PEN_NAME_FELT_TIP";
            break;
        case DrawingPenType::Marker:
            key = "PEN_NAME_MARKER";
            break;
        case DrawingPenType::Jewel:
            key = "PEN_NAME_JEWEL";
            break;
        case DrawingPenType::Rake:
            key = "PEN_NAME_RAKE";
            break;
        case DrawingPenType::Brush:
            key = "PEN_NAME_BRUSH";
            break;
        case DrawingPenType::Star:
            key = "PEN_NAME_STAR";
            break;
        default:
            return "";
    }
    return Orbisk::Statics::ExtensionMethod::Locale(key);
}

namespace {
// Constructed during static initialization, so ResetLaunchValues is handed to the reset registry
// without an explicit call.
const engine::RegisteredReset kReset{"Script::Helper::ETCHelper", &ETCHelper::ResetLaunchValues};
}  // namespace

}  // namespace Script::Helper
