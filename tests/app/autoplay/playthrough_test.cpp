// The autoplay player clears every level of every shipped chapter, its special level included, and
// every level of the bonus chapter: each chapter is played alone from a fresh profile, headless on
// the fixed frame step, through the input layer only.
#include <gtest/gtest.h>

#include "app/autoplay/auto_player.h"
#include "tests/app/autoplay/autoplay_fixture.h"

namespace {

struct ChapterCase {
    const char* name;
    int chapter;  // 1-based in the shipped flow list A; 0 for the bonus chapter
};

class PlaythroughTest : public autoplay_testing::AutoplayWorld,
                        public testing::WithParamInterface<ChapterCase> {
  protected:
    void ChooseChapters() override {
        settings = engine::Resources::Load<Script::GameSettings>("Settings/GameSettings");
        ASSERT_NE(settings, nullptr);
        const ChapterCase& c = GetParam();
        if (c.chapter == 0) {
            chapter = settings->bonusLevel;
        } else {
            ASSERT_LE(c.chapter, static_cast<int>(settings->chapterList.size()));
            chapter = settings->chapterList[c.chapter - 1];
        }
        ASSERT_NE(chapter, nullptr);
        ASSERT_GT(chapter->LevelCount(), 0);
        // Played as the game's only chapter, in every flow.
        settings->chapterList = settings->chapterList_B = settings->chapterList_C = {chapter};
    }
    std::shared_ptr<Script::ChapterSettings> chapter;
};

TEST_P(PlaythroughTest, AutoplayClearsEveryLevelOfTheChapter) {
    autoplay::CoreChoices choices;
    choices.takeSpecial = 1;
    auto player = LaunchWithPlayer(11, {}, choices);
    const int levels = chapter->LevelCount() + (chapter->specialLevel ? 1 : 0);
    auto cleared = [&] {
        int n = 0;
        for (int l = 1; l <= levels; ++l) n += Script::Helper::LevelHelper::HasClearData(1, l);
        return n;
    };
    const bool all = StepUntil([&] { return cleared() == levels; }, 3000 * levels + 3000);
    EXPECT_TRUE(all) << cleared() << " of " << levels << " levels cleared, " << player->Actions()
                     << " actions";
    for (int l = 1; l <= levels; ++l)
        EXPECT_TRUE(Script::Helper::LevelHelper::HasClearData(1, l)) << "level " << l;
}

INSTANTIATE_TEST_SUITE_P(Chapters, PlaythroughTest,
                         testing::Values(ChapterCase{"Chapter1", 1}, ChapterCase{"Chapter2", 2},
                                         ChapterCase{"Chapter3", 3}, ChapterCase{"Bonus", 0}),
                         [](const testing::TestParamInfo<ChapterCase>& info) { return info.param.name; });

}  // namespace
