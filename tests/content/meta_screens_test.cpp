// The meta game's part of the real game scene: one day cell per authored attendance cost, one
// room item per step of the theme table (and the boxes) in each group, the director and the lobby
// wired to the room, the daily panel, the options and the bonus widget, and every picture found.
#include <gtest/gtest.h>

#include <map>

#include "game_scene_fixture.h"
#include "foundation/util/collection_extensions.h"
#include "framework/statics/remote_config.h"
#include "framework/statics/theme.h"
#include "meta/attendance/daily_reward_manager.h"
#include "meta/themes/theme_manager.h"

namespace {

class MetaScreensTest : public game_scene_testing::GameSceneTest {};

TEST_F(MetaScreensTest, TheRoomAndTheDailyRowFollowTheAuthoredTables) {
    Launch();
    ASSERT_TRUE(StepUntil(
        [&] { return Director() && Director()->currentState != Script::AppManager::State::Awake; }, 3000));
    Step(3);
    Script::AppManager* d = Director();
    for (bool set :
         {bool(d->panelThemePreview), bool(d->themeManager), bool(d->popUpOption), bool(d->btnPopUpOption),
          bool(d->bonusLevel), bool(d->bonusFinishButton), bool(d->panelBonusLevel)})
        EXPECT_TRUE(set);
    EXPECT_EQ(d->panelLobby->_themeManager.get(), d->themeManager.get());
    auto* daily = dynamic_cast<Script::DailyRewardManager*>(d->panelLobby->_dailyRewardManager.get());
    ASSERT_NE(daily, nullptr);

    // As many day cells as the authored cost list has entries, each showing its cost.
    const auto* costs =
        Orbisk::Statics::DataBase::Get<Orbisk::Statics::RemoteConfig>(std::string("ATTEND_COST"));
    ASSERT_NE(costs, nullptr);
    const auto list = Orbisk::Util::CollectionExtensions::ToIntList(costs->value, ',');
    ASSERT_FALSE(list.empty());
    ASSERT_EQ(daily->CellCount(), static_cast<int>(list.size()));
    for (int i = 0; i < daily->CellCount(); ++i) EXPECT_EQ(daily->_dailyBtns[i]->Cost(), list[i]) << i;

    // Each group has its steps' items and the boxes; the first start shows the default group's boxes.
    std::map<int, int> steps;
    for (int id = 1; id <= Orbisk::Statics::DataBase::GetCount<Orbisk::Statics::Theme>(); ++id)
        if (const auto* row = Orbisk::Statics::DataBase::Get<Orbisk::Statics::Theme>(id)) ++steps[row->theme];
    Script::ThemeManager* themes = d->themeManager.get();
    for (int g = 0; g < 6; ++g) {
        ASSERT_GT(steps[g], 0) << g;
        EXPECT_EQ(static_cast<int>(themes->ItemsOf(g).size()), steps[g] + 1) << g;
    }
    EXPECT_TRUE(themes->ItemsOf(0)[0]->gameObject()->activeSelf());
    EXPECT_FALSE(themes->ItemsOf(0)[1]->gameObject()->activeSelf());
    EXPECT_FALSE(themes->ItemsOf(2)[0]->gameObject()->activeSelf());

    for (const auto& m : log->Messages(engine::LogLevel::Error))
        EXPECT_EQ(m.find("[GameScene] missing picture"), std::string::npos) << m;
}

}  // namespace
