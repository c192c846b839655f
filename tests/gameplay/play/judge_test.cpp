// Judging a played edge: the band of a miss from exact to beyond every band, the combo and its
// praise, the pop-up placement, and the stars from the share of perfect edges.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "play_fixture.h"

namespace play_test {
namespace {

// Some tests here play strokes through Start, ToDrawing and Hold, so the finger's frame count
// decides the result; others call Judge, JudgeRotate or CalulateScore directly to reach exact
// values without playing.
class JudgeTest : public UnguidedPlayTest {
  protected:
    std::string LastPopup() const {
        auto& list = *gm->scorePool->list;
        // targetIndex points one past the entry used last, so 0 means nothing has popped up and
        // reads as an empty text.
        int i = gm->scorePool->targetIndex - 1;
        if (i < 0) return "";
        return list[i]->tmp->text();
    }
};

// Bands 0.25, 0.5, 1 and 2 wide; the edge is 2 long and the pen runs 1/32 a frame.
TEST_F(JudgeTest, AHeldStrokeFallsInTheBandOfItsMiss) {
    // Band widths add up outward from an exact hit: the limits are 0.25, 0.75, 1.75 and 3.75.
    // Holding 40 frames draws 40/32 = 1.25, a miss of 0.75 and still great; 128 frames draw 4, a
    // miss of 2 and a fail; 192 draw 6, a miss of 4 that no band holds, so neither a count nor a
    // pop-up changes.
    struct Case {
        const char* name;
        int frames;  // finger down
        int perfect, fail, combo;
        const char* popup;
    } cases[] = {
        {"exact", 64, 1, 0, 1, "INGAME_PERFECT"},
        {"short by the perfect width", 56, 1, 0, 1, "INGAME_PERFECT"},
        {"over by the perfect width", 72, 1, 0, 1, "INGAME_PERFECT"},
        {"short into great", 48, 0, 0, 0, "INGAME_GREAT"},
        {"great's far edge", 40, 0, 0, 0, "INGAME_GREAT"},
        {"good", 32, 0, 0, 0, "INGAME_GOOD"},
        {"good's far edge", 8, 0, 0, 0, "INGAME_GOOD"},
        {"fail, far over the end", 128, 0, 1, 0, "INGAME_FAIL"},
        {"beyond every band: left the space", 192, 0, 0, 0, ""},
    };
    LevelSetup setup;
    setup.map = StraightMap(2);
    AddLevel(2, 1, setup);
    BuildRig();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One rig serves all cases, so the expected counts hold only if each start clears the
        // counters and the pop-up index left by the case before.
        ASSERT_TRUE(Start(2, 1));
        ToDrawing();
        Hold(c.frames);
        EXPECT_EQ(gm->perfectCount, c.perfect);
        EXPECT_EQ(gm->totalFailCount, c.fail);
        EXPECT_EQ(gm->perfectCombo, c.combo);
        EXPECT_EQ(LastPopup(), c.popup);
    }
}

TEST_F(JudgeTest, PerfectsInARowCountTheComboAndEveryThirdAddsPraise) {
    LevelSetup setup;
    setup.map.curves = {
        {{-2.5f, 0, 0}, {-1.5f, 0, 0}, {-0.5f, 0, 0}, {0.5f, 0, 0}, {1.5f, 0, 0}, {2.5f, 0, 0}}};
    // Edge points count from 1: six points give five edges, each 1 long and so 32 frames of
    // drawing.
    for (int k = 1; k <= 5; ++k) setup.map.edges.push_back({0, k, k + 1});
    AddLevel(2, 1, setup);
    BuildRig();
    ASSERT_TRUE(Start(2, 1));
    ToDrawing();
    struct Step {
        int frames;
        const char* popup;
        bool praise;
    } steps[] = {
        {32, "INGAME_PERFECT", false},
        {32, "INGAME_PERFECT\n<size=120>x2</size>", false},
        {32, "INGAME_PERFECT\n<size=120>x3</size>", true},
        {16, "INGAME_GREAT", false},
        {32, "INGAME_PERFECT", false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.popup);
        // Clearing the text first keeps praise from an earlier edge from passing as this one's.
        gm->encourage->encourage->SetText("");
        Hold(s.frames);
        EXPECT_EQ(LastPopup(), s.popup);
        EXPECT_EQ(gm->encourage->encourage->text().rfind("ENCAURAGE_", 0) == 0, s.praise);
    }
    // 4 of 5 perfect: 2 stars, so the finish magic is offered for a perfect last edge.
    EXPECT_EQ(gm->perfectCount, 4);
    EXPECT_DOUBLE_EQ(gm->starCount, 2);
    EXPECT_EQ(finishMagic->shows, 1);
    EXPECT_FALSE(gm->btnTapToFinish->gameObject()->activeSelf());
    EXPECT_TRUE(events.empty());
}

TEST_F(JudgeTest, StarsFollowTheShareOfPerfectEdges) {
    // 1000/1177 is about 0.8496, just under the 0.85 of 17/20, so it catches a share that is
    // rounded before it is compared. 0/0 must give no stars.
    struct Case {
        int perfect, edges;
        double stars;
    } cases[] = {{20, 20, 3}, {17, 20, 2.5}, {1000, 1177, 2}, {14, 20, 2}, {11, 20, 1.5},
                 {8, 20, 1},  {7, 20, 0},    {0, 20, 0},      {0, 0, 0},   {849, 1000, 2}};
    LevelSetup setup;
    setup.map = StraightMap(2);
    AddLevel(2, 1, setup);
    BuildRig();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.perfect) + "/" + std::to_string(c.edges));
        gm->perfectCount = c.perfect;
        gm->perfectMaxCount = c.edges;
        gm->CalulateScore();
        EXPECT_DOUBLE_EQ(gm->starCount, c.stars);
    }
}

TEST_F(JudgeTest, ArcsWalkTheBandsByTheirShareOfTheSweep) {
    LevelSetup setup;
    setup.map = StraightMap(2);
    AddLevel(2, 1, setup);
    BuildRig();
    ASSERT_TRUE(gm->Initialize(2, 1));
    // The level is initialized once, so the counts run on from case to case. A ratio of 0.3 adds
    // the one fail, while 0.2 misses by more and changes no counter.
    struct Case {
        float ratio;
        int perfect, fail, combo;
    } cases[] = {{1, 1, 0, 1}, {0.96f, 2, 0, 2}, {1.1f, 2, 0, 0}, {0.3f, 2, 1, 0}, {0.2f, 2, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        gm->JudgeRotate(0, c.ratio);
        EXPECT_EQ(gm->perfectCount, c.perfect);
        EXPECT_EQ(gm->totalFailCount, c.fail);
        EXPECT_EQ(gm->perfectCombo, c.combo);
    }
}

TEST_F(JudgeTest, BandsFromTheFifthOnShowTheirOwnWord) {
    settings->judgeInfoList = {
        {0.1f, 0, "", 0}, {0.1f, 0, "", 1}, {0.1f, 0, "", 2}, {0.1f, 0, "", 3}, {0.1f, 0, "Oops", 9}};
    LevelSetup setup;
    setup.map = StraightMap(2);
    AddLevel(2, 1, setup);
    BuildRig();
    ASSERT_TRUE(gm->Initialize(2, 1));
    // Five bands of 0.1 end at 0.5, and 0.45 lies past the fourth limit of 0.4.
    gm->Judge(0, 1.55f, 2);  // a miss of 0.45: the fifth band, the last one, a fail
    EXPECT_EQ(LastPopup(), "Oops");
    EXPECT_EQ(gm->totalFailCount, 1);
    // The clip follows the fifth band even though that entry's last value is 9.
    EXPECT_EQ(gm->scorePool->list->at(0)->anim->clip()->name, "Combo_Appear_5");
}

}  // namespace
}  // namespace play_test
namespace play_test {
// Built on PlayTest itself, so the guide flag is switched off by hand before the level starts.
TEST_F(PlayTest, APlayedEdgeLogsNoWarningOrError) {
    LevelSetup setup;
    setup.map = StraightMap(2);
    AddLevel(2, 1, setup);
    BuildRig();
    Script::GameManager::FIRST_DRAWING_GUIDE = false;
    ASSERT_TRUE(Start(2, 1));
    ToDrawing();
    Hold(64);
    // Comparing whole lists, not just their sizes, makes a failure print the messages that were
    // logged.
    EXPECT_EQ(log->Messages(engine::LogLevel::Warning), std::vector<std::string>{});
    EXPECT_EQ(log->Messages(engine::LogLevel::Error), std::vector<std::string>{});
}
}  // namespace play_test
