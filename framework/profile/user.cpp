/*
 * Owns the player profile: a record, a separate arbitrary-precision coin balance, two coin events
 * and some values that live only in memory. Accessors to the record reach it through `D()`, which
 * loads it on first use, while the big-coin balance is read from its own file only by `Init`; call
 * that before relying on the balance or saving. Setters change memory and raise one dirty mark
 * shared by both files. `Save` writes both and lowers the mark only if both writes succeed.
 */
#include "framework/profile/user.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "framework/profile/file_save_util.h"

namespace Orbisk::Core {

namespace {
// `dirty` covers the record and `bigCoin` together. `lastLoseCoin` and `lastAdTime` are never
// written to a file; `lastAdTime` starts at the moment this object is built, which is the first
// call of `S()` or a `Reset`.
struct State {
    std::optional<User::UserData> data;
    bool dirty = false;
    int lastLoseCoin = 0;
    mpz_class bigCoin = 0;
    User::ChangedCoinEvent onChangedCoin;
    User::ChangeBigCoinEvent onChangeBigCoin;
    engine::DateTime lastAdTime = engine::DateTime::Now();
};

// The object is never deleted, so it remains usable while other static objects are being destroyed
// at exit.
State& S() {
    static State* s = new State();
    return *s;
}

// A decimal integer with optional surrounding blanks and sign.
bool ParseBigInteger(const std::string& text, mpz_class& out) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    // For " -42 " the bounds are 1 and 4, leaving "-42"; the sign is then cut off, "42" is parsed
    // and the result negated.
    std::string s = text.substr(b, e - b);
    bool negative = false;
    // The sign is taken off by hand because GMP's `set_str` does not accept a leading plus.
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.erase(0, 1);
    }
    if (s.empty()) return false;
    // `set_str` would skip blanks between digits, so "1 000" has to be refused here. `out` is not
    // touched on any failing path.
    for (char c : s)
        if (c < '0' || c > '9') return false;
    out.set_str(s, 10);
    if (negative) out = -out;
    return true;
}

// True when written.
bool SaveRecord(User::UserData& data) {
    // The stamp is set in the record itself before it is turned into JSON, which is why the
    // parameter is not const. It stays in memory even if the write fails.
    data.updateTime = User::FormatTime(engine::DateTime::Now());
    return FileSaveUtil::Save(User::FILENAME, data.ToJson(), true, true);
}

void LoadRecord() {
    State& s = S();
    const std::string text = FileSaveUtil::Load(User::FILENAME, true, true);
    // Starting from a fresh record gives keys absent from the file their defaults.
    User::UserData record = User::UserData::Fresh();
    if (!text.empty() && User::UserData::FromJson(text, record)) {
        s.data = std::move(record);
    } else {
        // Must run before `SaveRecord`, which would otherwise overwrite text that decoded but is
        // not a JSON object.
        FileSaveUtil::KeepAside(User::FILENAME, true);
        s.data = User::UserData::Fresh();
        if (!SaveRecord(*s.data)) s.dirty = true;
    }
    User::UserData& d = *s.data;
    // A file can hold an empty array here, and the banner methods take their valid ids from the
    // length of this list, so they would refuse every id. All three lists are refilled together
    // with 11 zeros, for ids 0 to 10.
    if (d.banner_total_cnt.empty()) {
        d.banner_total_cnt.assign(User::BANNER_ID_MAX + 1, 0);
        d.banner_daily_cnt.assign(User::BANNER_ID_MAX + 1, 0);
        d.banner_daily_time.assign(User::BANNER_ID_MAX + 1, 0);
    }
}

User::UserData& D() {
    State& s = S();
    if (!s.data) LoadRecord();
    return *s.data;
}

void Touch() {
    S().dirty = true;
}

int ClampZero(int v) {
    return v < 0 ? 0 : v;
}

// Only lengthens: with 101 entries and index 150 the list becomes 151 long, the new ones set to
// `fill`. Callers refuse negative indexes beforehand, since this does not make them valid.
template <class V>
void Grow(std::vector<V>& list, int index, V fill) {
    if (index >= static_cast<int>(list.size())) list.resize(static_cast<size_t>(index) + 1, fill);
}

// Keeps the daily lists as long as the total list and resets the count of another day.
void ApplyDayReset(User::UserData& d, int bannerID) {
    Grow(d.banner_daily_cnt, bannerID, 0);
    Grow(d.banner_daily_time, bannerID, 0);
    // The stored value is a day of the month. The default 0 matches no day, so the first use
    // stamps today. With 14 stored and today 15, the count becomes 0, the day 15, and the profile
    // dirty.
    int today = engine::DateTime::Now().Day();
    if (d.banner_daily_time[bannerID] != today) {
        d.banner_daily_cnt[bannerID] = 0;
        d.banner_daily_time[bannerID] = today;
        Touch();
    }
}
}  // namespace

/* LOADING AND SAVING */

void User::Init() {
    State& s = S();
    if (!s.data) LoadRecord();
    // This part runs on each call, so calling `Init` again replaces the balance in memory with the
    // one on file. Empty or unparsable text gives 0.
    const std::string text = FileSaveUtil::Load(FILENAME_BIGCOIN, true, USE_ENCODE_BIGCOIN);
    mpz_class value = 0;
    if (!ParseBigInteger(text, value)) value = 0;
    s.bigCoin = value;
}

// Reports on the record without loading it.
bool User::IsInitialize() {
    return S().data.has_value();
}

void User::Save() {
    State& s = S();
    if (!s.dirty || !s.data) return;
    // The two results are stored separately so that the second file is written even when the first
    // write fails; joining the calls with `&&` would skip it.
    bool record = SaveRecord(*s.data);
    bool bigCoin = FileSaveUtil::Save(FILENAME_BIGCOIN, s.bigCoin.get_str(10), true, USE_ENCODE_BIGCOIN);
    s.dirty = !(record && bigCoin);
}

bool User::IsDirty() {
    return S().dirty;
}

/* BALANCES AND EVENTS */

int User::Coin() {
    return D().coin;
}

void User::SetCoin(int value) {
    UserData& d = D();
    d.coin = ClampZero(value);
    Touch();
    // Invoked last, so a listener that reads `Coin` or calls `Save` already meets the clamped
    // balance and the dirty mark. It fires even when the balance did not change.
    S().onChangedCoin.Invoke(d.coin);
}

User::ChangedCoinEvent& User::OnChangedCoinEvent() {
    return S().onChangedCoin;
}

const mpz_class& User::BigCoin() {
    D();
    return S().bigCoin;
}

void User::SetBigCoin(const mpz_class& value) {
    D();
    State& s = S();
    // Clamped before listeners are told: setting -5 stores and announces 0.
    s.bigCoin = value < 0 ? mpz_class(0) : value;
    Touch();
    s.onChangeBigCoin.Invoke(s.bigCoin);
}

User::ChangeBigCoinEvent& User::OnChangeBigCoinEvent() {
    return S().onChangeBigCoin;
}

int User::RoundCoin() {
    return D().roundCoin;
}

void User::SetRoundCoin(int value) {
    D().roundCoin = ClampZero(value);
    Touch();
}

int User::Key() {
    return D().key;
}

void User::SetKey(int value) {
    D().key = ClampZero(value);
    Touch();
}

int User::LastLoseCoin() {
    return S().lastLoseCoin;
}

// Stored as given, without the clamp used for the other balances.
void User::SetLastLoseCoin(int value) {
    S().lastLoseCoin = value;
}

/* PLAIN FIELDS */

int User::Stage() {
    return D().stage;
}
void User::SetStage(int value) {
    D().stage = value;
    Touch();
}
int User::CurStage() {
    return D().cur_stage;
}
void User::SetCurStage(int value) {
    D().cur_stage = value;
    Touch();
}
int User::Skin() {
    return D().skin;
}
void User::SetSkin(int value) {
    D().skin = value;
    Touch();
}
int User::Item() {
    return D().item;
}
void User::SetItem(int value) {
    D().item = value;
    Touch();
}
std::string User::NickName() {
    return D().nick_name;
}
void User::SetNickName(const std::string& value) {
    D().nick_name = value;
    Touch();
}
std::string User::Country() {
    return D().country;
}
void User::SetCountry(const std::string& value) {
    D().country = value;
    Touch();
}
bool User::IsCountryUnlocked() {
    return D().is_country_unlocked;
}
void User::SetIsCountryUnlocked(bool value) {
    D().is_country_unlocked = value;
    Touch();
}
int User::Color() {
    return D().color;
}
void User::SetColor(int value) {
    D().color = value;
    Touch();
}
int User::AdImpressionCount() {
    return D().adimpressionCount;
}
void User::SetAdImpressionCount(int value) {
    D().adimpressionCount = value;
    Touch();
}
int User::IsImpressionCount() {
    return D().isimpressionCount;
}
void User::SetIsImpressionCount(int value) {
    D().isimpressionCount = value;
    Touch();
}
int User::RvImpressionCount() {
    return D().rvimpressionCount;
}
void User::SetRvImpressionCount(int value) {
    D().rvimpressionCount = value;
    Touch();
}
int User::Score() {
    return D().score;
}
void User::SetScore(int value) {
    D().score = value;
    Touch();
}
int User::LastRanking() {
    return D().last_ranking;
}
void User::SetLastRanking(int value) {
    D().last_ranking = value;
    Touch();
}
bool User::IsRewardShown() {
    return D().is_reward_shown;
}
void User::SetIsRewardShown(bool value) {
    D().is_reward_shown = value;
    Touch();
}
std::string User::FbId() {
    return D().fb_id;
}
void User::SetFbId(const std::string& value) {
    D().fb_id = value;
    Touch();
}

bool User::IsOnOpenAppAds() {
    return D().isOnOpenAppAds;
}
void User::SetIsOnOpenAppAds(bool value) {
    UserData& d = D();
    if (d.isOnOpenAppAds == value) return;
    d.isOnOpenAppAds = value;
    Touch();
}

/* SKIN COUNTERS */

int User::GetSkinCnt(int skinID) {
    const UserData& d = D();
    return skinID >= 0 && skinID < static_cast<int>(d.skin_piece_cnt.size()) ? d.skin_piece_cnt[skinID] : 0;
}

bool User::IsSkinFound(int skinID) {
    const UserData& d = D();
    return skinID >= 0 && skinID < static_cast<int>(d.skin_find.size()) && d.skin_find[skinID];
}

bool User::IsSkinUnlocked(int skinID) {
    const UserData& d = D();
    return skinID >= 0 && skinID < static_cast<int>(d.skin_unlock.size()) && d.skin_unlock[skinID];
}

void User::IncreaseSkinCnt(int skinID, int val) {
    UserData& d = D();
    // Comes before the id check, so a negative id changes no counter but still marks the profile
    // dirty.
    Touch();
    if (skinID < 0) return;
    Grow(d.skin_piece_cnt, skinID, 0);
    // Saturates at the ends of the int range instead of overflowing.
    int64_t sum = static_cast<int64_t>(d.skin_piece_cnt[skinID]) + val;
    d.skin_piece_cnt[skinID] = static_cast<int>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

void User::SetSkinFound(int skinID) {
    UserData& d = D();
    Touch();
    if (skinID < 0) return;
    Grow(d.skin_find, skinID, false);
    d.skin_find[skinID] = true;
}

void User::SetSkinUnlocked(int skinID) {
    UserData& d = D();
    Touch();
    if (skinID < 0) return;
    Grow(d.skin_unlock, skinID, false);
    d.skin_unlock[skinID] = true;
}

void User::SetSkinUnlockedAll() {
    UserData& d = D();
    // Reaches only the ids the list already covers, 0 to 100 by default; it does not grow the
    // list.
    for (size_t i = 0; i < d.skin_unlock.size(); ++i) d.skin_unlock[i] = true;
    Touch();
}

/* BANNER COUNTERS */

int User::GetBannerCount(int bannerID) {
    const UserData& d = D();
    return bannerID >= 0 && bannerID < static_cast<int>(d.banner_total_cnt.size())
               ? d.banner_total_cnt[bannerID]
               : 0;
}

// Reading can modify the record: on a new day the count is cleared and the profile becomes dirty.
int User::GetDailyBannerCount(int bannerID) {
    UserData& d = D();
    if (bannerID < 0 || bannerID >= static_cast<int>(d.banner_total_cnt.size())) return 0;
    ApplyDayReset(d, bannerID);
    return d.banner_daily_cnt[bannerID];
}

void User::IncreaseBannerCount(int bannerID) {
    UserData& d = D();
    if (bannerID < 0 || bannerID >= static_cast<int>(d.banner_total_cnt.size())) return;
    // Counters read from a file may already stand at the top: they stay there.
    int& total = d.banner_total_cnt[bannerID];
    if (total < INT32_MAX) ++total;
    // The reset must precede the increment, or the first banner of a day would be wiped. With 4
    // left from yesterday, the count goes to 0 and then 1. `daily` is bound afterwards because the
    // reset may reallocate its list.
    ApplyDayReset(d, bannerID);
    int& daily = d.banner_daily_cnt[bannerID];
    if (daily < INT32_MAX) ++daily;
    Touch();
}

/* LAST FULL-SCREEN AD */

engine::DateTime User::LastAdTime() {
    return S().lastAdTime;
}

void User::SetLastAdTime(engine::DateTime value) {
    S().lastAdTime = value;
}

/* TESTS */

const User::UserData* User::Data() {
    const State& s = S();
    return s.data ? &*s.data : nullptr;
}

void User::Reset() {
    // Also drops the listeners, as the events are part of the state. The save files are left
    // alone.
    S() = State();
}

namespace {
const engine::RegisteredReset kReset{"Orbisk::Core::User", &User::Reset};
}  // namespace

}  // namespace Orbisk::Core
