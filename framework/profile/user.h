#pragma once
// `User`: the static owner of the player profile: one record kept in memory for the process and
// written to the save file "UserData" (plus the big-coin balance "UserData_BigCoin") when `Save`
// finds it changed. Setters mark the profile dirty; balances clamp at zero; coin changes are
// told through `OnChangedCoinEvent`. Main thread only.
#include <gmpxx.h>

#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/event.h"

namespace Orbisk::Core {

class User {
  public:
    static constexpr int SKIN_ID_MAX = 100;
    static constexpr int BANNER_ID_MAX = 10;
    static constexpr const char* FILENAME = "UserData";
    static constexpr const char* FILENAME_BIGCOIN = "UserData_BigCoin";
    static constexpr bool USE_ENCODE_BIGCOIN = true;

    // The saved record; its JSON keys are these field names in this order.
    struct UserData {
        int score = 0;
        int last_ranking = 0;
        std::string fb_id;
        int color = -1;
        int skin = -1;
        int item = -1;
        int coin = 0;
        int key = 0;
        int stage = 1;
        int cur_stage = 1;
        int adimpressionCount = 0;
        int rvimpressionCount = 0;
        int isimpressionCount = 0;
        std::string nick_name;
        std::string country = "US";
        std::string createTime;  // en-US general date-time, e.g. "12/18/2026 3:05:09 PM"
        std::string updateTime;
        std::vector<int> banner_total_cnt = std::vector<int>(BANNER_ID_MAX + 1, 0);
        std::vector<int> banner_daily_cnt = std::vector<int>(BANNER_ID_MAX + 1, 0);
        std::vector<int> banner_daily_time = std::vector<int>(BANNER_ID_MAX + 1, 0);
        std::vector<int> skin_piece_cnt = std::vector<int>(SKIN_ID_MAX + 1, 0);
        std::vector<bool> skin_unlock = std::vector<bool>(SKIN_ID_MAX + 1, false);
        std::vector<bool> skin_find = std::vector<bool>(SKIN_ID_MAX + 1, false);
        bool is_country_unlocked = false;
        bool is_reward_shown = false;
        int roundCoin = 0;
        bool isOnOpenAppAds = false;

        // Defaults with `createTime` = now.
        static UserData Fresh();
        // One compact JSON object (no whitespace).
        std::string ToJson() const;
        // Overlays the members of a JSON object onto `out`: absent keys and values of the wrong
        // type keep what `out` holds, unknown keys are ignored. False when `text` is not an object.
        static bool FromJson(const std::string& text, UserData& out);

        bool operator==(const UserData&) const = default;
    };

    using ChangedCoinEvent = engine::Event<int>;
    using ChangeBigCoinEvent = engine::Event<const mpz_class&>;

    // The "en-US" general date-time form of the record's time stamps.
    static std::string FormatTime(const engine::DateTime& t);

    /* LOADING AND SAVING */
    // Loads the record when none is loaded (a missing or unreadable file gives a fresh record,
    // written at once; an unreadable file is first kept aside), then reads the big-coin balance.
    static void Init();
    static bool IsInitialize();
    // Writes the record and the big-coin balance when dirty. The profile stays dirty when a write
    // failed, so the next save tries again.
    static void Save();
    static bool IsDirty();

    // Every accessor below loads the record first when none is loaded yet.

    /* BALANCES AND EVENTS */
    static int Coin();
    // Stores the value (0 when negative), marks dirty, then tells listeners the stored balance.
    static void SetCoin(int value);
    static ChangedCoinEvent& OnChangedCoinEvent();
    static const mpz_class& BigCoin();
    static void SetBigCoin(const mpz_class& value);
    static ChangeBigCoinEvent& OnChangeBigCoinEvent();
    static int RoundCoin();
    static void SetRoundCoin(int value);
    static int Key();
    static void SetKey(int value);
    // Not saved; does not mark dirty.
    static int LastLoseCoin();
    static void SetLastLoseCoin(int value);

    /* PLAIN FIELDS (setters mark dirty, also when the value is unchanged) */
    static int Stage();
    static void SetStage(int value);
    static int CurStage();
    static void SetCurStage(int value);
    static int Skin();
    static void SetSkin(int value);
    static int Item();
    static void SetItem(int value);
    static std::string NickName();
    static void SetNickName(const std::string& value);
    static std::string Country();
    static void SetCountry(const std::string& value);
    static bool IsCountryUnlocked();
    static void SetIsCountryUnlocked(bool value);
    static int Color();
    static void SetColor(int value);
    static int AdImpressionCount();
    static void SetAdImpressionCount(int value);
    static int IsImpressionCount();
    static void SetIsImpressionCount(int value);
    static int RvImpressionCount();
    static void SetRvImpressionCount(int value);
    static int Score();
    static void SetScore(int value);
    static int LastRanking();
    static void SetLastRanking(int value);
    static bool IsRewardShown();
    static void SetIsRewardShown(bool value);
    static std::string FbId();
    static void SetFbId(const std::string& value);
    // Marks dirty only when the value changes.
    static bool IsOnOpenAppAds();
    static void SetIsOnOpenAppAds(bool value);

    /* SKIN COUNTERS (skin ids are skin table ids, 0 or more; lists grow as needed) */
    static int GetSkinCnt(int skinID);
    static bool IsSkinFound(int skinID);
    static bool IsSkinUnlocked(int skinID);
    static void IncreaseSkinCnt(int skinID, int val);
    static void SetSkinFound(int skinID);
    static void SetSkinUnlocked(int skinID);
    static void SetSkinUnlockedAll();

    /* BANNER COUNTERS (banner ids 0..10; the daily count resets when the day of the month changes) */
    static int GetBannerCount(int bannerID);
    static int GetDailyBannerCount(int bannerID);
    static void IncreaseBannerCount(int bannerID);

    /* LAST FULL-SCREEN AD (not saved; the current time when the class is first used) */
    static engine::DateTime LastAdTime();
    static void SetLastAdTime(engine::DateTime value);

    /* TESTS */
    // The loaded record, or nullptr.
    static const UserData* Data();
    // Forgets the record, the balances, the listeners and the dirty mark, as at process start.
    static void Reset();
};

}  // namespace Orbisk::Core
