// The meta game's part of the real game scene: one day cell per authored attendance cost, one
// room item per step of the theme table (and the boxes) in each group, the director and the lobby
// wired to the room, the daily panel, the options and the bonus widget, and every picture found.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/util/collection_extensions.h"
#include "framework/statics/remote_config.h"
#include "framework/statics/theme.h"
#include "game_scene_fixture.h"
#include "meta/attendance/daily_reward_manager.h"
#include "meta/themes/theme_manager.h"
#include "screens/panels/panel_daily.h"
#include "screens/panels/panel_theme.h"
#include "screens/panels/pop_up_option.h"
#include "screens/panels/theme_button.h"

namespace {

class MetaScreensTest : public game_scene_testing::GameSceneTest {
  protected:
    struct Box {
        std::string name;
        float x0, y0, x1, y1;  // screen pixels
    };
    static Box BoxOf(const engine::Component* c) {
        engine::Vector3 k[4];
        static_cast<const engine::RectTransform*>(c->transform())->GetWorldCorners(k);
        return {c->gameObject()->name, k[0].x, k[0].y, k[2].x, k[2].y};
    }
    static bool OnScreen(const Box& b) {
        return b.x0 >= 0 && b.y0 >= 0 && b.x1 <= static_cast<float>(engine::Screen::width()) &&
               b.y1 <= static_cast<float>(engine::Screen::height());
    }
    static bool Overlap(const Box& a, const Box& b) {
        return std::min(a.x1, b.x1) > std::max(a.x0, b.x0) && std::min(a.y1, b.y1) > std::max(a.y0, b.y0);
    }
    // Every box on screen and no two of them over each other.
    static void ExpectApart(const std::vector<Box>& boxes) {
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_TRUE(OnScreen(boxes[i])) << boxes[i].name;
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(Overlap(boxes[i], boxes[j])) << boxes[i].name << " / " << boxes[j].name;
        }
    }
};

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

TEST_F(MetaScreensTest, ThePanelsControlsLieOnScreenApartAtBothSizes) {
    Launch();
    ASSERT_TRUE(StepUntil(
        [&] { return Director() && Director()->currentState != Script::AppManager::State::Awake; }, 3000));
    Script::AppManager* d = Director();
    auto* daily = dynamic_cast<Script::DailyRewardManager*>(d->panelLobby->_dailyRewardManager.get());
    ASSERT_NE(daily, nullptr);
    Script::PanelThemePreview* preview = d->panelThemePreview.get();
    PanelTheme* themes = d->themeManager->_panelTheme.get();
    auto* option = d->popUpOption->GetComponent<PopUpOption>();
    ASSERT_NE(option, nullptr);
    daily->_contents->SetActive(true);
    themes->gameObject()->SetActive(true);
    option->_popupPanel->SetActive(true);
    d->bonusLevel->Show();
    engine::Transform* galleryTitle = d->panelGallery->transform()->Find("Content/Title/Ribbon");
    ASSERT_NE(galleryTitle, nullptr);

    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        engine::Screen::SetResolution(w, h);
        Step(2);
        // The day cells, the claim (the next-day offer takes its place), the decline and the close.
        std::vector<Box> boxes;
        for (const auto& cell : daily->_dailyBtns) boxes.push_back(BoxOf(cell->_dayButton.get()));
        Script::PanelDaily* panel = daily->_panelDaily.get();
        for (const engine::Component* c : {static_cast<const engine::Component*>(panel->ClaimButton.get()),
                                           static_cast<const engine::Component*>(panel->noThanksButton.get()),
                                           static_cast<const engine::Component*>(panel->closeButton.get())})
            boxes.push_back(BoxOf(c));
        ExpectApart(boxes);
        EXPECT_FALSE(Overlap(BoxOf(panel->nextDailyButton.get()), BoxOf(panel->noThanksButton.get())));
        // The room's preview and the theme panel.
        ExpectApart({BoxOf(preview->_purchaseBtn.get()), BoxOf(preview->_themePanelBtn.get()),
                     BoxOf(preview->_returnBtn.get()), BoxOf(d->coinHud.get())});
        boxes.clear();
        for (const auto& b : themes->_themeButtons) boxes.push_back(BoxOf(b->_themeBtn.get()));
        boxes.push_back(BoxOf(themes->_ReturnPanelPreview.get()));
        ExpectApart(boxes);
        // The options: one face of each switch, the pages and the close.
        ExpectApart({BoxOf(option->_vibrationOnBtn.get()), BoxOf(option->_sfxOnBtn.get()),
                     BoxOf(option->_bgmOnBtn.get()), BoxOf(option->_youtubeBtn.get()),
                     BoxOf(option->_instagramBtn.get()), BoxOf(option->_tiktokBtn.get())});
        EXPECT_TRUE(OnScreen(BoxOf(option->_popupPanel->transform()->Find("Card/BtnOptionClose"))));
        // The bonus widget beside the gallery's title, under the coins, clear of the options button.
        ExpectApart({BoxOf(d->bonusLevel->btnBonusGame.get()), BoxOf(galleryTitle), BoxOf(d->coinHud.get()),
                     BoxOf(d->btnPopUpOption->transform())});
        EXPECT_TRUE(OnScreen(BoxOf(d->bonusFinishButton.get())));
    }
}

}  // namespace
