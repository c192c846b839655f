// The autoplay player on the meta game's screens, on the real game scene: between levels it
// claims the daily reward, buys a step of the room, plays the bonus level and turns the
// vibration off once; the miscellaneous save group and the profile, read back from their files,
// show each of them.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/autoplay/auto_player.h"
#include "engine/core/date_time.h"
#include "framework/app/loader.h"
#include "framework/profile/file_save_util.h"
#include "gameplay/progress/app_cache.h"
#include "gameplay/progress/etc_data_group.h"
#include "tests/app/autoplay/autoplay_fixture.h"

namespace {

using Orbisk::Core::User;
using Script::Cache::ETCDataGroup;

class MetaAutoplayTest : public autoplay_testing::AutoplayWorld {};

TEST_F(MetaAutoplayTest, ClaimsTheDailyRewardBuysARoomStepPlaysTheBonusAndTurnsAnOption) {
    LaunchWithPlayer(5, [](autoplay::AutoPlayer& p) { autoplay::AddMetaScreens(p); });
    ASSERT_TRUE(StepUntil([] { return Orbisk::Core::Loader::IsDone(); }, 1200));

    auto all = [](const ETCDataGroup* etc) {
        return etc && etc->userAttendanceDay >= 1 && etc->userThemeValue_default != 0 &&
               etc->countBonusLevelPlay >= 1 && etc->isVibrationOn;
    };
    ASSERT_TRUE(StepUntil([&] { return all(Script::Cache::AppCache::Instance().ETCInfo()); }, 16000))
        << actions.size() << " actions";

    // Read back from the file as a new launch would.
    auto etc = ETCDataGroup::ConstructFromFile();
    ASSERT_TRUE(all(etc.get()));
    // The claim is today's; the bonus play moved the rotation on.
    const engine::DateTime claimed{etc->dailyDate}, now = engine::DateTime::Now();
    EXPECT_EQ(claimed.Day(), now.Day());
    EXPECT_EQ(claimed.Month(), now.Month());
    EXPECT_GE(etc->userBonusLevel, 1);
    EXPECT_TRUE(etc->useFreeBonusLevel);  // the first play was the free one
    EXPECT_EQ(etc->userThemeGroup, 0);
    EXPECT_FALSE(etc->isSfxOn);  // only the vibration was turned
    EXPECT_FALSE(etc->isBgmOn);

    User::UserData profile;
    ASSERT_TRUE(
        User::UserData::FromJson(Orbisk::Core::FileSaveUtil::Load(User::FILENAME, true, true), profile));
    EXPECT_EQ(profile.coin, User::Coin());

    for (const char* screen : {"daily", "room", "bonus", "options"})
        EXPECT_NE(std::find(actions.begin(), actions.end(), screen), actions.end()) << screen;
}

}  // namespace
