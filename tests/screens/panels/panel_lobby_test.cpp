// The lobby panel: the level plate and the next-unlock bar, badges on coin changes and shop
// closes, one coin listener per panel whatever the number of levels, and show/hide steps; the
// bonus widget's countdown and ad badge.
#include "screens/panels/panel_lobby.h"

#include <gtest/gtest.h>

#include "engine/anim/curve.h"
#include "framework/statics/skin.h"
#include "gameplay/anim/anim_scale.h"
#include "panels_fixture.h"
#include "screens/panels/bonus_level.h"
#include "screens/panels/lobby_themes.h"

using Script::PanelLobby;

namespace {

// Stands in for the theme controller: a test chooses the answer through purchasable and reads
// calls to see whether the panel asked at all. It is also a component, so it can be placed on a
// node.
class FakeThemes : public engine::Behaviour, public Script::ILobbyThemes {
  public:
    bool CheckPurchaseTheme() override {
        ++calls;
        return purchasable;
    }
    bool purchasable = true;
    int calls = 0;
};

class PanelLobbyTest : public panels_testing::PanelsTest {
  protected:
    void SetUp() override {
        PanelsTest::SetUp();
        root = Node("PanelLobby");
        lobby = root->AddComponent<PanelLobby>();
        lobby->group = root->AddComponent<engine::UIGroup>();
        auto button = [&](const char* name) {
            return Node(name, root->transform())->AddComponent<engine::Button>();
        };
        lobby->btnTapToStartReal = button("Start");
        lobby->btnGallery = button("Gallery");
        lobby->btnPenShop = button("PenShop");
        lobby->btnFrameShop = button("FrameShop");
        lobby->btnThemeShop = button("ThemeShop");
        lobby->purchasablePenShop = Node("PenBadge", root->transform());
        lobby->purchasableFrameShop = Node("FrameBadge", root->transform());
        lobby->purchasableThemeShop = Node("ThemeBadge", root->transform());
        engine::Object* bar = Node("NextUnlock", root->transform());
        lobby->panelNextUnlock = bar->AddComponent<engine::UIGroup>();
        // The bar starts invisible so that a refresh that reveals it can be noticed.
        lobby->panelNextUnlock->alpha = 0;
        lobby->nextUnlockFrame = engine::UIBuilder::Rect(Node("Frame", bar->transform(), {400, 30}));
        // The mask's width of 123 matches no expected result, so a width of 200 later must have
        // been written by the panel. The 10 by 10 level plate below serves the same purpose.
        lobby->nextUnlockFrameMask = engine::UIBuilder::Rect(Node("Mask", bar->transform(), {123, 30}));
        lobby->nextUnlockCount = Node("Count", bar->transform())->AddComponent<engine::Text>();
        lobby->_levelPanel = engine::UIBuilder::Rect(Node("LevelPanel", root->transform(), {10, 10}));
        lobby->_level = Node("Level", root->transform())->AddComponent<engine::Text>();
        // The themes live on their own node outside the panel, so destroying the panel's root does
        // not remove them.
        themes = Node("Themes")->AddComponent<FakeThemes>();
        lobby->_themeManager = themes;
        // A pen skin and a frame skin of 100 coins each.
        Orbisk::Statics::DataBase::Parse<Orbisk::Statics::Skin>(
            R"([{"id":"id"},{"id":1,"cost":100,"price_type":0,"shop":"PEN","tap":"SKIN"},)"
            R"({"id":2,"cost":100,"price_type":0,"shop":"THEME","tap":"FRAME"}])");
        Step();  // Start: the bus listener
    }
    bool Active(const engine::Ref<engine::Object>& o) const { return o->activeSelf(); }
    // A scale step of 0.2 s whose played state is scale 2.
    Script::Anim::AnimScale* AddStep(const char* name) {
        // Steps play in the order in which they are added to animList. At 0.2 seconds each one
        // lasts 12 frames.
        auto* step = Node(name, root->transform())->AddComponent<Script::Anim::AnimScale>();
        step->timeLength = 0.2f;
        step->factorCurve = engine::Curve::Linear(0, 1, 1, 2);
        lobby->animList.push_back(step);
        return step;
    }

    engine::Object* root = nullptr;
    PanelLobby* lobby = nullptr;
    FakeThemes* themes = nullptr;
};

// The number shown is (chapter - 1) * levels per chapter + level, with 8 levels per chapter here.
// Chapter 13, level 5 gives 12 * 8 + 5 = 101.
TEST_F(PanelLobbyTest, LevelNumberAndPlateSizeFollowTheDigits) {
    struct Case {
        int chapter, level;
        const char* shown;
        engine::Vector2 plate;
    };
    // The plate's width depends on the number of digits: 80 for one, 87.5 for two, 92.5 for three.
    // Four digits have no size of their own, so the last case relies on running right after 101.
    const Case cases[] = {
        {1, 1, "1", {80, 29}},       {2, 1, "9", {80, 29}},         {2, 2, "10", {87.5f, 29}},
        {13, 5, "101", {92.5f, 29}}, {126, 1, "1001", {92.5f, 29}},  // 1001 keeps the last size
    };
    for (const Case& c : cases) {
        lobby->RefreshLevelTmp(8, c.chapter, c.level, nullptr);
        EXPECT_EQ(lobby->_level->text(), c.shown);
        EXPECT_EQ(lobby->_levelPanel->sizeDelta(), c.plate) << c.shown;
    }
}

TEST_F(PanelLobbyTest, NextUnlockBarShowsTheProgressAndKeepsItselfWhenNothingIsLeft) {
    Clear(3);  // flow B: 3 of 6 towards the next chapter
    // The return value is the filled share, 3/6 = 0.5, and the mask takes that share of the
    // frame's width: 400 * 0.5 = 200. The height is not changed.
    EXPECT_FLOAT_EQ(lobby->RefreshNextUnlock(0), 0.5f);
    EXPECT_FLOAT_EQ(lobby->nextUnlockFrameMask->rect().width, 200);
    EXPECT_FLOAT_EQ(lobby->nextUnlockFrameMask->rect().height, 30);
    EXPECT_EQ(lobby->nextUnlockCount->text(), "3/6");
    EXPECT_EQ(lobby->panelNextUnlock->alpha, 1);

    Clear(18);  // every chapter unlocked: nothing left
    // An odd alpha is set so that any write to it would show. With nothing left to unlock, the
    // call returns -1 and leaves the text, the mask and the alpha as they were.
    lobby->panelNextUnlock->alpha = 0.3f;
    EXPECT_EQ(lobby->RefreshNextUnlock(0), -1);
    EXPECT_EQ(lobby->nextUnlockCount->text(), "3/6");
    EXPECT_FLOAT_EQ(lobby->nextUnlockFrameMask->rect().width, 200);
    EXPECT_FLOAT_EQ(lobby->panelNextUnlock->alpha, 0.3f);

    lobby->nextUnlockCount = nullptr;
    // The progress is reset so that there are chapters to unlock again. The -1 that follows is
    // then due to the null text and not to a finished game.
    Script::Cache::AppCache::Reset();
    Script::Cache::AppCache::LoadFromFile();
    EXPECT_EQ(lobby->RefreshNextUnlock(0), -1);  // a missing reference
}

// Two routes update the badges. The shop's closing event refreshes pen and frame, while Initialize
// and coin changes also ask the theme manager about the third.
TEST_F(PanelLobbyTest, ClosingTheShopRefreshesTheShopBadgesAndCoinChangesAllThree) {
    // 150 coins cover both skins of 100, so the two shop badges should turn on when the event
    // arrives.
    Orbisk::Core::User::SetCoin(150);  // not subscribed yet
    lobby->purchasablePenShop->SetActive(false);
    lobby->purchasableFrameShop->SetActive(false);
    lobby->purchasableThemeShop->SetActive(false);
    Script::GlobalEvent::Notify(Script::GlobalEventType::CLOSE_SKIN_SHOP);
    EXPECT_TRUE(Active(lobby->purchasablePenShop));
    EXPECT_TRUE(Active(lobby->purchasableFrameShop));
    EXPECT_FALSE(Active(lobby->purchasableThemeShop));  // left as it was
    // The count proves that closing the shop does not consult the theme manager at all.
    EXPECT_EQ(themes->calls, 0);

    // Initialize subscribes to coin changes and also refreshes at once, so the theme badge turns
    // on without any change of coins.
    lobby->Initialize(false);
    EXPECT_TRUE(Active(lobby->purchasableThemeShop));
    themes->purchasable = false;
    // 50 coins are below both prices and the fake now says no, so one coin change has to clear all
    // three badges.
    Orbisk::Core::User::SetCoin(50);
    EXPECT_FALSE(Active(lobby->purchasablePenShop));
    EXPECT_FALSE(Active(lobby->purchasableFrameShop));
    EXPECT_FALSE(Active(lobby->purchasableThemeShop));

    lobby->_themeManager = nullptr;  // no theme controller: no theme badge
    // The fake would now answer yes, so a badge that stays off shows that the detached manager has
    // no influence.
    themes->purchasable = true;
    Orbisk::Core::User::SetCoin(60);
    EXPECT_FALSE(Active(lobby->purchasableThemeShop));
}

TEST_F(PanelLobbyTest, OneCoinListenerPerPanelAndNoneAfterItIsDestroyed) {
    auto& coinEvent = Orbisk::Core::User::OnChangedCoinEvent();
    const size_t before = coinEvent.Count();
    // Initialize runs again for each level, so it must recognize that it is already subscribed.
    // Five calls add one listener.
    for (int level = 0; level < 5; ++level) lobby->Initialize(false);
    EXPECT_EQ(coinEvent.Count(), before + 1);

    engine::Object::Destroy(root);
    Step();
    EXPECT_EQ(coinEvent.Count(), before);
    Orbisk::Core::User::SetCoin(500);  // nothing left to call into the destroyed panel
    // The notification is still expected to return true after the panel's own listener has gone.
    EXPECT_TRUE(Script::GlobalEvent::Notify(Script::GlobalEventType::CLOSE_SKIN_SHOP));
}

// A second, unrelated listener is registered on the same event. Destroying the panel must remove
// the panel's handler and leave this one in place, so it runs exactly once.
TEST_F(PanelLobbyTest, ShopCloseListenerIsRemovedWithThePanel) {
    int others = 0;
    Script::GlobalEvent::Regist(Script::GlobalEventType::CLOSE_SKIN_SHOP,
                                Script::GlobalEventHandler([&](Script::IGlobalEventData*) { ++others; }));
    engine::Object::Destroy(root);
    Step();
    // The component went with its root, so the fixture's pointer is cleared to keep it from being
    // used by mistake.
    lobby = nullptr;
    Script::GlobalEvent::Notify(Script::GlobalEventType::CLOSE_SKIN_SHOP);
    EXPECT_EQ(others, 1);
}

// The objects checked here follow the first argument, and they switch as a group or not at all.
TEST_F(PanelLobbyTest, ContentsSwitchTogetherOnlyWhenAllArePresent) {
    lobby->SetActiveContents(false, true);
    for (engine::Object* o : {lobby->btnTapToStartReal->gameObject(), lobby->btnGallery->gameObject(),
                              lobby->btnPenShop->gameObject(), lobby->btnFrameShop->gameObject(),
                              lobby->panelNextUnlock->gameObject()})
        EXPECT_FALSE(o->activeSelf()) << o->name;
    lobby->SetActiveContents(true, false);
    EXPECT_TRUE(lobby->btnGallery->gameObject()->activeSelf());

    // With one button null the call must change nothing, so the gallery button stays active
    // instead of leaving the lobby half hidden.
    lobby->btnPenShop = nullptr;
    lobby->SetActiveContents(false, false);
    EXPECT_TRUE(lobby->btnGallery->gameObject()->activeSelf());
}

// The group switches on when Show starts, while the steps run one after another. An immediate hide
// has to stop that sequence, rewind every step and switch the group off in one call.
TEST_F(PanelLobbyTest, ShowPlaysTheStepsAndImmediateHideRewindsThemAtOnce) {
    auto* first = AddStep("First");
    auto* second = AddStep("Second");
    // Hiding before the first show must also work and sets the starting state.
    lobby->Hide(true);
    EXPECT_FALSE(lobby->IsShowing());
    EXPECT_EQ(lobby->group->alpha, 0);
    EXPECT_FALSE(lobby->group->blocksRaycasts);

    lobby->Show();
    EXPECT_TRUE(lobby->IsShowing());
    EXPECT_EQ(lobby->group->alpha, 1);
    EXPECT_TRUE(lobby->group->interactable);
    // Six frames are 0.1 of the step's 0.2 seconds, so its scale should be near 1.5. The limit of
    // 1.2 leaves room for a frame or two of delay.
    Step(6);  // the first step is half way, the second has not started
    EXPECT_GT(first->transform()->localScale().x, 1.2f);
    EXPECT_FLOAT_EQ(second->transform()->localScale().x, 1);

    lobby->Hide(true);
    EXPECT_FALSE(lobby->IsShowing());
    EXPECT_FLOAT_EQ(first->transform()->localScale().x, 1);
    EXPECT_FLOAT_EQ(second->transform()->localScale().x, 1);
    EXPECT_EQ(lobby->group->alpha, 0);
    // One second is longer than both steps together, 0.4 seconds, so a sequence that was still
    // running would have changed a scale by now.
    Step(60);  // the stopped show writes nothing more
    EXPECT_FLOAT_EQ(first->transform()->localScale().x, 1);
    EXPECT_FLOAT_EQ(second->transform()->localScale().x, 1);
}

// The group must stay visible while the steps rewind, or the animation would not be seen. Only at
// the end does the alpha drop to 0.
TEST_F(PanelLobbyTest, AnimatedHideTurnsTheGroupOffWhenTheLastRewindEnds) {
    auto* step = AddStep("Only");
    lobby->Show();
    // Half a second covers the 0.2 second step with time to spare, so it rests at its end value of
    // 2.
    Step(30);
    EXPECT_FLOAT_EQ(step->transform()->localScale().x, 2);
    lobby->Hide(false);
    EXPECT_EQ(lobby->group->alpha, 1);
    Step(30);
    EXPECT_FLOAT_EQ(step->transform()->localScale().x, 1);
    EXPECT_EQ(lobby->group->alpha, 0);
    EXPECT_FALSE(lobby->group->interactable);
}

// Callers may subscribe without checking whether the button exists. The null pen shop button still
// yields an event that accepts a listener, and the single call counted comes from the gallery
// button.
TEST_F(PanelLobbyTest, MissingButtonsGiveEventsThatNeverFire) {
    lobby->btnPenShop = nullptr;
    int calls = 0;
    lobby->OnClickPenShop().AddListener([&] { ++calls; });
    lobby->OnClickGallery().AddListener([&] { ++calls; });
    lobby->btnGallery->Press();
    EXPECT_EQ(calls, 1);
}

using BonusLevelTest = panels_testing::PanelsTest;

// The text is 24 hours minus the given time of day.
TEST_F(BonusLevelTest, CountdownIsTheTimeLeftOfADay) {
    struct Case {
        int h, m, s;
        const char* text;
    };
    // Midnight gives the full 24:00:00 and not zero, and one second before midnight gives
    // 00:00:01. For 14:00:01 the seconds and minutes both borrow, giving 09:59:59. The last case
    // checks that every field is padded to two digits.
    const Case cases[] = {{0, 0, 0, "24:00:00"},
                          {23, 59, 59, "00:00:01"},
                          {10, 0, 0, "14:00:00"},
                          {14, 0, 1, "09:59:59"},
                          {16, 54, 51, "07:05:09"}};
    engine::Object* o = Node("Bonus");
    auto* widget = o->AddComponent<BonusLevel>();
    widget->timer = Node("Timer", o->transform())->AddComponent<engine::Text>();
    for (const Case& c : cases) {
        widget->RefreshTimer(c.h, c.m, c.s);
        EXPECT_EQ(widget->timer->text(), c.text) << c.h << ":" << c.m << ":" << c.s;
    }
}

TEST_F(BonusLevelTest, AdBadgeShowsOnAFreeDayOrForAStartThatIsNotWatched) {
    struct Case {
        int freeDay;
        bool isWatch, shown;
    };
    // The badge is hidden in just one of the four combinations, when there is no free day and the
    // start is watched. A free day value of 3 shows it whatever the argument.
    const Case cases[] = {{0, true, false}, {0, false, true}, {3, true, true}, {3, false, true}};
    engine::Object* o = Node("Bonus");
    auto* widget = o->AddComponent<BonusLevel>();
    widget->adBadge = Node("AdBadge", o->transform());
    for (const Case& c : cases) {
        Script::Helper::ETCHelper::FreeBonusLevelDay = c.freeDay;
        widget->RefreshAdBadge(c.isWatch);
        EXPECT_EQ(widget->adBadge->activeSelf(), c.shown) << c.freeDay << " " << c.isWatch;
    }
}

TEST_F(BonusLevelTest, ShowAndHideNeedTheButtonAndTheTimer) {
    engine::Object* o = Node("Bonus");
    auto* widget = o->AddComponent<BonusLevel>();
    engine::Object* button = Node("Button", o->transform());
    widget->btnBonusGame = button->AddComponent<engine::Button>();
    // The timer is checked before anything changes, so without it the button stays active and the
    // log names the missing reference.
    widget->Hide();
    EXPECT_TRUE(button->activeSelf());
    EXPECT_TRUE(log->Contains("[BonusLevel - Hide] timer is null!"));
    widget->timer = Node("Timer", o->transform())->AddComponent<engine::Text>();
    widget->title = Node("Title", o->transform())->AddComponent<engine::Text>();
    widget->Hide();
    EXPECT_FALSE(button->activeSelf());
    widget->Show();
    EXPECT_TRUE(button->activeSelf());
    // The timer takes the place of the title: showing it sets enbledTimer and hides the title, and
    // HideTimer clears the flag and hides the timer text.
    widget->ShowTimer();
    EXPECT_TRUE(widget->enbledTimer);
    EXPECT_FALSE(widget->title->gameObject()->activeSelf());
    widget->HideTimer();
    EXPECT_FALSE(widget->enbledTimer);
    EXPECT_FALSE(widget->timer->gameObject()->activeSelf());
}

}  // namespace
