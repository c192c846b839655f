// The autoplay player on the real game scene, headless, over a fixture chapter of three short
// levels: it clears them through the input layer alone, and the save files show it.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/autoplay/auto_player.h"
#include "engine/core/files.h"
#include "engine/render/png.h"
#include "framework/profile/file_save_util.h"
#include "gameplay/progress/clear_level_data_group.h"
#include "meta/gallery/config.h"
#include "sdk/analytics_journal.h"
#include "tests/app/autoplay/autoplay_fixture.h"

namespace {

class AutoplayTest : public autoplay_testing::AutoplayWorld {};

TEST_F(AutoplayTest, ClearsTheFixtureChapterAndTheSaveFilesShowIt) {
    LaunchWithPlayer(7);
    ASSERT_TRUE(StepUntil([] { return Script::Helper::LevelHelper::HasClearData(1, 3); }, 9000))
        << actions.size() << " actions";
    Step(30);  // the third result settles

    // The clears, read back from the file as a new launch would.
    auto group = Script::Cache::ClearLevelDataGroup::ConstructFromFile();
    ASSERT_NE(group, nullptr);
    for (int key : {101, 102, 103}) {
        const Script::Cache::ClearLevelData* record = group->Get(key);
        ASSERT_NE(record, nullptr) << key;
        EXPECT_GE(record->StarCount, 1) << key;
        // Each clear's capture is on disk, a picture of the photo's size.
        auto png = engine::Files::ReadAll(Script::Config::GetLevelCapturePath(key));
        ASSERT_TRUE(png.has_value()) << key;
        auto image = engine::DecodePng(*png);
        ASSERT_TRUE(image.has_value()) << key;
        EXPECT_EQ(image->width, Script::Config::CAPTURE_WIDTH);
        EXPECT_EQ(image->height, Script::Config::CAPTURE_HEIGHT);
    }

    // The coins taken are in the saved profile.
    const std::string profile = Orbisk::Core::FileSaveUtil::Load(Orbisk::Core::User::FILENAME, true, true);
    Orbisk::Core::User::UserData saved;
    ASSERT_TRUE(Orbisk::Core::User::UserData::FromJson(profile, saved));
    EXPECT_GE(saved.coin, 150);
    EXPECT_EQ(saved.coin, Orbisk::Core::User::Coin());

    // Every level's start and end was reported.
    int starts = 0, ends = 0;
    std::istringstream lines(engine::Files::ReadAll(sdk::AnalyticsJournal::Path()).value_or(""));
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line);
        if (j["call"] != "LogEvent") continue;
        starts += j["args"]["name"] == "level_start";
        ends += j["args"]["name"] == "level_end";
    }
    EXPECT_GE(starts, 3);
    EXPECT_GE(ends, 3);

    // The player went through the loop's screens, not around them.
    for (const char* screen : {"draw", "finish", "result", "shadow reward", "gallery photo"})
        EXPECT_NE(std::find(actions.begin(), actions.end(), screen), actions.end()) << screen;
}

}  // namespace
