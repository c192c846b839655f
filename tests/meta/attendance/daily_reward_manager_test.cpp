// Daily attendance over scripted dates: the first claim, the same day refused, the next day, the
// ad claim, the last cell and the restart of the row, a month and a year later; the counter kept
// within the row; short or empty cost lists; the panel's triggers.
#include "meta/attendance/daily_reward_manager.h"

#include <gtest/gtest.h>

#include "engine/anim/animator_controller.h"
#include "engine/core/date_time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/statics/remote_config.h"
#include "screens/panels/panel_attendance.h"
#include "tests/meta/meta_fixture.h"

using engine::DateTime;
using Orbisk::Core::User;
using Script::DailyButton;
using Script::DailyRewardManager;
using Script::Helper::ETCHelper;
using EState = DailyButton::EState;

namespace {

// One layer per button the triggers move: Ads, Claim, Close, NoThanks; each Hidden or Shown.
std::shared_ptr<engine::AnimatorController> PanelController() {
    auto c = std::make_shared<engine::AnimatorController>();
    struct Pair {
        const char* layer;
        const char* show;
        const char* hide;
    } pairs[] = {{"Ads", "ShowAds", "HideAds"},
                 {"Claim", "ShowClaim", "HideClaim"},
                 {"Close", "ShowClose", "HideClose"},
                 {"NoThanks", "VisialbeNoThanks", "CloseNoThanks"}};
    for (const Pair& p : pairs) {
        c->AddParameter(p.show, engine::AnimatorParameterType::Trigger);
        c->AddParameter(p.hide, engine::AnimatorParameterType::Trigger);
        engine::AnimatorLayer layer;
        layer.name = p.layer;
        for (const char* name : {"Hidden", "Shown"}) {
            engine::AnimatorState state;
            state.name = name;
            layer.states.push_back(state);
        }
        layer.defaultState = "Hidden";
        engine::AnimatorTransition toShown, toHidden;
        toShown.destination = "Shown";
        toShown.conditions = {{engine::AnimatorConditionMode::If, p.show}};
        toHidden.destination = "Hidden";
        toHidden.conditions = {{engine::AnimatorConditionMode::If, p.hide}};
        // Transitions from any state let a trigger work whatever the layer currently shows, so a
        // repeated show or hide ends in the same state.
        layer.anyStateTransitions = {toShown, toHidden};
        c->layers.push_back(layer);
    }
    return c;
}

class DailyRewardTest : public meta_testing::MetaTest {
  protected:
    void SetUp() override {
        MetaTest::SetUp();
        SetNow(DateTime::FromCivil(2026, 3, 14, 10, 0, 0));
        SetCosts("50,75,100,125,150,200,300");
    }
    // The source reads the member when it is asked, so the panel sees the scripted time and not
    // the real clock. Moving the time does not refresh the cells; a test calls
    // RefreshDailyButtonState or builds a new scene for that.
    void SetNow(DateTime t) {
        now = t;
        DateTime::SetNowSource([this] { return now; });
    }
    // Replaces the remote rows and then has the attendance costs read again. Parsing has to come
    // first, since the cost list is derived from the rows. The value is pasted into JSON text as
    // it stands, so it must not contain quotes.
    static void SetCosts(const char* value) {
        std::string rows = R"([{"key":"key"},{"key":"ATTEND_COST","value":")" + std::string(value) + R"("}])";
        Orbisk::Statics::DataBase::Parse<Orbisk::Statics::RemoteConfig>(rows);
        ETCHelper::UpdateAttendanceCost();
    }
    // The panel with `cells` day cells and the controller; its first frame runs.
    void Build(int cells = 7) {
        engine::Object* root = Node("Daily");
        // Everything is assembled under an inactive root, so the components start with their
        // fields, cells and animator already connected. Activating the root and stepping once then
        // runs their startup.
        root->SetActive(false);
        contents = Node("Contents", root->transform());
        panel = contents->AddComponent<Script::PanelDaily>();
        panel->ClaimButton = ButtonNode("Claim", contents->transform());
        panel->nextDailyButton = ButtonNode("NextDay", contents->transform());
        panel->noThanksButton = ButtonNode("NoThanks", contents->transform());
        panel->closeButton = ButtonNode("Close", contents->transform());
        // The controller hangs on the root beside the contents, not inside them. Closing the panel
        // deactivates the contents, and the controller must stay able to show them again.
        manager = Node("DailyRewardManager", root->transform())->AddComponent<DailyRewardManager>();
        manager->_panelDaily = panel;
        manager->_contents = contents;
        manager->_anim = contents->AddComponent<engine::Animator>();
        manager->_anim->SetController(PanelController());
        for (int i = 0; i < cells; ++i) {
            engine::Button* b = ButtonNode("Day" + std::to_string(i + 1), contents->transform());
            auto* cell = b->gameObject()->AddComponent<DailyButton>();
            cell->_dayButton = b;
            cell->_btnImage = b->gameObject()->AddComponent<engine::Image>();
            cell->_costTmp = Node("Cost", b->transform())->AddComponent<engine::Text>();
            // A marker text that reveals whether a cell's cost label was written at all: it
            // survives only when no cost list exists.
            cell->_costTmp->SetText("authored");
            manager->_dailyBtns.push_back(cell);
        }
        root->SetActive(true);
        Step();
    }
    DailyButton* Cell(int i) const { return manager->_dailyBtns[i].get(); }
    // The cells' states as letters: U claimable, A claimed, L locked, N none.
    std::string States() const {
        std::string s;
        // The state's number indexes the string, so the letters follow the order of EState: 0 is
        // N, 1 is U, 2 is A and 3 is L. Reordering the enum would silently change the meaning of
        // each expected row.
        for (auto& c : manager->_dailyBtns) s += "NUAL"[static_cast<int>(c->ButtonState())];
        return s;
    }
    std::string Layer(int i) const { return manager->_anim->GetCurrentStateInfo(i).name; }
    // Reloads the save groups before reading, so the result is the counter on disk and not the one
    // in memory. A value set in memory but not saved is lost by calling this.
    static int StoredCounter() {
        Relaunch();
        return ETCHelper::UserDailyValue();
    }
    // A new launch of the game scene: the save groups read again and a new panel built.
    void NewScene(int cells = 7) {
        Relaunch();
        // The old panel is only switched off, and Build then points the fixture's members at the
        // new one. This must happen before Build, while manager still refers to the old panel.
        manager->gameObject()->transform()->parent()->gameObject()->SetActive(false);
        Build(cells);
    }

    DateTime now;
    engine::Object* contents = nullptr;
    Script::PanelDaily* panel = nullptr;
    DailyRewardManager* manager = nullptr;
};

TEST_F(DailyRewardTest, TheFirstClaimPaysCellZeroAndTheSameDayRefusesMore) {
    Build();
    EXPECT_EQ(States(), "ULLLLLL");  // the stored date is year 1
    EXPECT_EQ(Cell(0)->Cost(), 50);
    EXPECT_EQ(Cell(6)->_costTmp->text(), "300");
    manager->Show();
    panel->ClaimButton->Press();
    EXPECT_EQ(User::Coin(), 50);
    EXPECT_EQ(States(), "ALLLLLL");
    // The coins are already saved when the claim returns; leaving them pending could lose the
    // payment while the date and the counter are kept.
    EXPECT_FALSE(User::IsDirty());
    EXPECT_EQ(ETCHelper::ReturnDailyDate().ticks, now.ticks);
    EXPECT_EQ(StoredCounter(), 1);

    // Later the same day: nothing more by claim button or by tapping cells.
    SetNow(DateTime::FromCivil(2026, 3, 14, 23, 59, 0));
    // The clock is 13 hours further on but the calendar day is the same, so refreshing must leave
    // cell 1 locked.
    manager->RefreshDailyButtonState();
    EXPECT_EQ(States(), "ALLLLLL");
    panel->ClaimButton->Press();
    for (int i = 0; i < 7; ++i) manager->_dailyBtns[i]->_dayButton->Press();
    EXPECT_EQ(User::Coin(), 50);
    EXPECT_EQ(StoredCounter(), 1);
}

TEST_F(DailyRewardTest, EachNewCalendarDayOpensTheNextCell) {
    struct Case {
        const char* what;
        // Each date is compared with the claim made in the case before it. The second shares the
        // day of the month and the third also the month, which catches a comparison of those parts
        // alone. The last lies before the previous claim: a different day counts, not a later one.
        DateTime at;
    } cases[] = {
        {"a minute later, past midnight", DateTime::FromCivil(2026, 3, 15, 0, 0, 0)},
        {"a month later, same day of month", DateTime::FromCivil(2026, 4, 15, 0, 0, 0)},
        {"a year later, same day and month", DateTime::FromCivil(2027, 4, 15, 9, 0, 0)},
        {"the clock set back a day", DateTime::FromCivil(2027, 4, 14, 9, 0, 0)},
    };
    SetNow(DateTime::FromCivil(2026, 3, 14, 23, 59, 0));
    Build();
    panel->ClaimButton->Press();
    int counter = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetNow(c.at);
        EXPECT_TRUE(manager->CompareDailyDate());
        manager->RefreshDailyButtonState();
        EXPECT_EQ(Cell(counter)->ButtonState(), EState::Unlock);
        panel->ClaimButton->Press();
        ++counter;
        // Reading the stored counter also reloads the save, so the date check that follows uses
        // the date that was written and not one left in memory.
        EXPECT_EQ(StoredCounter(), counter);
        EXPECT_FALSE(manager->CompareDailyDate());
    }
    EXPECT_EQ(User::Coin(), 50 + 75 + 100 + 125 + 150);
}

TEST_F(DailyRewardTest, TheAdClaimTakesTheNextLockedCellAndKeepsTodaysDate) {
    Build();
    panel->ClaimButton->Press();
    const int64_t claimed = ETCHelper::ReturnDailyDate().ticks;
    // Two hours on is still the same day, yet the time differs from the stored one. If the ad
    // claim wrote the date, the comparison with the first claim's ticks below would fail.
    SetNow(now.AddHours(2));
    panel->nextDailyButton->Press();
    ASSERT_EQ(ads->rewardedPlacements.back(), "jump_daily");
    // A cancelled ad shows a toast and leaves the cells as they were. The same button can then be
    // pressed again for a second attempt.
    AnswerAd(meta_testing::Code::CANCEL);
    EXPECT_EQ(LastToast(), "TOAST_AD_STAY");
    EXPECT_EQ(States(), "ALLLLLL");

    panel->nextDailyButton->Press();
    AnswerAd(meta_testing::Code::REWARED);
    EXPECT_EQ(States(), "AALLLLL");
    EXPECT_EQ(User::Coin(), 50 + 75);
    EXPECT_EQ(StoredCounter(), 2);
    EXPECT_EQ(ETCHelper::ReturnDailyDate().ticks, claimed);
    // So the next day still opens a new cell.
    SetNow(DateTime::FromCivil(2026, 3, 15, 8, 0, 0));
    manager->RefreshDailyButtonState();
    EXPECT_EQ(States(), "AAULLLL");
}

TEST_F(DailyRewardTest, TheLastClaimShowsCloseAndRestartsTheRowTenSecondsLater) {
    // Six claimed cells are prepared by setting the counter and then saving it. The stored date is
    // untouched and so not today, which makes the seventh cell claimable instead of locked.
    ETCHelper::SetUserDailyValue(6);
    ETCHelper::UpdateUserDailyContentsValue();
    Build();
    EXPECT_EQ(States(), "AAAAAAU");
    manager->Show();
    Step(3);
    EXPECT_EQ(Layer(1), "Shown");  // the claim button
    panel->ClaimButton->Press();
    EXPECT_EQ(User::Coin(), 300);
    EXPECT_EQ(States(), "AAAAAAA");
    Step(3);
    EXPECT_EQ(Layer(2), "Shown");   // close
    EXPECT_EQ(Layer(0), "Hidden");  // no next-day ad
    EXPECT_EQ(Layer(1), "Hidden");
    // The delay is counted at 60 frames a second. With the 3 frames above, 543 have passed and the
    // row is still complete; 61 more make 604, just beyond the 600 of ten seconds.
    Step(9 * 60);
    EXPECT_EQ(StoredCounter(), 7);
    Step(61);
    EXPECT_EQ(StoredCounter(), 0);
    // The new row's first cell waits for another calendar day: today has paid already.
    EXPECT_EQ(States(), "LLLLLLL");
    panel->ClaimButton->Press();
    manager->Show();
    EXPECT_EQ(States(), "LLLLLLL");
    panel->ClaimButton->Press();
    EXPECT_EQ(User::Coin(), 300);
    // The waiting state has to survive a restart as well. It rests on the saved claim date, so the
    // new scene shows the first cell locked too and pays nothing.
    NewScene();
    EXPECT_EQ(States(), "LLLLLLL");
    panel->ClaimButton->Press();
    EXPECT_EQ(User::Coin(), 300);

    SetNow(DateTime::FromCivil(2026, 3, 15, 8, 0, 0));
    manager->RefreshDailyButtonState();
    EXPECT_EQ(States(), "ULLLLLL");
    panel->ClaimButton->Press();
    EXPECT_EQ(User::Coin(), 350);
}

TEST_F(DailyRewardTest, TheLastClaimByAdRestartsTheRowToo) {
    ETCHelper::SetUserDailyValue(6);
    ETCHelper::UpdateUserDailyContentsValue();
    // Marking today as claimed turns the last cell from claimable to locked, which is the state
    // the ad button needs: it takes the next locked cell.
    ETCHelper::UpdateDailyDate(now);
    Build();
    EXPECT_EQ(States(), "AAAAAAL");
    panel->nextDailyButton->Press();
    AnswerAd(meta_testing::Code::REWARED);
    EXPECT_EQ(States(), "AAAAAAA");
    EXPECT_TRUE(panel->closeButton->gameObject()->activeSelf());
    Step(10 * 60 + 5);
    EXPECT_EQ(StoredCounter(), 0);
    EXPECT_EQ(States(), "LLLLLLL");
}

TEST_F(DailyRewardTest, TheCounterNeverPassesTheNumberOfCells) {
    // A row completed by tapping its last cell: the counter stays at 7 until a later day.
    ETCHelper::SetUserDailyValue(6);
    ETCHelper::UpdateUserDailyContentsValue();
    Build();
    Cell(6)->_dayButton->Press();
    EXPECT_EQ(StoredCounter(), 7);
    // The scene is rebuilt before the ten seconds are over, so the restart of the row has not
    // happened and the stored 7 is loaded as it is. Today's date keeps the complete row on show.
    NewScene();
    EXPECT_EQ(States(), "AAAAAAA");
    // No cell is locked: the next-day ad has nothing to claim and is not shown.
    panel->nextDailyButton->Press();
    EXPECT_TRUE(ads->rewardedPlacements.empty());
    // Calls the ad result directly, as if a reward arrived although no cell is left. Neither the
    // counter nor the 300 coins may change.
    manager->OnNextDayAdResult(true);
    EXPECT_EQ(StoredCounter(), 7);
    EXPECT_EQ(User::Coin(), 300);
    manager->RefreshDailyButtonState();
    EXPECT_EQ(States(), "AAAAAAA");

    // A stored counter past the row reads as a full row, never past the last cell.
    ETCHelper::SetUserDailyValue(12);
    ETCHelper::UpdateUserDailyContentsValue();
    NewScene();
    EXPECT_EQ(States(), "AAAAAAA");
    SetNow(DateTime::FromCivil(2026, 3, 16, 8, 0, 0));
    // On a later day a complete row begins again as the scene starts, without the ten second
    // delay. The first cell is claimable at once because the last claim was on another date.
    NewScene();
    EXPECT_EQ(States(), "ULLLLLL");
    EXPECT_EQ(ETCHelper::UserDailyValue(), 0);
}

TEST_F(DailyRewardTest, ShortOrMissingCostListsPayNothingForTheCellsWithoutACost) {
    struct Case {
        const char* what;
        const char* value;  // nullptr: no remote row
        int paidCells;
    } cases[] = {
        {"two costs for seven cells", "50,75", 2}, {"an empty value", "", 0}, {"no remote row", nullptr, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the previous case's rows. Without this the case that has no remote row would still
        // find the earlier cost list.
        Orbisk::Statics::DataBase::Reset();
        if (c.value)
            SetCosts(c.value);
        else
            ETCHelper::UpdateAttendanceCost();
        Build();
        for (int i = 0; i < 7; ++i) {
            const bool paid = i < c.paidCells;
            EXPECT_EQ(Cell(i)->Cost(), paid ? (i == 0 ? 50 : 75) : 0) << i;
            const bool listed = c.value != nullptr;
            // Three outcomes for the label: a paid cell shows its cost, a cell beyond the end of
            // an existing list is blanked, and without a list the authored text stays. With
            // "50,75" cell 1 shows "75" and cell 2 is empty.
            EXPECT_EQ(Cell(i)->_costTmp->text(),
                      paid ? std::to_string(Cell(i)->Cost()) : (listed ? "" : "authored"))
                << i;
        }
        manager->gameObject()->transform()->parent()->gameObject()->SetActive(false);
    }
    // A cell without a cost claims nothing by tap; the claim button pays it as 0.
    Build();
    ETCHelper::SetUserDailyValue(0);
    manager->RefreshDailyButtonState();
    Cell(0)->_dayButton->Press();
    EXPECT_EQ(States(), "ULLLLLL");
    panel->ClaimButton->Press();
    EXPECT_EQ(States(), "ALLLLLL");
    EXPECT_EQ(User::Coin(), 0);
}

TEST_F(DailyRewardTest, TappingAClaimedOrLockedCellDoesNothing) {
    Build();
    Cell(0)->_dayButton->Press();
    EXPECT_EQ(User::Coin(), 50);
    Cell(0)->_dayButton->Press();
    // Cell 1 is next in line but locked, as today's claim has been made. The total of 50 and the
    // counter of 1 show that neither tap went through.
    Cell(1)->_dayButton->Press();
    EXPECT_EQ(User::Coin(), 50);
    EXPECT_EQ(StoredCounter(), 1);
}

TEST_F(DailyRewardTest, CounterAtTheEndOnlyHidesTheAdButton) {
    Build();
    manager->Show();
    panel->ClaimButton->Press();
    Step(3);
    EXPECT_EQ(Layer(0), "Shown");  // the next-day ad is offered after today's claim
    // Changes the counter in memory behind the panel's back. The refresh then finds nothing left
    // to offer and hides the ad button, but leaves the cells' states alone: one claimed and six
    // locked, not seven claimed.
    ETCHelper::SetUserDailyValue(7);
    const std::string before = States();
    manager->RefreshDailyButtonState();
    Step(3);
    EXPECT_EQ(Layer(0), "Hidden");
    EXPECT_EQ(States(), before);
}

TEST_F(DailyRewardTest, NoThanksHidesThePanelAndOffersAnInterstitial) {
    Build();
    manager->Show();
    Step(3);
    EXPECT_EQ(Layer(3), "Shown");
    panel->noThanksButton->Press();
    EXPECT_FALSE(contents->activeSelf());
    manager->Show();
    // The close button appears once a row is complete. It is activated by hand here so that
    // closing can be tried without playing through seven claims.
    panel->closeButton->gameObject()->SetActive(true);
    panel->closeButton->Press();
    EXPECT_FALSE(contents->activeSelf());
}

TEST_F(DailyRewardTest, TheOlderPanelStaysWithinItsCells) {
    engine::Object* root = Node("PanelAttendance");
    root->SetActive(false);
    auto* older = root->AddComponent<Script::PanelAttendance>();
    for (int i = 0; i < 3; ++i) {
        engine::Button* b = ButtonNode("Cell", root->transform());
        auto* cell = b->gameObject()->AddComponent<Script::AttendanceBtn>();
        cell->_dayButton = b;
        cell->_costTmp = Node("Cost", b->transform())->AddComponent<engine::Text>();
        older->attandanceBtn.push_back(cell);
    }
    // Two costs for three cells, set before the root is activated, leave the last cell with cost 0
    // and an empty label.
    SetCosts("40,60");
    root->SetActive(true);
    Step();
    EXPECT_EQ(older->attandanceBtn[1]->Cost(), 60);
    EXPECT_EQ(older->attandanceBtn[2]->Cost(), 0);
    EXPECT_EQ(older->attandanceBtn[2]->_costTmp->text(), "");
    // The counter equals the number of cells, the highest value for which the refresh must still
    // stay inside the list. It marks the three cells as achieved and looks for no fourth.
    ETCHelper::SetUserDailyValue(3);
    older->RefreshAttandanceButtonState();
    for (auto& c : older->attandanceBtn) EXPECT_EQ(c->state, Script::AttendanceBtn::EState::Acheive);
    ETCHelper::SetUserDailyValue(1);
    // The state is forced to Unlock so that the press tests the payment alone, apart from the date
    // rules. Cell 1 pays its 60, while cell 2 has no cost: it adds nothing and logs a message
    // instead.
    older->attandanceBtn[1]->state = Script::AttendanceBtn::EState::Unlock;
    older->attandanceBtn[1]->_dayButton->Press();
    EXPECT_EQ(User::Coin(), 60);
    older->attandanceBtn[2]->state = Script::AttendanceBtn::EState::Unlock;
    older->attandanceBtn[2]->_dayButton->Press();
    EXPECT_EQ(User::Coin(), 60);
    EXPECT_TRUE(log->Contains("Cost is 0"));
}

}  // namespace
