// The level-play state machine: building and failing to build a level, the states of a level
// that chooses its pen, the lobby's buttons, the notebook step, the daily panel at the first
// frame, the pen skins on equip events and the music loop.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "framework/audio/audio_manager.h"
#include "gameplay/level/level_datas.h"
#include "gameplay/progress/app_cache.h"
#include "gameplay/progress/etc_helper.h"
#include "gameplay/progress/global_event.h"
#include "gameplay/progress/level_helper.h"
#include "play_fixture.h"

namespace play_test {
namespace {

using Script::Helper::ETCHelper;

class FlowTest : public UnguidedPlayTest {
  protected:
    // Level 2-1 on a two-edge straight map, started and waiting in the lobby.
    void StartInLobby() {
        LevelSetup setup;
        setup.map = StraightMap(2);
        AddLevel(2, 1, setup);
        BuildRig();
        ASSERT_TRUE(Start(2, 1));
        ASSERT_TRUE(StepUntilState(State::Lobby));
    }
    // Two fingers held for the next frames.
    void TwoFingers() {
        Script()
            ->TouchDown(0, {10, 150})
            .TouchDown(1, {30, 150})
            .Wait(3)
            .TouchUp(0, {10, 150})
            .TouchUp(1, {30, 150});
        Frames(1);
        ASSERT_EQ(engine::Input::touchCount(), 2);
    }
};

TEST_F(FlowTest, ALevelThatCannotBeBuiltReportsItAndPlayThenDoesNothing) {
    LevelSetup setup;
    setup.map = StraightMap(2);
    AddLevel(2, 1, setup);
    AddLevel(2, 2, setup);
    AddLevel(2, 3, setup);
    BuildRig();
    // Level 2 names a map that was never registered; level 3 a notebook without its component.
    settings->chapterList[1]->levelList->at(1)->originMap = Script::ObjectTemplate("TestMaps/none");
    engine::Resources::RegisterPrefab("TestEnvs/Plain", [] { return engine::Object::Create("Plain"); });
    settings->chapterList[1]->levelList->at(2)->originEnv = Script::ObjectTemplate("TestEnvs/Plain");
    struct Case {
        int chapter, level;
        const char* line;
    } cases[] = {
        {7, 1, "[GameManager - Initialize] chapter 7, level 1: no level settings"},
        {2, 2, "[GameManager - Initialize] chapter 2, level 2: no map copy of 'TestMaps/none'"},
        {2, 3, "[GameManager - Initialize] chapter 2, level 3: no notebook copy of 'TestEnvs/Plain'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        gm->currentState = State::Finish;
        EXPECT_FALSE(gm->Initialize(c.chapter, c.level));
        EXPECT_TRUE(log->Contains(c.line));
        EXPECT_EQ(gm->currentState, State::Finish);
        gm->Play();
        EXPECT_TRUE(log->Contains("[GameManager - Play] no level is initialized"));
        Frames(5);
        EXPECT_EQ(gm->currentState, State::Finish);
        EXPECT_FALSE(gm->map);
        EXPECT_FALSE(gm->envNote);
    }
    EXPECT_TRUE(gm->Initialize(2, 1));  // the controller is still good for the next level
}

TEST_F(FlowTest, ALevelThatChoosesItsPenRunsToTheLobbyAndTheStartTapBeginsDrawing) {
    LevelSetup setup;
    setup.map = StraightMap(2, 1);
    AddLevel(2, 1, setup);
    BuildRig();
    ASSERT_TRUE(gm->Initialize(2, 1));
    EXPECT_EQ(gm->currentState, State::Initialize);
    EXPECT_EQ(lobby->initialized, std::vector<bool>{false});
    EXPECT_EQ(gm->perfectMaxCount, 1);
    std::vector<State> seen{gm->currentState};
    gm->Play();
    for (int i = 0; i < 200 && gm->currentState != State::Lobby; ++i) {
        if (gm->currentState != seen.back()) seen.push_back(gm->currentState);
        Frames(1);
    }
    if (gm->currentState != seen.back()) seen.push_back(gm->currentState);
    // SelectPen lasts no frame: the pen is chosen at once.
    EXPECT_EQ(seen, (std::vector<State>{State::Initialize, State::ReadyPen, State::PreDrawing,
                                        State::OpenNote, State::Lobby}));
    // In the lobby the pen glides to the first player edge's start.
    Frames(60);
    EXPECT_NEAR(gm->penRoot->position().x, -1, 1e-4);
    EXPECT_FALSE(gm->touchArea->gameObject()->activeSelf());

    TwoFingers();
    lobby->start.Invoke();
    EXPECT_EQ(gm->currentState, State::Lobby);
    int penShops = 0, themeShops = 0;
    gm->RegiestOnEvent([&](EventType e) { (e == EventType::ToPenShop ? penShops : themeShops)++; });
    lobby->penShop.Invoke();    // whatever the fingers
    lobby->frameShop.Invoke();  // not with two
    EXPECT_EQ(penShops, 1);
    EXPECT_EQ(themeShops, 0);
    Frames(4);
    lobby->frameShop.Invoke();
    EXPECT_EQ(themeShops, 1);
    lobby->daily.Invoke();
    EXPECT_TRUE(lobby->dailyShown);

    lobby->start.Invoke();
    EXPECT_EQ(gm->currentState, State::Drawing);
    EXPECT_TRUE(gm->isGameStart);
    Frames(2);
    EXPECT_TRUE(gm->touchArea->gameObject()->activeSelf());
    // Outside the lobby the shop buttons do nothing.
    lobby->penShop.Invoke();
    EXPECT_EQ(penShops, 1);
}

TEST_F(FlowTest, TheGalleryButtonInTheLobbyEndsTheFlowThere) {
    ASSERT_NO_FATAL_FAILURE(StartInLobby());
    lobby->gallery.Invoke();
    EXPECT_EQ(gm->currentState, State::ToGallery);
    EXPECT_TRUE(gm->isGoToGallery);
    Frames(30);
    EXPECT_EQ(gm->currentState, State::ToGallery);
    EXPECT_FALSE(gm->isGameStart);
}

TEST_F(FlowTest, TheNotebookOpensWhileThePenGlidesToItsPoint) {
    LevelSetup setup;
    setup.map = StraightMap(2);
    setup.autoPenSelect = false;
    setup.groups = {{{{0, "Neon"}}}};
    AddLevel(2, 1, setup);
    BuildRig();
    ASSERT_TRUE(Start(2, 1));
    lobby->showing = true;
    ASSERT_TRUE(StepUntilState(State::SelectPen));
    Frames(60);
    Tap(Screen({-1.5f, -2.4f, 0}));
    ASSERT_TRUE(StepUntilState(State::OpenNote));
    Frames(2);
    // From the slot (-1.5, -3) to the point (2, -3.5): 3.54 units take 1.2 s (the longest glide).
    EXPECT_EQ(gm->selectedPen->transform()->parent(), gm->penContents.get());
    int frames = 0;
    while (gm->currentState == State::OpenNote && frames < 200) {
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 1.2 * 64 + 0.25 * 64, 2);
    EXPECT_EQ(gm->currentState, State::Drawing);
}

TEST_F(FlowTest, TheDailyPanelOpensOnTheFirstFrameOfANewDate) {
    struct Case {
        const char* name;
        int storedDay;
        bool firstLevelIsTheTarget;
        bool opens;
    } cases[] = {
        {"the same day of another month", 5, false, true},
        {"today", 20260305, false, false},
        {"a day before", 20260304, false, true},
        {"the guided first level is the target", 4, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelSetup setup;
        setup.map = StraightMap(2);
        AddLevel(1, 1, setup);
        AddLevel(2, 1, setup);
        Script::Cache::AppCache::Reset();
        for (const auto& f : std::filesystem::directory_iterator(dataDir))
            std::filesystem::remove_all(f.path());
        Script::Cache::AppCache::LoadFromFile();
        Script::LevelDatas::BuildDataFrom(settings.get());
        if (!c.firstLevelIsTheTarget) {
            ASSERT_TRUE(Script::Helper::LevelHelper::AddClear(1, 1, 3, true));
        }
        ETCHelper::UpdateDailyDay(c.storedDay);
        ETCHelper::UpdateFirstApp(false);
        if (gm) engine::Object::DestroyImmediate(gm->gameObject());
        BuildRig();
        EXPECT_EQ(lobby->dailyShown, c.opens);
        EXPECT_EQ(lobby->refreshDaily, c.firstLevelIsTheTarget ? 0 : 1);
        if (c.opens) {
            EXPECT_EQ(ETCHelper::ReturnDailyDay(), 20260305);
        }
        EXPECT_FALSE(ETCHelper::ReturnFirstApp());
    }
}

TEST_F(FlowTest, TheMusicMovesOnEveryHalfSecondWhateverPlays) {
    LevelSetup setup;
    setup.map = StraightMap(2);
    AddLevel(2, 1, setup);
    BuildRig();
    using Orbisk::Core::Audio::AudioManager;
    auto playing = [] {
        engine::AudioSource* bgm = AudioManager::Existing() ? AudioManager::Existing()->bgm() : nullptr;
        return bgm && bgm->isPlaying() && bgm->clip ? bgm->clip->name : std::string();
    };
    EXPECT_NE(playing().find("velotrace_BGM_1"), std::string::npos) << playing();
    // Stopped after 0.7 s, the music picks up again at the next half second with the entry the
    // index has reached by then: the third.
    Frames(44);
    AudioManager::Existing()->bgm()->Stop();
    Frames(4);
    EXPECT_EQ(playing(), "");
    Frames(32);
    EXPECT_NE(playing().find("velotrace_BGM_3"), std::string::npos) << playing();
}

TEST_F(FlowTest, EquippingASkinOrAccessoryRefreshesTheLevelsPens) {
    ASSERT_NO_FATAL_FAILURE(StartInLobby());
    // No skin is equipped: the refresh attaches nothing and leaves the pens as they were.
    Script::GlobalEvent::Notify(Script::GlobalEventType::EQUIP_PEN_SKIN);
    Script::GlobalEvent::Notify(Script::GlobalEventType::EQUIP_PEN_ACC);
    EXPECT_FALSE(gm->selectedPen->CurrentAttachedAcc());
    // Once the controller is gone its handlers are too.
    engine::Object::DestroyImmediate(gm->gameObject());
    gm = nullptr;
    EXPECT_TRUE(Script::GlobalEvent::Notify(Script::GlobalEventType::EQUIP_PEN_SKIN));
}

}  // namespace
}  // namespace play_test
