// Room themes: the room drawn from the stored progress, buying steps (exact coins, too few coins
// and the ad-coin popup, the last step), opening the library for coins and the other groups by a
// rewarded ad, switching groups, the lobby's badge, and rows or stored groups outside the six.
#include "meta/themes/theme_manager.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/statics/theme.h"
#include "tests/meta/meta_fixture.h"

using Orbisk::Core::User;
using Script::ThemeManager;
using Script::Helper::ETCHelper;
using EButtonState = ThemeButton::EButtonState;
using EThemeType = PanelTheme::EThemeType;

namespace {

// Two steps in the default group (100, 200), one in each other group; the library opens for 500.
constexpr const char* kRows = R"([{"id":"id"},
  {"id":1,"theme":0,"stepCost":100},
  {"id":3,"theme":1,"stepCost":150},
  {"id":2,"theme":0,"stepCost":200},
  {"id":4,"theme":2,"stepCost":250,"themeCost":500},
  {"id":5,"theme":2,"stepCost":300,"themeCost":500},
  {"id":6,"theme":3,"stepCost":120},
  {"id":7,"theme":4,"stepCost":130},
  {"id":8,"theme":5,"stepCost":140},
  {"id":9,"theme":9,"stepCost":1}])";

// Progress, coins and rows live in statics, so a test sets coins before Build when the first price
// and lock must reflect them, and afterwards when only a later tap matters. Groups are plain
// numbers throughout: 0 is the default group, 2 the library, and the same number indexes the
// buttons, the room items and the stored progress.
class ThemeManagerTest : public meta_testing::MetaTest {
  protected:
    void SetUp() override {
        MetaTest::SetUp();
        // The rows are parsed before UpdateThemeInfo, and both run before Build, which leaves a
        // test room to clear ThemeInfos in between.
        Orbisk::Statics::DataBase::Parse<Orbisk::Statics::Theme>(kRows);
        ETCHelper::UpdateThemeInfo();
        // A static that one test sets to zero, so it is given its value again for each test. It is
        // the amount one granted ad pays.
        ETCHelper::ThemeAdsCoin = 150;
    }

    // The room, the panels and the controller; the controller wakes with its references set.
    void Build() {
        engine::Object* root = Node("Themes");
        // The root stays inactive while the tree is put together. Were it active, components would
        // wake as they are added, before the references assigned further down exist.
        root->SetActive(false);
        engine::Object* panelObject = Node("PanelTheme", root->transform());
        panel = panelObject->AddComponent<PanelTheme>();
        // The order of the slots must follow the group numbers: slot 2 is the library, just as
        // Tap(2) and the rows with theme 2 mean the library.
        engine::Ref<ThemeButton>* slots[] = {&panel->_defaultTheme, &panel->_playRoomTheme,
                                             &panel->_libraryTheme, &panel->_gardenTheme,
                                             &panel->_ParkTheme,    &panel->_moviesTheme};
        for (int g = 0; g < 6; ++g) {
            engine::Button* b = ButtonNode("Theme" + std::to_string(g), panelObject->transform());
            auto* tb = b->gameObject()->AddComponent<ThemeButton>();
            // The button's own group has to equal its index in the array, since a test presses
            // buttons[g] and then expects group g to react.
            tb->THEME = static_cast<ThemeButton::ETheme>(g);
            tb->_themeBtn = b;
            tb->_themeTitle = Node("Title", b->transform())->AddComponent<engine::Text>();
            *slots[g] = tb;
            // The panel holds the same button twice, in its named slot and in its list, so both
            // ways of reaching it see one state.
            panel->_themeButtons.push_back(tb);
            buttons[g] = b;
        }
        panel->_ReturnPanelPreview = ButtonNode("Return", panelObject->transform());

        engine::Object* previewObject = Node("Preview", root->transform());
        preview = previewObject->AddComponent<Script::PanelThemePreview>();
        preview->_group = previewObject->AddComponent<engine::UIGroup>();
        preview->_purchaseBtn = ButtonNode("Purchase", previewObject->transform());
        preview->_themePanelBtn = ButtonNode("ThemePanel", previewObject->transform());
        preview->_returnBtn = ButtonNode("Return", previewObject->transform());
        preview->_costTmp = Node("Cost", previewObject->transform())->AddComponent<engine::Text>();
        preview->_lockImage = Node("Lock", previewObject->transform())->AddComponent<engine::Image>();
        preview->_purchaseArrow = Node("Arrow", previewObject->transform())->AddComponent<engine::Image>();
        preview->_popUpAds = Node("PopUp", previewObject->transform())->AddComponent<engine::Image>();
        preview->_popUpClose = ButtonNode("Close", preview->_popUpAds->transform());
        preview->_adsCoinBtn = ButtonNode("AdsCoin", preview->_popUpAds->transform());
        preview->_adsCoinCost =
            Node("AdsCoinCost", preview->_popUpAds->transform())->AddComponent<engine::Text>();
        // The popup starts hidden, so finding it active later proves that a refused purchase
        // opened it.
        preview->_popUpAds->gameObject()->SetActive(false);

        engine::Object* room = Node("Room", root->transform());
        manager = Node("ThemeManager", root->transform())->AddComponent<ThemeManager>();
        manager->_panelTheme = panel;
        manager->_panelThemePreview = preview;
        // The number of steps in each group, matching the theme rows above. The inner loop runs up
        // to and including it, because a group has one item more than steps: group 0 has 2 steps
        // and gets items 0, 1 and 2, where item 0 is what shows before anything is bought.
        const int rows[6] = {2, 1, 2, 1, 1, 1};
        for (int g = 0; g < 6; ++g)
            for (int i = 0; i <= rows[g]; ++i) {
                engine::Object* o =
                    Node("Item" + std::to_string(g) + "_" + std::to_string(i), room->transform());
                auto* item = o->AddComponent<ThemeItem>();
                item->_anim = o->AddComponent<engine::ClipPlayer>();
                item->_openParticle = Node("Open", o->transform())->AddComponent<engine::Particles>();
                item->_resultParticle = Node("Result", o->transform())->AddComponent<engine::Particles>();
                // Items are added in step order, so an item's position is the number of steps
                // needed to reveal it.
                manager->ItemsOf(g).push_back(item);
            }
        // All references are in place by now, so the components may wake. The room is drawn only
        // after this, and the price last, for the group and step that the room was drawn with.
        root->SetActive(true);
        Step();  // the buttons' first frame
        manager->InitThemeInfos();
        manager->ChangeCostByPreview();
    }

    // The indexes of the shown items of each group, as "g:i" words.
    std::string Shown() const {
        // Groups and items are walked in rising order, so the result can be compared as one
        // string: group 0 after one purchase gives "0:0 0:1". An empty string means that no item
        // is shown.
        std::string out;
        for (int g = 0; g < 6; ++g)
            for (size_t i = 0; i < manager->ItemsOf(g).size(); ++i)
                if (manager->ItemsOf(g)[i]->gameObject()->activeSelf())
                    out += (out.empty() ? "" : " ") + std::to_string(g) + ":" + std::to_string(i);
        return out;
    }
    // Looks at the object's own flag only. A child of the hidden popup, for example, still counts
    // as active unless it was switched off itself.
    bool Active(engine::Component* c) const { return c->gameObject()->activeSelf(); }
    // A tap on a group's button, with the theme panel open.
    void Tap(int group) {
        // A successful choice closes the panel, so it is opened again before each tap.
        panel->gameObject()->SetActive(true);
        buttons[group]->Press();
    }

    // Set by Build and null before it, so a test must call Build before using any of these.
    PanelTheme* panel = nullptr;
    Script::PanelThemePreview* preview = nullptr;
    ThemeManager* manager = nullptr;
    engine::Button* buttons[6] = {};
};

// With nothing stored the default group is at step 0: item 0 is shown and the price is that of the
// row with id 1.
TEST_F(ThemeManagerTest, FirstStartShowsTheDefaultGroupsFirstItemAndItsFirstPrice) {
    Build();
    EXPECT_EQ(Shown(), "0:0");
    EXPECT_EQ(preview->_costTmp->text(), "100");
    EXPECT_TRUE(Active(preview->_lockImage.get()));  // no coins yet
    EXPECT_EQ(panel->ReturnButtonState(EThemeType::Default), EButtonState::Target);
    EXPECT_EQ(panel->ReturnButtonState(EThemeType::Library), EButtonState::Lock);
    // Rows are sorted by id within their group; a row of group 9 belongs to none.
    ASSERT_EQ(manager->_defaultThemes.size(), 2u);
    EXPECT_EQ(manager->_defaultThemes[0]->id, 1);
    EXPECT_EQ(manager->_defaultThemes[1]->id, 2);
}

// The boundary case of a purchase: 100 coins against a price of 100 leaves 0. The step becomes 1,
// which adds item 1, and the next price of 200 brings the lock back.
TEST_F(ThemeManagerTest, BuyingAStepWithExactlyEnoughCoinsRevealsItsItemAndLocksTheButtonsForTwoSeconds) {
    User::SetCoin(100);
    Build();
    EXPECT_FALSE(Active(preview->_lockImage.get()));
    preview->_purchaseBtn->Press();
    EXPECT_EQ(User::Coin(), 0);
    EXPECT_EQ(Shown(), "0:0 0:1");
    EXPECT_TRUE(manager->ItemsOf(0)[1]->_openParticle->isPlaying());  // the reveal
    EXPECT_EQ(preview->_costTmp->text(), "200");
    EXPECT_TRUE(Active(preview->_lockImage.get()));
    EXPECT_FALSE(preview->_purchaseBtn->interactable());
    EXPECT_FALSE(preview->_returnBtn->interactable());
    // The lock is probed from both sides: still on after 60 frames, gone after 60 + 65 = 125.
    Step(60);
    EXPECT_FALSE(preview->_themePanelBtn->interactable());
    Step(65);
    EXPECT_TRUE(preview->_purchaseBtn->interactable());
    EXPECT_TRUE(preview->_themePanelBtn->interactable());
    // Stored at once: a new launch draws the same room.
    Relaunch();
    // Relaunch has just read the file again, so this checks what was written and not what was
    // still in memory.
    EXPECT_EQ(ETCHelper::ReturnUserThemeCount(0), 1);
    EXPECT_EQ(User::Coin(), 0);
}

// One coin short of the first price. The press takes nothing and reveals nothing, and opens the
// popup, whose label shows the 150 set in SetUp.
TEST_F(ThemeManagerTest, TooFewCoinsOfferTheAdPopupAndAGrantedAdPaysTheRemoteAmount) {
    User::SetCoin(99);
    Build();
    preview->_purchaseBtn->Press();
    EXPECT_EQ(User::Coin(), 99);
    EXPECT_EQ(Shown(), "0:0");
    EXPECT_TRUE(Active(preview->_popUpAds.get()));
    EXPECT_EQ(preview->_adsCoinCost->text(), "150");

    preview->_adsCoinBtn->Press();
    ASSERT_EQ(ads->rewardedPlacements.back(), "ThemeAdCo");
    // A cancelled ad leaves the popup open, so the same button can ask for another ad right away.
    AnswerAd(meta_testing::Code::CANCEL);
    EXPECT_EQ(User::Coin(), 99);
    EXPECT_TRUE(Active(preview->_popUpAds.get()));

    preview->_adsCoinBtn->Press();
    AnswerAd(meta_testing::Code::REWARED);
    // 99 + 150 = 249, which covers the price of 100, so the lock goes as well.
    EXPECT_EQ(User::Coin(), 249);
    EXPECT_FALSE(Active(preview->_popUpAds.get()));
    EXPECT_FALSE(Active(preview->_lockImage.get()));
    EXPECT_FALSE(User::IsDirty());  // saved

    // Without a remote value the ad pays nothing.
    ETCHelper::ThemeAdsCoin = 0;
    // Called directly, because the granted ad has already closed the popup that holds the button.
    manager->OnClickAdsCoin();
    AnswerAd(meta_testing::Code::REWARED);
    EXPECT_EQ(User::Coin(), 249);
}

// 300 coins pay for exactly both steps, 100 + 200. The last purchase stores -1 in place of a step
// number, and every reader has to treat that as sold out, not as an index into the rows.
TEST_F(ThemeManagerTest, BuyingTheLastStepSellsTheGroupOutForGood) {
    User::SetCoin(300);
    Build();
    preview->_purchaseBtn->Press();
    // Waits out the button lock of the first purchase, otherwise the second press would do
    // nothing.
    Step(130);
    preview->_purchaseBtn->Press();
    EXPECT_EQ(User::Coin(), 0);
    EXPECT_TRUE(manager->IsThemeSoldOut());
    EXPECT_EQ(ETCHelper::ReturnUserThemeCount(0), -1);
    EXPECT_FALSE(Active(preview->_purchaseBtn.get()));
    // A sold-out group drops its first item: with one step bought items 0 and 1 were shown, now
    // only 1 and 2 are.
    EXPECT_EQ(Shown(), "0:1 0:2");
    // Nothing more to buy, and the next launch draws the sold-out room the same way.
    User::SetCoin(1000);
    // There are coins enough for any step, so only the sold-out mark can stop this purchase.
    manager->PurchaseThemeItem();
    EXPECT_EQ(User::Coin(), 1000);
    manager->InitThemeInfos();
    EXPECT_EQ(Shown(), "0:1 0:2");
    manager->ChangeCostByPreview();
    EXPECT_FALSE(Active(preview->_purchaseBtn.get()));
}

// The library costs 500. With 499 the tap ends in a toast and must leave no trace: coins, stored
// group, open flag, the controller's own index and the room are checked one by one, since a change
// in just one of them would make them disagree.
TEST_F(ThemeManagerTest, TheLibraryOpensForCoinsOnlyWhenTheyAreEnough) {
    User::SetCoin(499);
    Build();
    Tap(2);
    EXPECT_EQ(LastToast(), "TOAST_NOT_ENOUGH_MONEY");
    EXPECT_EQ(User::Coin(), 499);
    EXPECT_EQ(ETCHelper::ReturnUserThemeGroup(), 0);
    EXPECT_FALSE(ETCHelper::ReturnUserThemeOpenInfos(2));
    EXPECT_EQ(manager->_userThemeGroupIndex, 0);
    EXPECT_EQ(Shown(), "0:0");
    // The library never falls back to an ad, even when the coins are too few.
    EXPECT_TRUE(ads->rewardedPlacements.empty());

    User::SetCoin(500);
    Tap(2);
    EXPECT_EQ(User::Coin(), 0);
    EXPECT_TRUE(ETCHelper::ReturnUserThemeOpenInfos(2));
    EXPECT_EQ(ETCHelper::ReturnUserThemeGroup(), 2);
    // Opening a group buys none of its steps, so only item 0 shows and the price is that of the
    // first library row, 250.
    EXPECT_EQ(Shown(), "2:0");
    EXPECT_EQ(panel->ReturnButtonState(EThemeType::Library), EButtonState::Target);
    // The group just left stays open and is merely no longer the chosen one.
    EXPECT_EQ(panel->ReturnButtonState(EThemeType::Default), EButtonState::Unlock);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_EQ(preview->_costTmp->text(), "250");
}

TEST_F(ThemeManagerTest, TheOtherClosedGroupsOpenByARewardedAd) {
    User::SetCoin(10000);
    Build();
    // Group 0 is open from the start and group 2 is sold for coins, which leaves these four.
    for (int g : {1, 3, 4, 5}) {
        SCOPED_TRACE(g);
        Tap(g);
        ASSERT_EQ(ads->rewardedPlacements.back(), "ThemeUnlock");
        // A failed ad must leave the group closed and its button locked, and the second tap must
        // then ask for a new ad.
        AnswerAd(meta_testing::Code::FAIL);
        EXPECT_FALSE(ETCHelper::ReturnUserThemeOpenInfos(g));
        EXPECT_EQ(panel->ReturnButtonState(static_cast<EThemeType>(g)), EButtonState::Lock);
        Tap(g);
        AnswerAd(meta_testing::Code::REWARED);
        EXPECT_TRUE(ETCHelper::ReturnUserThemeOpenInfos(g));
        EXPECT_EQ(ETCHelper::ReturnUserThemeGroup(), g);
        EXPECT_EQ(Shown(), std::to_string(g) + ":0");
        EXPECT_EQ(panel->ReturnButtonState(static_cast<EThemeType>(g)), EButtonState::Target);
    }
    EXPECT_EQ(User::Coin(), 10000);  // opening by ad costs nothing
}

// Each group stores its own step, so returning to the default group finds step 1 again: items 0
// and 1 and a price of 200. Coming back is free: 1000 - 100 for the step - 500 for the library =
// 400.
TEST_F(ThemeManagerTest, SwitchingBetweenOpenGroupsKeepsEachGroupsOwnStep) {
    User::SetCoin(1000);
    Build();
    preview->_purchaseBtn->Press();  // default step 1
    Step(130);
    Tap(2);  // the library for 500
    EXPECT_EQ(Shown(), "2:0");
    Tap(0);
    EXPECT_TRUE(ads->rewardedPlacements.empty());
    EXPECT_EQ(Shown(), "0:0 0:1");
    EXPECT_EQ(preview->_costTmp->text(), "200");
    EXPECT_EQ(panel->ReturnButtonState(EThemeType::Default), EButtonState::Target);
    EXPECT_EQ(panel->ReturnButtonState(EThemeType::Library), EButtonState::Unlock);
    EXPECT_EQ(User::Coin(), 400);
}

// While the default group has steps left, the badge compares the coins with the next step's price.
// Once it is sold out the price that counts is the library's 500, and with the library open too,
// even 100000 coins give no badge.
TEST_F(ThemeManagerTest, TheBadgeComparesTheCoinsWithWhatCanBeBoughtNext) {
    Build();
    struct Case {
        const char* what;
        int coins;
        int defaultStep;
        bool libraryOpen;
        bool expected;
    } cases[] = {
        {"step price reached", 100, 0, false, true},
        {"step price missed", 99, 0, false, false},
        {"sold out, library locked and affordable", 500, -1, false, true},
        {"sold out, library locked, too few coins", 499, -1, false, false},
        {"sold out, library already open", 100000, -1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        User::SetCoin(c.coins);
        // The stored step and the button's state are changed in place with no redraw between
        // cases, so the answer has to come from their values at the moment of the call.
        ETCHelper::UpdateUserThemeCount(0, c.defaultStep);
        panel->_libraryTheme->SetButtonState(c.libraryOpen ? EButtonState::Unlock : EButtonState::Lock);
        EXPECT_EQ(manager->CheckPurchaseTheme(), c.expected);
    }
}

// Group 7 has no rows and no items. InitThemeInfos then leaves the pointer to the rows where Build
// had set it, on the default group, so it stays valid for a later purchase.
TEST_F(ThemeManagerTest, AStoredGroupOutsideTheSixKeepsThePreviousRows) {
    Build();
    ETCHelper::UpdateUserThemeGroup(7);
    manager->InitThemeInfos();
    EXPECT_EQ(manager->_userThemeGroups, &manager->_defaultThemes);
    EXPECT_EQ(Shown(), "");        // no group of its own to draw
    manager->PurchaseThemeItem();  // reads the kept rows, never past them
    EXPECT_EQ(User::Coin(), 0);
}

// Build creates every item active and, with no rows, nothing hides them, so all 14 are still
// shown. Without a price the purchase button is hidden.
TEST_F(ThemeManagerTest, WithoutThemeRowsTheRoomStaysAsItIs) {
    ETCHelper::ThemeInfos.clear();
    Build();
    EXPECT_TRUE(log->Contains("[ThemeManager - InitThemeInfos] theme Infos is Null!"));
    EXPECT_EQ(Shown(), "0:0 0:1 0:2 1:0 1:1 2:0 2:1 2:2 3:0 3:1 4:0 4:1 5:0 5:1");
    EXPECT_FALSE(Active(preview->_purchaseBtn.get()));
}

}  // namespace
