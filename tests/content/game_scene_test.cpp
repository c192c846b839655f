// The game scene from the loading screen on, played by scripted touches on the fixed frame step:
// the first start goes straight into the guided first level; then the result and its coins, the
// gallery's play button, the next level's lobby, its drawing and its result.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/date_time.h"
#include "engine/core/files.h"
#include "engine/core/layers.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "game_scene_fixture.h"
#include "gameplay/guide/path_drawer.h"
#include "gameplay/level/level_datas.h"
#include "gameplay/play/touch_area.h"
#include "gameplay/progress/inventory_helper.h"
#include "meta/gallery/config.h"
#include "screens/shop/skin_unlock_v2.h"

namespace game_scene_testing {
namespace {

using AppState = Script::AppManager::State;
using GState = Script::GameManager::State;

class GameRoundTest : public GameSceneTest {
  protected:
    // Watches the director every frame.
    bool Run(const std::function<bool()>& done, int limit) {
        return StepUntil(
            [&] {
                if (Script::AppManager* d = Director()) states.insert(d->currentState);
                return done();
            },
            limit);
    }
    void Tap(engine::Component* c) {
        auto s = std::make_shared<engine::ScriptedInput>();
        s->Tap(0, ScreenPointOf(c));
        engine::Input::AddSource(s);
        Step(3);
    }
    // Holds a finger on the drawing area until the guide shows the pen at the edge's end.
    void HoldCurrentEdge() {
        Script::GameManager* gm = Level();
        ASSERT_TRUE(Run([&] { return gm->touchArea->isActiveAndEnabled() && gm->pathDrawer->edge; }, 600));
        const engine::Vector2 at = ScreenPointOf(gm->touchArea.get());
        engine::Input::Queue(engine::InputEvent::TouchDown(0, at));
        Script::PathDrawer* guide = gm->pathDrawer.get();
        const bool held = Run(
            [&] { return guide->edge && guide->moveStartDistance >= guide->targetDistance - 0.05f; }, 600);
        engine::Input::Queue(engine::InputEvent::TouchUp(0, at));
        Step(2);
        ASSERT_TRUE(held);
    }
    // Draws player edges until the picture can be finished, then taps to finish.
    void DrawAndFinish() {
        Script::GameManager* gm = Level();
        for (int edge = 0; edge < 6 && !gm->btnTapToFinish->gameObject()->activeInHierarchy(); ++edge) {
            HoldCurrentEdge();
            Run([&] { return gm->btnTapToFinish->gameObject()->activeInHierarchy() || gm->pathDrawer->edge; },
                300);
        }
        ASSERT_TRUE(Run([&] { return gm->btnTapToFinish->gameObject()->activeInHierarchy(); }, 300));
        Tap(gm->btnTapToFinish.get());
    }
    // From the finished picture to the gallery, taking the coins as they are.
    void TakeCoins() {
        Script::AppManager* d = Director();
        ASSERT_TRUE(Run([&] { return d->panelResult->btnGetCoin->gameObject()->activeInHierarchy(); }, 900));
        EXPECT_EQ(d->currentState, AppState::Result);
        Tap(d->panelResult->btnGetCoin.get());
        // After a first clear the shadow reward's popup waits for its "next".
        ASSERT_TRUE(Run(
            [&] {
                for (SkinUnlock_v2* popup : engine::Object::FindObjectsOfType<SkinUnlock_v2>())
                    if (popup->BTN_Next && popup->BTN_Next->gameObject()->activeInHierarchy()) {
                        if (popup != lastShadowPopup)
                            shadowCounts.emplace_back(SkinUnlock_v2::StartParam::OldSkinCount,
                                                      SkinUnlock_v2::StartParam::CurSkinCount);
                        lastShadowPopup = popup;
                        popup->BTN_Next->Press();
                    }
                return d->currentState == AppState::Gallery;
            },
            1500));
    }

    std::set<AppState> states;
    std::vector<std::pair<int, int>> shadowCounts;  // old and new counts of each shadow popup
    SkinUnlock_v2* lastShadowPopup = nullptr;
};

TEST_F(GameRoundTest, FirstStartGoesIntoTheGuidedLevelThenResultGalleryLobbyAndTheNextLevel) {
    // Hold input: the finger stays down while the pen runs along each edge.
    Launch();
    ASSERT_TRUE(Run([&] { return Director() != nullptr; }, 2400));
    Script::Helper::ETCHelper::DrawingFlow = 1;
    Script::AppManager* d = Director();
    Script::GameManager* gm = Level();

    // Straight into chapter 1, level 1: no gallery, no lobby before it.
    ASSERT_TRUE(Run([&] { return gm->currentState == GState::Drawing; }, 1500));
    EXPECT_EQ(gm->Chapter(), 1);
    EXPECT_EQ(gm->Level(), 1);
    EXPECT_TRUE(Script::GameManager::FIRST_DRAWING_GUIDE);
    EXPECT_FALSE(states.count(AppState::Gallery));
    EXPECT_FALSE(states.count(AppState::Lobby));
    EXPECT_FALSE(d->panelLobby->IsShowing());

    DrawAndFinish();
    TakeCoins();
    EXPECT_EQ(Orbisk::Core::User::Coin(), 150);  // three stars
    EXPECT_TRUE(Script::Helper::LevelHelper::HasClearData(1, 1));
    EXPECT_TRUE(engine::Files::Exists(Script::Config::GetLevelCapturePath(101)));
    EXPECT_FALSE(Script::GameManager::FIRST_DRAWING_GUIDE);
    EXPECT_EQ(d->targetLevel, 2);
    // The first clear gave the shadow reward its pieces, shown in the popup after the coins.
    EXPECT_EQ(shadowCounts, (std::vector<std::pair<int, int>>{{0, 4}}));

    // The gallery's play button opens the next level's lobby.
    ASSERT_TRUE(Run([&] { return d->panelGallery->btnLobbyGroup->alpha == 1; }, 120));
    Tap(d->panelGallery->btnLobby.get());
    ASSERT_TRUE(Run([&] { return d->currentState == AppState::Lobby && d->panelLobby->IsShowing(); }, 900));
    EXPECT_EQ(d->panelLobby->_level->text(), "2");
    EXPECT_EQ(gm->currentState, GState::Lobby);
    EXPECT_FLOAT_EQ(d->prevNextUnlockFill, 1.0f / 6);
    ASSERT_TRUE(
        Run([&] { return d->panelLobby->btnTapToStartReal->gameObject()->activeInHierarchy(); }, 120));
    Run([] { return false; }, 60);  // the start button pops in
    Tap(d->panelLobby->btnTapToStartReal.get());
    ASSERT_TRUE(Run([&] { return gm->currentState == GState::Drawing; }, 300));

    DrawAndFinish();
    TakeCoins();
    EXPECT_TRUE(Script::Helper::LevelHelper::HasClearData(1, 2));
    EXPECT_GT(Orbisk::Core::User::Coin(), 150);
    EXPECT_EQ(d->targetLevel, 3);
    for (AppState s : {AppState::ToLobby, AppState::GamePlay, AppState::Result, AppState::Result_ObtainCoin,
                       AppState::GameFinish})
        EXPECT_TRUE(states.count(s)) << static_cast<int>(s);
}

TEST_F(GameRoundTest, OnAPenChoiceLevelThePickEndsTheLobbyAndTheLevelIsPlayed) {
    // Levels 1 and 2 cleared before: the launch opens level 3, where the player picks the pen.
    Script::LevelDatas::BuildDataFrom(settings.get());
    Script::Cache::AppCache::LoadFromFile();
    ASSERT_TRUE(Script::Helper::LevelHelper::AddClear(1, 1, 3, true));
    ASSERT_TRUE(Script::Helper::LevelHelper::AddClear(1, 2, 3, true));
    Script::Helper::InventoryHelper::AddUnlockPen(Script::DrawingPenType::Neon, true);
    // Today's daily panel was shown already, so it does not open itself over the lobby.
    const engine::DateTime today = engine::DateTime::Now();
    Script::Helper::ETCHelper::UpdateDailyDay(today.Year() * 10000 + today.Month() * 100 + today.Day());
    Script::Helper::ETCHelper::UpdateFirstApp(false);
    Launch();
    ASSERT_TRUE(Run([&] { return Director() != nullptr; }, 2400));
    Script::Helper::ETCHelper::DrawingFlow = 1;  // hold input
    Script::AppManager* d = Director();
    Script::GameManager* gm = Level();
    ASSERT_TRUE(
        Run([&] { return gm->currentState == GState::SelectPen && d->panelLobby->IsShowing(); }, 1500));
    EXPECT_EQ(gm->Level(), 3);
    Run([] { return false; }, 90);  // the pen cards and the hint
    ASSERT_TRUE(gm->firstPenList && !gm->firstPenList->empty());
    const engine::Vector3 body = (*gm->firstPenList)[0]->transform()->TransformPoint({0, 0.6f, 0});
    const engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(body);
    auto tap = std::make_shared<engine::ScriptedInput>();
    tap->Tap(0, {at.x, at.y});
    engine::Input::AddSource(tap);
    ASSERT_TRUE(Run([&] { return gm->currentState == GState::Drawing; }, 600));
    ASSERT_TRUE(Run([&] { return !d->panelLobby->IsShowing(); }, 120));
    EXPECT_TRUE(states.count(AppState::ReadyToDraw));

    DrawAndFinish();
    ASSERT_TRUE(Run([&] { return d->panelResult->btnGetCoin->gameObject()->activeInHierarchy(); }, 900));
    EXPECT_TRUE(Script::Helper::LevelHelper::HasClearData(1, 3));
}

TEST_F(GameRoundTest, TheSceneWiresEveryPartTheDirectorAndTheLevelUse) {
    engine::SceneManager::LoadScene("Game");
    Step(2);
    Script::AppManager* d = Director();
    ASSERT_NE(d, nullptr);
    for (bool set : {bool(d->gameManager), bool(d->panelGallery), bool(d->panelLobby), bool(d->panelResult),
                     bool(d->captureCam), bool(d->panelUnlockItem), bool(d->coinHud), bool(d->hudCenterPivot),
                     bool(d->panelFade), bool(d->completeFX), bool(d->panelSpecialLevelPopUp),
                     bool(d->magicPen), bool(d->mainCamTransform), bool(d->camRoot_Gallery_Min),
                     bool(d->camRoot_Lobby_Min), bool(d->camRoot_PlayGame_Min), bool(d->camRoot_PlayEnd_Min)})
        EXPECT_TRUE(set);
    for (bool set : {bool(d->gallery), bool(d->diaryGroup_1), bool(d->diaryGroup_2), bool(d->diaryGroup_3)})
        EXPECT_TRUE(set);
    Script::GameManager* gm = Level();
    EXPECT_EQ(gm->panelLobby.get(), d->panelLobby.get());
    EXPECT_TRUE(gm->panelGuide);
    EXPECT_TRUE(gm->panelFinishMagic);
    // The screen starts covered; the result and the special-level popup start hidden.
    EXPECT_TRUE(d->panelFade->group->blocksRaycasts);
    EXPECT_EQ(d->panelResult->group->alpha, 0);
    EXPECT_EQ(d->panelSpecialLevelPopUp->popUpGroup->alpha, 0);
    EXPECT_GE(engine::Layers::NameToLayer("OverlayUI"), 0);
    // Every picture the screens name was found.
    for (const auto& m : log->Messages(engine::LogLevel::Error))
        EXPECT_EQ(m.find("[GameScene] missing picture"), std::string::npos) << m;
}

}  // namespace
}  // namespace game_scene_testing
