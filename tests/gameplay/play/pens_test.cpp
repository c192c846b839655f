// The pen step: the automatic offer, the manual offer with its tags, cards and hint, the pick in
// the scene, the pen-change table, and the pre-drawing of the first edges.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "framework/profile/user.h"
#include "gameplay/progress/app_cache.h"
#include "gameplay/progress/etc_helper.h"
#include "gameplay/progress/inventory_helper.h"
#include "play_fixture.h"

namespace play_test {
namespace {

using Script::DrawingPenType;
using Script::Helper::ETCHelper;
using Script::Helper::InventoryHelper;

class PensTest : public UnguidedPlayTest {
  protected:
    // Owned and no longer new.
    static void Owned(DrawingPenType type) {
        InventoryHelper::AddUnlockPen(type, true);
        InventoryHelper::IsNewPen(type);
    }
    static void OwnAll() {
        for (auto t :
             {DrawingPenType::Neon, DrawingPenType::FeltTip, DrawingPenType::Marker, DrawingPenType::Rake})
            Owned(t);
    }
    std::vector<std::string> TagsOn(const std::vector<engine::Ref<Script::DefaultPen>>& pens) const {
        std::vector<std::string> out;
        for (auto& p : pens) {
            std::string tag = "-";
            for (auto* child : p->transform()->children())
                if (child->gameObject()->activeSelf() && child->gameObject()->name.rfind("Tag_", 0) == 0)
                    tag = child->gameObject()->name.substr(4, child->gameObject()->name.find('(') - 4);
            out.push_back(tag);
        }
        return out;
    }
    // Taps the offered pen in notebook slot `slot`.
    void TapSlot(int slot) { Tap(Screen({-1.5f + 1.5f * slot, -2.4f, 0})); }
};

TEST_F(PensTest, TheAutomaticOfferTakesANewRecommendedOrLockedPenElseTheFirstEligible) {
    struct Case {
        const char* name;
        std::function<void()> inventory;
        bool markerRecommended;
        int feltTipFrom;  // the edge from which the second entry of the first group draws
        DrawingPenType taken;
    } cases[] = {
        {"nothing special: the last eligible entry of the first group", OwnAll, false, 0,
         DrawingPenType::FeltTip},
        {"an entry for a later edge is not eligible", OwnAll, false, 1, DrawingPenType::Neon},
        {"a locked pen", [] { Owned(DrawingPenType::Neon), Owned(DrawingPenType::FeltTip); }, false, 0,
         DrawingPenType::Marker},
        {"a recommended group", OwnAll, true, 0, DrawingPenType::Marker},
        {"a new pen",
         [] {
             Owned(DrawingPenType::Neon), Owned(DrawingPenType::FeltTip);
             InventoryHelper::AddUnlockPen(DrawingPenType::Marker, true);
         },
         false, 0, DrawingPenType::Marker},
    };
    int level = 0;
    for (const Case& c : cases) {
        LevelSetup setup;
        setup.map = StraightMap(2);
        setup.groups = {{{{0, "Marker"}}, c.markerRecommended}, {{{0, "Neon"}, {c.feltTipFrom, "FeltTip"}}}};
        AddLevel(2, ++level, setup);
    }
    BuildRig();
    level = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Script::Cache::AppCache::Reset();
        for (const auto& f : std::filesystem::directory_iterator(dataDir))
            std::filesystem::remove_all(f.path());
        Script::Cache::AppCache::LoadFromFile();
        for (auto t : {DrawingPenType::Neon, DrawingPenType::FeltTip, DrawingPenType::Marker})
            ASSERT_FALSE(InventoryHelper::IsUnlockedPen(t));
        c.inventory();
        ASSERT_TRUE(Start(2, ++level));
        ASSERT_TRUE(StepUntilState(State::OpenNote));
        EXPECT_EQ(gm->selectedPen->PenType(), c.taken);
        // The drawing space and the pen-change table are the taken pen's.
        EXPECT_EQ(gm->drawingSpace->PenType(), c.taken);
        const int entries = c.taken == DrawingPenType::Marker ? 1 : 2;
        EXPECT_EQ(static_cast<int>(gm->usedPenList->size()), entries);
    }
}

TEST_F(PensTest, TheManualOfferTagsNewAndBestPensAndPointsTheHintAtTheFirstTag) {
    Owned(DrawingPenType::Neon);
    Owned(DrawingPenType::Marker);
    LevelSetup setup;
    setup.map = StraightMap(2);
    setup.autoPenSelect = false;
    setup.blackNote = true;
    setup.groups = {{{{0, "Neon"}}}, {{{0, "FeltTip"}}}, {{{0, "Marker"}}, true}};
    AddLevel(2, 1, setup);
    BuildRig();
    ASSERT_TRUE(Start(2, 1));
    ASSERT_TRUE(StepUntilState(State::SelectPen));
    ASSERT_TRUE(gm->firstPenList);
    EXPECT_EQ(TagsOn(*gm->firstPenList), (std::vector<std::string>{"-", "New", "Best"}));
    EXPECT_EQ(gm->penPreviewList[0]->frame->color(), engine::Color32(50, 50, 50, 255).ToColor());
    EXPECT_EQ((*gm->firstPenList)[2]->gameObject()->name, "MarkerPen");  // named like its template
    // The holder for three pens; each pen in its slot.
    EXPECT_TRUE(gm->envNote->holderList[2]->activeSelf());
    EXPECT_FALSE(gm->envNote->holderList[0]->activeSelf());
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ((*gm->firstPenList)[k]->transform()->parent(), gm->envNote->penPosList[k].get());
    ASSERT_TRUE(StepUntil([&] { return !guide->statuses.empty(); }, 200));
    EXPECT_EQ(guide->finger, 1);
    EXPECT_EQ(guide->statuses, std::vector<int>{3});
    EXPECT_TRUE(guide->shown);
}

TEST_F(PensTest, TheStartTapDuringThePickTakesTheRecommendedPen) {
    OwnAll();
    LevelSetup setup;
    setup.map = StraightMap(2);
    setup.autoPenSelect = false;
    setup.groups = {{{{0, "FeltTip"}}}, {{{0, "Marker"}}, true}};
    AddLevel(2, 1, setup);
    BuildRig();
    ASSERT_TRUE(Start(2, 1));
    ASSERT_TRUE(StepUntilState(State::SelectPen));
    Frames(80);
    lobby->showing = true;
    lobby->start.Invoke();
    EXPECT_TRUE(gm->isGameStart);
    ASSERT_TRUE(StepUntilState(State::OpenNote));
    EXPECT_EQ(gm->selectedPen->PenType(), DrawingPenType::Marker);
}

TEST_F(PensTest, TappingAnOfferedPenPicksItAndItsOwnGroup) {
    OwnAll();
    LevelSetup setup;
    setup.map = StraightMap(2);
    setup.autoPenSelect = false;
    // The first group offers nothing for the first edge; the others are offered in slots 0 and 1.
    setup.groups = {{{{1, "Neon"}}}, {{{0, "FeltTip"}}}, {{{0, "Marker"}, {1, "Neon"}}}};
    AddLevel(2, 1, setup);
    BuildRig();
    ASSERT_TRUE(Start(2, 1));
    ASSERT_TRUE(StepUntilState(State::SelectPen));
    ASSERT_EQ(gm->firstPenList->size(), 2u);
    Frames(80);  // the cards and the hint
    // Not while the lobby is hidden, nor while the game UI is locked.
    TapSlot(1);
    lobby->showing = true;
    gm->SetIsInteractable(false);
    TapSlot(1);
    gm->SetIsInteractable(true);
    EXPECT_EQ(gm->currentState, State::SelectPen);
    EXPECT_FALSE(gm->isGameStart);
    EXPECT_EQ(gm->selectedFirstPenIndex, -1);

    // The pick ends the lobby (the director waits for the start flag).
    TapSlot(1);
    EXPECT_TRUE(gm->isGameStart);
    ASSERT_TRUE(StepUntilState(State::OpenNote));
    EXPECT_EQ(gm->selectedPen->PenType(), DrawingPenType::Marker);
    ASSERT_EQ(gm->usedPenList->size(), 2u);  // the Marker group's table
    EXPECT_EQ((*gm->usedPenList)[1].Pen->PenType(), DrawingPenType::Neon);
    EXPECT_EQ((*gm->usedPenList)[1].EdgeIndex, 1);
    EXPECT_FALSE(gm->firstPenList.has_value());
    EXPECT_TRUE(ETCHelper::IsShownPenSelectGuide());
    EXPECT_FALSE(guide->shown);
}

TEST_F(PensTest, TheGalleryButtonDuringThePickEndsTheFlowAndKeepsTheLevel) {
    LevelSetup setup;
    setup.map = StraightMap(2);
    setup.autoPenSelect = false;
    setup.groups = {{{{0, "Neon"}}}, {{{0, "FeltTip"}}}};
    AddLevel(2, 1, setup);
    BuildRig();
    ASSERT_TRUE(Start(2, 1));
    ASSERT_TRUE(StepUntil([&] { return !guide->statuses.empty(); }, 200));
    lobby->gallery.Invoke();
    EXPECT_EQ(gm->currentState, State::ToGallery);
    EXPECT_TRUE(gm->isGoToGallery);
    EXPECT_EQ(gallery->calls, (std::vector<std::pair<bool, bool>>{{false, true}, {true, true}}));
    Frames(10);
    EXPECT_EQ(gm->currentState, State::ToGallery);
    EXPECT_FALSE(ETCHelper::IsShownPenSelectGuide());
    EXPECT_TRUE(gm->map);
    EXPECT_TRUE(gm->envNote);
    EXPECT_EQ(gm->RunningRoutineCount(), 1);  // the music only
    gm->ClearAll();
    Frames(1);
    EXPECT_FALSE(gm->map);
    EXPECT_FALSE(gm->envNote);
}

TEST_F(PensTest, OnTheGuidedFirstLevelTheFirstTaggedPenIsTakenAtOnce) {
    Script::GameManager::FIRST_DRAWING_GUIDE = true;
    Owned(DrawingPenType::Neon);
    LevelSetup setup;  // a level that would choose its pen by itself
    setup.map = StraightMap(2);
    setup.groups = {{{{0, "Neon"}}}, {{{0, "FeltTip"}}}};
    AddLevel(1, 1, setup);
    BuildRig();
    ASSERT_TRUE(Start(1, 1));
    ASSERT_TRUE(StepUntil([&] { return gm->currentState > State::OpenNote; }, 40));
    EXPECT_EQ(gm->currentState, State::Drawing);  // no lobby
    EXPECT_EQ(gm->selectedPen->PenType(), DrawingPenType::FeltTip);
    EXPECT_TRUE(guide->statuses.empty() || guide->statuses[0] != 3);
    // The notebook opened at once and the pen jumped to its point.
    EXPECT_NEAR(gm->penRoot->position().x, 2, 1e-4);
}

TEST_F(PensTest, APenTemplateUsedTwiceInAGroupIsOneCopy) {
    LevelSetup setup;
    setup.map = StraightMap(2);
    setup.groups = {{{{-4, "Neon"}, {1, "FeltTip"}, {2, "Neon"}}}};
    AddLevel(2, 1, setup);
    BuildRig();
    ASSERT_TRUE(Start(2, 1));
    ASSERT_TRUE(StepUntilState(State::OpenNote));
    const auto& table = *gm->usedPenList;
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].Pen.get(), table[2].Pen.get());
    EXPECT_EQ(table[0].Pen.get(), gm->selectedPen.get());
    EXPECT_NE(table[1].Pen.get(), table[0].Pen.get());
    EXPECT_EQ(table[0].EdgeIndex, 0);  // a negative edge reads as 0
    EXPECT_EQ(table[1].Pen->AnchoredPosition(), engine::Vector2(0, 100000));
}

TEST_F(PensTest, APenChangeNeverTakesAnEntryWithoutAPen) {
    LevelSetup setup;
    setup.map = StraightMap(2, 0);
    setup.map.curves[0].push_back({2, 0, 0});
    setup.map.edges.push_back({0, 2, 3});
    setup.groups = {{{{0, "Neon"}, {1, "Missing"}}}};
    AddLevel(2, 1, setup);
    BuildRig();
    ASSERT_TRUE(Start(2, 1));
    ToDrawing();
    EXPECT_EQ(gm->CalculateCurrentUseablePenIndex(1), 1);
    Hold(64);
    ASSERT_TRUE(WaitForFinger());
    EXPECT_EQ(gm->targetEdgeIndex, 1);
    EXPECT_EQ(gm->selectedPen->PenType(), DrawingPenType::Neon);
    EXPECT_EQ(gm->usedPenIndex, 0);
    EXPECT_FALSE(gm->CheckChangePen(1));
}

TEST_F(PensTest, ALevelWithoutAPenOrADrawingSpaceEndsItsFlowWithAnError) {
    LevelSetup setup;
    setup.map = StraightMap(2, 1);
    setup.groups = {};
    AddLevel(2, 1, setup);
    setup.groups = {{{{3, "Neon"}}}};  // nothing for the first edge
    AddLevel(2, 2, setup);
    setup.groups = {{{{0, "Marker"}}}};  // no drawing space for its pen type (below)
    AddLevel(2, 3, setup);
    BuildRig();
    settings->drawingSpaceList.erase(settings->drawingSpaceList.begin() + 2);  // the Marker's
    struct Case {
        int level;
        const char* line;
    } cases[] = {
        {1, "the pen step ended without a pen"},
        {2, "the pen step ended without a pen"},
        {3, "the pen step ended without a drawing space"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        log->Clear();
        ASSERT_TRUE(Start(2, c.level));
        Frames(30);
        EXPECT_EQ(gm->currentState, State::ReadyPen);  // no pre-drawing, no notebook
        EXPECT_FALSE(gm->drawingSpace);
        EXPECT_TRUE(log->Contains(std::string("[GameManager - CoroutineGameFlow] ") + c.line +
                                  "; the level cannot be played"));
    }
}

TEST_F(PensTest, PreDrawingRestsAFrameEvery256StampsAcrossEdgesAndAfterEachEdge) {
    LevelSetup setup;
    // 600 and 200 stamps of 1/1024 after their start stamps, then a player edge.
    const float a = 600 / 1024.0f, b = 200 / 1024.0f;
    setup.map.curves = {{{-2, 0, 0}, {-2 + a, 0, 0}, {-2 + a + b, 0, 0}, {1, 0, 0}}};
    setup.map.edges = {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}};
    setup.map.preDrawingCount = 2;
    setup.intervalFactor = 1 / 64.0f;
    AddLevel(2, 1, setup);
    BuildRig();
    ASSERT_TRUE(Start(2, 1));
    ASSERT_TRUE(StepUntilState(State::PreDrawing, 20));
    int frames = 0;
    while (gm->currentState == State::PreDrawing && frames < 50) {
        Frames(1);
        ++frames;
    }
    // Edge 1: after stamps 256 and 512 and at its end; edge 2: after its 168th (the count runs
    // on) and at its end; then the three baking frames.
    EXPECT_EQ(frames, 2 + 1 + 1 + 1 + 3);
    auto pre = Stamps(-1);
    EXPECT_EQ(pre.size(), 1u + 600 + 1 + 200);
    EXPECT_LT(pre.back().DrawnAt, engine::Time::time() - 9);  // dated ten seconds back
    EXPECT_FALSE(Orbisk::Core::User::IsDirty());
}

TEST_F(PensTest, ALevelWithoutPreDrawnEdgesSkipsThePreDrawing) {
    LevelSetup setup;
    setup.map = StraightMap(2);
    setup.autoPenSelect = false;
    setup.groups = {{{{0, "Neon"}}}};
    AddLevel(2, 1, setup);
    BuildRig();
    Script::GameManager::FIRST_DRAWING_GUIDE = true;  // the pick is immediate
    ASSERT_TRUE(Start(2, 1));
    Orbisk::Core::User::SetCoin(5);  // a change that only a save would clear
    ASSERT_TRUE(StepUntil([&] { return gm->currentState >= State::PreDrawing; }, 20));
    EXPECT_EQ(gm->currentState, State::OpenNote);  // in the same frame
    EXPECT_TRUE(Orbisk::Core::User::IsDirty());
    EXPECT_TRUE(Stamps(-1).empty());
}

}  // namespace
}  // namespace play_test
