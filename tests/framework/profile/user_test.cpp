// The player profile: its file, dirty tracking, clamps, growing lists and damaged files.
#include <gtest/gtest.h>

#include "framework/profile/extension_method.h"
#include "profile_fixture.h"

using Orbisk::Core::ExtensionMethod;
using Orbisk::Core::FileSaveUtil;
using Orbisk::Core::User;

namespace {
const std::string kProfile = "VQBzAGUAcgBEAGEAdABhAA==";
const std::string kBigCoin = "VQBzAGUAcgBEAGEAdABhAF8AQgBpAGcAQwBvAGkAbgA=";

// Joins n copies with commas and adds no brackets: Repeat("0", 3) gives 0,0,0. The comma goes in
// front of each item but the first, so n = 0 gives an empty string.
std::string Repeat(const std::string& item, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? "," : "") + item;
    return out;
}

class UserTest : public ProfileTest {
  protected:
    std::string ProfileJson() const { return ExtensionMethod::DecodeFromBase64(ReadRaw(kProfile)); }
    void WriteProfileJson(const std::string& json) const {
        WriteRaw(kProfile, ExtensionMethod::EncodeToBase64(json));
    }
};
}  // namespace

TEST_F(UserTest, FirstStartWritesTheDefaultsByteForByte) {
    EXPECT_FALSE(User::IsInitialize());
    User::Init();
    EXPECT_TRUE(User::IsInitialize());
    // A new profile has 11 entries in each banner list and 101 in each skin list. The sizes are
    // spelled out because the whole file is compared, key order included.
    const std::string banners = "[" + Repeat("0", 11) + "]";
    const std::string expected =
        R"({"score":0,"last_ranking":0,"fb_id":"","color":-1,"skin":-1,"item":-1,"coin":0,"key":0,)"
        R"("stage":1,"cur_stage":1,"adimpressionCount":0,"rvimpressionCount":0,"isimpressionCount":0,)"
        R"("nick_name":"","country":"US","createTime":"12/18/2026 3:05:09 PM",)"
        R"("updateTime":"12/18/2026 3:05:09 PM",)"
        R"("banner_total_cnt":)" +
        banners + R"(,"banner_daily_cnt":)" + banners + R"(,"banner_daily_time":)" + banners +
        R"(,"skin_piece_cnt":[)" + Repeat("0", 101) + R"(],"skin_unlock":[)" + Repeat("false", 101) +
        R"(],"skin_find":[)" + Repeat("false", 101) +
        R"(],"is_country_unlocked":false,"is_reward_shown":false,"roundCoin":0,"isOnOpenAppAds":false})";
    EXPECT_EQ(ProfileJson(), expected);
    // The big-coin file waits for the first save that finds the profile changed.
    EXPECT_FALSE(Has(kBigCoin));
    // Init has already written the defaults itself, so nothing is left to save.
    EXPECT_FALSE(User::IsDirty());
    EXPECT_TRUE(log->Messages(engine::LogLevel::Error).empty());

    // Changing the ordinary coins is enough: the save that follows also writes the big-coin file,
    // with its balance still 0.
    User::SetCoin(3);
    User::Save();
    EXPECT_EQ(ExtensionMethod::DecodeFromBase64(ReadRaw(kBigCoin)), "0");
}

TEST_F(UserTest, ReadingTheStageLoadsTheProfile) {
    // No Init here on purpose: the getter loads the profile by itself, and that load also creates
    // the file.
    EXPECT_EQ(User::Stage(), 1);
    EXPECT_TRUE(User::IsInitialize());
    EXPECT_TRUE(Has(kProfile));
}

TEST_F(UserTest, SaveWritesOnlyAfterAChange) {
    User::Init();
    std::filesystem::remove(dataDir + "/" + kProfile);
    User::Save();
    EXPECT_FALSE(Has(kProfile));

    // The clock moves so that the rewritten file can be told from the first one: updateTime
    // becomes 3:06:09 instead of 3:05:09.
    now = now.AddMinutes(1);
    User::SetStage(User::Stage());  // unchanged value still counts as a change
    EXPECT_TRUE(User::IsDirty());
    User::Save();
    EXPECT_FALSE(User::IsDirty());
    ASSERT_TRUE(Has(kProfile));
    EXPECT_NE(ProfileJson().find(R"("updateTime":"12/18/2026 3:06:09 PM")"), std::string::npos);

    // The successful save cleared the dirty flag, so another Save() must leave the file absent.
    std::filesystem::remove(dataDir + "/" + kProfile);
    User::Save();
    EXPECT_FALSE(Has(kProfile));
}

TEST_F(UserTest, BalancesClampAtZeroAndCoinChangesAreTold) {
    User::Init();
    std::vector<int> told;
    auto token = User::OnChangedCoinEvent().Add([&](int coin) { told.push_back(coin); });
    // The values cover a plain set, a negative one, a repeated zero, and the lowest int, which
    // must clamp like any other negative.
    const std::pair<int, int> cases[] = {{5, 5}, {-5, 0}, {0, 0}, {7, 7}, {INT32_MIN, 0}};
    for (auto [set, stored] : cases) {
        User::SetCoin(set);
        EXPECT_EQ(User::Coin(), stored) << set;
    }
    // Listeners get the clamped value, not the requested one, and are told even when the balance
    // stays the same: setting -5 and then 0 reports 0 twice.
    EXPECT_EQ(told, (std::vector<int>{5, 0, 0, 7, 0}));
    // The handler writes to the local vector told, so it must not stay subscribed after the test
    // ends.
    User::OnChangedCoinEvent().Remove(token);

    User::SetKey(-3);
    EXPECT_EQ(User::Key(), 0);
    User::SetRoundCoin(-1);
    EXPECT_EQ(User::RoundCoin(), 0);
    User::SetBigCoin(mpz_class(-7));
    EXPECT_EQ(User::BigCoin(), 0);
    // Not a balance: this value is kept as given, negatives included.
    User::SetLastLoseCoin(-9);
    EXPECT_EQ(User::LastLoseCoin(), -9);
    EXPECT_TRUE(User::IsDirty());
}

TEST_F(UserTest, SkinListsGrowOnDemand) {
    User::Init();
    // Index 150 lies past the 101 default entries, so the list grows to 151 and the entries in
    // between start at 0.
    User::IncreaseSkinCnt(150, 2);
    ASSERT_EQ(User::Data()->skin_piece_cnt.size(), 151u);
    EXPECT_EQ(User::GetSkinCnt(150), 2);
    EXPECT_EQ(User::GetSkinCnt(149), 0);
    // Reading past the end gives 0 instead of failing.
    EXPECT_EQ(User::GetSkinCnt(400), 0);
    User::IncreaseSkinCnt(150, 3);
    EXPECT_EQ(User::GetSkinCnt(150), 5);

    EXPECT_FALSE(User::IsSkinFound(120));
    // The skin lists grow separately: marking skin 120 as found brings skin_find to 121 entries
    // and leaves the skin locked.
    User::SetSkinFound(120);
    EXPECT_EQ(User::Data()->skin_find.size(), 121u);
    EXPECT_TRUE(User::IsSkinFound(120));
    EXPECT_FALSE(User::IsSkinUnlocked(120));
    // Index 7 fits the default list, so its size stays 101. That size also shows that asking about
    // skin 120 just above did not grow the list.
    User::SetSkinUnlocked(7);
    EXPECT_EQ(User::Data()->skin_unlock.size(), 101u);
    EXPECT_TRUE(User::IsSkinUnlocked(7));
    EXPECT_FALSE(User::IsSkinUnlocked(300));

    User::Save();
    // Reset drops the profile in memory, so the values checked next can only come from the file,
    // grown lists included.
    User::Reset();
    User::Init();
    EXPECT_EQ(User::GetSkinCnt(150), 5);
    EXPECT_TRUE(User::IsSkinFound(120));
    EXPECT_TRUE(User::IsSkinUnlocked(7));
}

TEST_F(UserTest, UnknownKeysAreIgnoredAndAbsentKeysKeepDefaults) {
    WriteProfileJson(
        R"({"coin":42,"stage":"high","future_field":{"a":1},"nick_name":"펜","skin_unlock":[true,0]})");
    User::Init();
    EXPECT_EQ(User::Coin(), 42);
    EXPECT_EQ(User::Stage(), 1);  // a mistyped value keeps the default
    EXPECT_EQ(User::NickName(), "펜");
    EXPECT_EQ(User::Country(), "US");
    EXPECT_EQ(User::Skin(), -1);
    // A stored list replaces the default one instead of being laid over it, so two entries remain
    // out of 101. The number 0 in a list of bools reads as false.
    EXPECT_EQ(User::Data()->skin_unlock, (std::vector<bool>{true, false}));
    EXPECT_EQ(User::Data()->banner_total_cnt.size(), 11u);
    // The file has no createTime, so the field takes the clock's time at loading.
    EXPECT_EQ(User::Data()->createTime, "12/18/2026 3:05:09 PM");
    // Filling gaps with defaults does not count as a change.
    EXPECT_FALSE(User::IsDirty());
    // The change forces a rewrite, which holds the record's own fields only, so future_field is
    // gone from the file afterwards.
    User::SetCoin(43);
    User::Save();
    EXPECT_EQ(ProfileJson().find("future_field"), std::string::npos);
}

// A tampered profile may hold counters at the top of the range: increases leave them there.
TEST_F(UserTest, CountersFromTheFileSaturate) {
    const std::string max = "2147483647", banners = "[" + Repeat(max, 11) + "]";
    // Day 18 equals the day of the fixture's clock; with another day the daily counts would be
    // reset before the increase. The two skin entries start at the highest and the lowest int.
    WriteProfileJson(R"({"banner_total_cnt":)" + banners + R"(,"banner_daily_cnt":)" + banners +
                     R"(,"banner_daily_time":[)" + Repeat("18", 11) + R"(],"skin_piece_cnt":[)" + max +
                     ",-2147483648]}");
    User::Init();
    User::IncreaseBannerCount(3);
    EXPECT_EQ(User::GetBannerCount(3), INT32_MAX);
    EXPECT_EQ(User::GetDailyBannerCount(3), INT32_MAX);
    User::IncreaseSkinCnt(0, 5);
    EXPECT_EQ(User::GetSkinCnt(0), INT32_MAX);
    // The lower end saturates too: -1 added to INT32_MIN leaves it there.
    User::IncreaseSkinCnt(1, -1);
    EXPECT_EQ(User::GetSkinCnt(1), INT32_MIN);
    // Saturation does not freeze a counter: going down from the top subtracts normally.
    User::IncreaseSkinCnt(0, -7);
    EXPECT_EQ(User::GetSkinCnt(0), INT32_MAX - 7);
}

TEST_F(UserTest, MissingOrEmptyBannerListsBecomeElevenZeros) {
    // The second record has an empty list, a list that is too short and a missing one. The short
    // list is replaced as a whole, so its 4 is lost and not kept as the first entry.
    for (const char* json : {R"({"coin":1})", R"({"banner_total_cnt":[],"banner_daily_cnt":[4]})"}) {
        // Reset makes Init load the file written in this pass instead of keeping the profile of
        // the previous one.
        User::Reset();
        WriteProfileJson(json);
        User::Init();
        const auto* d = User::Data();
        EXPECT_EQ(d->banner_total_cnt, std::vector<int>(11, 0)) << json;
        EXPECT_EQ(d->banner_daily_cnt, std::vector<int>(11, 0)) << json;
        EXPECT_EQ(d->banner_daily_time, std::vector<int>(11, 0)) << json;
    }
}

TEST_F(UserTest, UnreadableProfileIsKeptAsideAndAFreshOneWritten) {
    // Three stages can fail: decoding the text, parsing a cut-off object, and accepting valid JSON
    // whose root is an array and not an object.
    const std::string bad[] = {
        "%%% not base64 %%%",
        ExtensionMethod::EncodeToBase64("{\"coin\":5"),
        ExtensionMethod::EncodeToBase64("[1,2,3]"),
    };
    for (const std::string& bytes : bad) {
        User::Reset();
        // An empty folder for each input, so that a .corrupt file from the previous one cannot
        // satisfy the check.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        WriteRaw(kProfile, bytes);
        User::Init();
        EXPECT_EQ(User::Coin(), 0);
        EXPECT_EQ(ReadRaw(kProfile + ".corrupt"), bytes);
        EXPECT_NE(ProfileJson().find(R"("coin":0)"), std::string::npos);
        EXPECT_FALSE(User::IsDirty());
    }
}

TEST_F(UserTest, FailedSaveKeepsTheProfileDirtyUntilAWriteSucceeds) {
    User::Init();
    User::SetCoin(50);
    // Without the folder the write cannot succeed. The failure is logged and the profile stays
    // dirty, which lets the next Save() try again with the same data.
    std::filesystem::remove_all(dataDir);
    User::Save();
    EXPECT_TRUE(User::IsDirty());
    EXPECT_FALSE(log->Messages(engine::LogLevel::Error).empty());

    std::filesystem::create_directories(dataDir);
    User::Save();
    EXPECT_FALSE(User::IsDirty());
    EXPECT_NE(ProfileJson().find(R"("coin":50)"), std::string::npos);
    // The retry writes the big-coin file as well, not just the profile.
    EXPECT_EQ(ExtensionMethod::DecodeFromBase64(ReadRaw(kBigCoin)), "0");
}

TEST_F(UserTest, BigCoinFileParsing) {
    // Outer spaces and a leading plus are accepted. Text that is not one whole number gives 0, so
    // "12a" does not become 12 and "1 2" does not become 12 either. The first value has 30 digits,
    // more than a 64-bit integer can hold.
    const std::pair<const char*, const char*> cases[] = {
        {"123456789012345678901234567890", "123456789012345678901234567890"},
        {" -5 ", "-5"},
        {"+12", "12"},
        {"abc", "0"},
        {"12a", "0"},
        {"1 2", "0"},
        {"", "0"},
    };
    for (auto [text, value] : cases) {
        User::Reset();
        FileSaveUtil::Save(User::FILENAME_BIGCOIN, text, true, true);
        User::Init();
        EXPECT_EQ(User::BigCoin().get_str(), value) << text;
    }
    // A second Init reloads the balance from the file, dropping the unsaved change.
    User::SetBigCoin(mpz_class(99));
    User::Init();
    EXPECT_EQ(User::BigCoin(), 0);
}

TEST_F(UserTest, DailyBannerCountResetsWhenTheDayOfMonthChanges) {
    User::Init();
    User::IncreaseBannerCount(3);
    User::IncreaseBannerCount(3);
    EXPECT_EQ(User::GetBannerCount(3), 2);
    EXPECT_EQ(User::GetDailyBannerCount(3), 2);
    // Each banner remembers the day of the month its daily count belongs to, here 18.
    EXPECT_EQ(User::Data()->banner_daily_time[3], 18);

    now = engine::DateTime::FromCivil(2027, 1, 18, 9);  // a month later, same day of the month
    // The month and year play no part in the comparison, so two uses from December still count in
    // January.
    EXPECT_EQ(User::GetDailyBannerCount(3), 2);
    now = engine::DateTime::FromCivil(2027, 1, 19, 9);
    // The getter does the reset: on day 19 it zeroes the daily count and stores the new day, while
    // the total stays at 2.
    EXPECT_EQ(User::GetDailyBannerCount(3), 0);
    EXPECT_EQ(User::Data()->banner_daily_time[3], 19);
    EXPECT_EQ(User::GetBannerCount(3), 2);

    User::IncreaseBannerCount(11);  // beyond the banner ids: nothing
    // Valid ids are 0 to 10, one for each of the eleven entries; reads past them give 0.
    EXPECT_EQ(User::GetBannerCount(11), 0);
    EXPECT_EQ(User::GetDailyBannerCount(11), 0);
}

TEST_F(UserTest, OpenAppAdsFlagMarksDirtyOnlyWhenItChanges) {
    User::Init();
    // The flag is already false by default, so nothing changes. SetStage differs: it marks the
    // profile dirty even for the same value.
    User::SetIsOnOpenAppAds(false);
    EXPECT_FALSE(User::IsDirty());
    User::SetIsOnOpenAppAds(true);
    EXPECT_TRUE(User::IsDirty());
    EXPECT_TRUE(User::IsOnOpenAppAds());
}

TEST_F(UserTest, LastAdTimeStartsAtFirstUse) {
    now = now.AddHours(2);
    User::Reset();
    // The first read after Reset sets the time from the clock, two hours later than the fixture's
    // start.
    EXPECT_EQ(User::LastAdTime(), now);
    User::SetLastAdTime(now.AddSeconds(-30));
    EXPECT_EQ((now - User::LastAdTime()).TotalSeconds(), 30);
    EXPECT_FALSE(Has(kProfile));  // not part of the saved record
}

TEST_F(UserTest, EveryFieldOfTheRecordIsWrittenAndReadBack) {
    // The numbers differ from one another, so swapped fields are caught. The banner lists are
    // shorter than eleven on purpose: they must come back as they are, because filling them up
    // belongs to Init and not to FromJson.
    User::UserData d;
    d.score = 11;
    d.last_ranking = 12;
    d.fb_id = "fb";
    d.color = 3;
    d.skin = 4;
    d.item = 5;
    d.coin = 6;
    d.key = 7;
    d.stage = 8;
    d.cur_stage = 9;
    d.adimpressionCount = 13;
    d.rvimpressionCount = 14;
    d.isimpressionCount = 15;
    // Text outside ASCII must survive the round trip unchanged.
    d.nick_name = "펜";
    d.country = "KR";
    d.createTime = "1/2/2026 3:04:05 AM";
    d.updateTime = "1/3/2026 3:04:05 PM";
    d.banner_total_cnt = {1, 2};
    d.banner_daily_cnt = {3};
    d.banner_daily_time = {4, 5, 6};
    d.skin_piece_cnt = {7};
    d.skin_unlock = {true, false};
    d.skin_find = {false, true, true};
    d.is_country_unlocked = true;
    d.is_reward_shown = true;
    d.roundCoin = 16;
    d.isOnOpenAppAds = true;
    User::UserData back;
    ASSERT_TRUE(User::UserData::FromJson(d.ToJson(), back));
    EXPECT_EQ(back, d);
}
