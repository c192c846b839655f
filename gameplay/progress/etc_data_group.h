#pragma once
// `ETCDataGroup`: the save group "ETCDataGroup": options flags, the daily free undo, the
// pen-select guide, bonus-level counters, attendance, the daily panel and room-theme progress.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "gameplay/progress/cache_group.h"

namespace Script::Cache {

class ETCDataGroup : public CacheGroup {
  public:
    static constexpr const char* KEY_LAST_UNDO_DAY = "lud";
    static constexpr const char* KEY_SHOWN_PEN_SELECT_GUIDE = "spsg";
    static constexpr const char* KEY_ISVIBRATIONON = "aaa";
    static constexpr const char* KEY_ISBGMON = "bbb";
    static constexpr const char* KEY_ISFXON = "ccc";
    static constexpr const char* KEY_COUNTBONUSLEVELPLAY = "ddd";
    static constexpr const char* KEY_BONUSCOOLTIMEH = "eee";
    static constexpr const char* KEY_BONUSCOOLTIMEM = "fff";
    static constexpr const char* KEY_BONUSCOOLTIMES = "ggg";
    static constexpr const char* KEY_BONUSCOOLTIMEMON = "hhh";
    static constexpr const char* KEY_BONUSCOOLTIMEDAY = "iii";
    static constexpr const char* KEY_BONUSLEVEL = "jjj";
    static constexpr const char* KEY_USEFREEBONUSLEVEL = "kkk";
    static constexpr const char* KEY_USEFREEBONUSLEVELTIME = "lll";
    static constexpr const char* KEY_ATTENDACEDAY = "mmm";
    static constexpr const char* KEY_ISATTENDACEREWARD = "nnn";
    static constexpr const char* KEY_DAILYDAY = "ooo";
    static constexpr const char* KEY_DAILYDATE = "ppp";
    static constexpr const char* KEY_USERTHEMEGROUP = "qqq";
    static constexpr const char* KEY_USERTHEMECount_defualt = "aa";
    static constexpr const char* KEY_USERTHEMECount_play = "bb";
    static constexpr const char* KEY_USERTHEMECount_library = "cc";
    static constexpr const char* KEY_USERTHEMECount_garden = "dd";
    static constexpr const char* KEY_USERTHEMECount_theme = "ee";
    static constexpr const char* KEY_USERTHEMECount_movies = "ff";
    static constexpr const char* KEY_USERTHEMEOPEN_DEFAULT = "gg";
    static constexpr const char* KEY_USERTHEMEOPEN_PLAY = "hh";
    static constexpr const char* KEY_USERTHEMEOPEN_LIBRARY = "ii";
    static constexpr const char* KEY_USERTHEMEOPEN_GARDEN = "jj";
    static constexpr const char* KEY_USERTHEMEOPEN_THEME = "kk";
    static constexpr const char* KEY_USERTHEMEOPEN_MOVIES = "ll";
    static constexpr const char* KEY_FIRSTPLAY = "mm";

    static std::unique_ptr<ETCDataGroup> ConstructFromFile();

    std::string FileName() const override { return "ETCDataGroup"; }
    // Without a tree the values are kept; with one, a missing key reads 0 or false.
    void LoadFromNode(const JsonNode* node) override;
    // All 32 keys, in the order of the fields below.
    std::optional<JsonNode> SaveToNode() const override;

    // Room-theme groups: 0 default, 1 play, 2 library, 3 garden, 4 theme, 5 movies.
    int lastUndoDay = -1;  // day of the year (1..366, local) the free undo was last used
    bool shownPenSelectGuide = false;
    bool isVibrationOn = false;  // true means OFF
    bool isBgmOn = false;        // true means OFF
    bool isSfxOn = false;        // true means OFF
    int countBonusLevelPlay = 0;
    int bonusCoolTimeHour = 0;
    int bonusCoolTimeMinute = 0;
    int bonusCoolTimeSecond = 0;
    int bonusCoolTimeMonth = 0;
    int bonusCoolTimeDay = 0;
    int userBonusLevel = 0;
    bool useFreeBonusLevel = false;
    int useFreeBonusLevelDay = 0;
    int userAttendanceDay = 0;
    bool isFirstAppEnter = true;
    int dailyDay = 0;
    int64_t dailyDate = 0;  // ticks, local time
    int userThemeGroup = 0;
    int userThemeValue_default = 0;
    int userThemeValue_play = 0;
    int userThemeValue_library = 0;
    int userThemeValue_garden = 0;
    int userThemeValue_theme = 0;
    int userThemeValue_movies = 0;
    bool openTheme_default = true;
    bool openTheme_play = false;
    bool openTheme_library = false;
    bool openTheme_garden = false;
    bool openTheme_theme = false;
    bool openTheme_movies = false;
    bool firstPlay = true;
};

}  // namespace Script::Cache
