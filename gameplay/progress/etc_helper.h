#pragma once
// `ETCHelper`: the static facade over the ETC save group (options, free undo, guides, bonus
// level, attendance, daily panel, room themes) and the remote switches cached when the game
// scene is created. Setters that save rewrite the group file at once. Main thread only.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "framework/statics/skin.h"
#include "framework/statics/theme.h"
#include "gameplay/progress/drawing_pen_type.h"

namespace Script::Helper {

class ETCHelper {
  public:
    /* CACHED VALUES (not saved; launch values in the initializers) */
    static inline int PlayFlow = 2;
    static inline int DrawingFlow = 2;
    static inline int DrawingPathFlow = 1;
    static inline int PauseAdsFlow = 0;
    static inline bool IsFreeBonusLevelPlay = false;
    static inline std::optional<std::set<int>> ReviewPopupLevelSet;  // stages of the review prompt
    static inline int CountBonusLevelPlay = 3;                       // the limit of bonus plays
    static inline std::vector<int> BonusLevelCoolTime;               // month, day, hour, minute, second
    static inline int FreeBonusLevelDay = 0;
    static inline std::optional<std::vector<int>> DailyCosts;
    static inline int ThemeAdsCoin = 0;
    static inline int MagicPenShowNumOfStokes = 0;  // read at start; nothing consults it
    static inline std::vector<const Orbisk::Statics::Theme*> ThemeInfos;
    // Puts every cached value back to its launch value (tests).
    static void ResetLaunchValues();

    /* REMOTE SWITCHES (a switch is present when its row exists; values parse to 0 on failure) */
    static void UpdatePlayFlow();                 // "AB_PLAY_FLOW", absent 2
    static void UpdateDrawingFlow();              // "AB_INPUT_TYPE", absent 2
    static void UpdateDrawingPathFlow();          // "AB_DRAWING_PATH", absent 1
    static void UpdatePauseAdsFlow();             // "AB_PAUS_AD", absent 0
    static void UpdateThemeAdsCoin();             // "THEMEADCOST", absent 0
    static void UpdateMagicPenShowNumOfStokes();  // "MAGIC_SHOW", absent 0
    static void UpdateAttendanceCost();           // "ATTEND_COST" as a comma list, absent none
    static void UpdateReviewPopUpInfo();          // "REVIEW_POPUP" as a comma list into a new set
    static bool IsPlayFlowB() { return PlayFlow == 2; }
    static bool IsDrawingFlowB() { return DrawingFlow == 2; }
    static bool IsDrawingPathFlowB() { return DrawingPathFlow == 2; }
    static bool IsPauseAds() { return PauseAdsFlow == 1; }

    /* OPTIONS AND GUIDES (true means the option is OFF; false without the group) */
    static bool ReturnVibrationOption();
    static bool ReturnBgmOption();
    static bool ReturnSfxOption();
    static void OnOffVibrationOptionOn(bool flag);
    static void OnOffBgmOptionOn(bool flag);
    static void OnOffSfxOptionOn(bool flag);
    // True when today's day of the year (local) is not the day the free undo was last used.
    static bool IsAvailableFreeUndo();
    static bool UseFreeUndo();
    static bool IsShownPenSelectGuide();
    static bool ActiveShownPenSelectGuide();

    /* DAILY PANEL AND ATTENDANCE */
    static bool ReturnFirstApp();
    static void UpdateFirstApp(bool flag);
    static int ReturnDailyDay();
    static void UpdateDailyDay(int day);
    static engine::DateTime ReturnDailyDate();
    static void UpdateDailyDate(engine::DateTime dateTime);
    // The attendance counter; -1 without the group. The setter changes memory only.
    static int UserDailyValue();
    static void SetUserDailyValue(int value);
    static void InitUserDailyDay();
    // Makes the counter permanent (saves).
    static void UpdateUserDailyContentsValue();

    /* BONUS LEVEL */
    static int ReturnBonusLevelPlayCount();
    static void UpdateBonusLevelPlayCount();
    static void RefreshBounsLevelPlayCount();  // memory only
    static bool PossibledBonusPlay();
    static void InitBonusLevelCoolTime(int month, int day, int hour, int minute, int second);
    static void RefreshBonusLevelCoolTime();
    static void UpdateUserPlayingBonusLevel(int maxCount);
    static int ReturnUserPlayingBonusLevel();
    static void UseFreeBonusLevel(bool isUsed);
    static void SetFreeBonusLevelCoolTime(int day);

    /* ROOM THEMES (groups 0 default .. 5 movies) */
    static int ReturnUserThemeGroup();
    static void UpdateUserThemeGroup(int group);
    static int ReturnUserThemeCount(int group);
    static void UpdateUserThemeCount(int group, int count);
    static bool ReturnUserThemeOpenInfos(int group);
    static void UpdateUserThemeOpenInfos(int group, bool isOpen);
    static void UpdateThemeInfo();
    static bool ReturnUserFirstPlay();
    static void UpdateUserFirstPlay(bool flag);

    /* SHOP BADGES AND NAMES */
    // Some coin-priced skin of that shop type is not owned and costs no more than the coins.
    static bool CheckPurchasable(Orbisk::Statics::EShopType shopType);
    // The localized pen name; "" for an unknown type.
    static std::string ToLocale(DrawingPenType penType);
};

}  // namespace Script::Helper
