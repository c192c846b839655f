// The treasure box: which chest pays what, keys, the reward skin, and closing once.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/date_time.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "framework/profile/user.h"
#include "framework/statics/data_base.h"
#include "legacy_fixture.h"
#include "screens/legacy/box_item.h"
#include "screens/legacy/legacy_scenes.h"
#include "screens/legacy/new_skin.h"
#include "screens/legacy/treasure_box.h"

namespace {

using Legacy::BoxItem;
using Legacy::LegacyScenes;
using Legacy::TreasureBox;
using Orbisk::Core::User;

// Shared steps for the tests below. Open must run first: it loads the scene and fills `screen`,
// which Chest, Press and Shown then dereference without a null check. Press goes through the
// chest's own OnButtonEvent, so a test press follows the same handler as a button event.
class TreasureBoxTest : public legacy_testing::LegacyTest {
  protected:
    // Opens the screen in its scene with `coins` on the stack (the first one pays first).
    TreasureBox* Open(std::vector<int> coins = {10, 20, 30, 40, 50, 60, 70, 80, 90}) {
        // The builder lambda is stored before the load that runs it, so `coins` is captured by
        // value. The list is reversed into the stack: {10, 20, 30} is held as 30, 20, 10, and
        // since 10 is paid first, payouts come off the back.
        OnLoad(LegacyScenes::TREASURE_BOX, [this, coins] {
            auto* box = Make<TreasureBox>("TreasureBox", {.img = 5, .btn = 3, .txt = 5, .rt = 1});
            box->_coinRewardStack.assign(coins.rbegin(), coins.rend());
            // Only one chest is built here and handed over through _item. The first test finds
            // nine children under m_Rt[0] after opening, so the rest come from the screen's own
            // start-up.
            auto* chest = Make<BoxItem>("Chest", {.img = 4, .btn = 1, .txt = 1}, box->m_Rt[0]->transform());
            chest->owner = box;
            box->_item = chest;
        });
        LegacyScenes::LoadScene(LegacyScenes::TREASURE_BOX, engine::LoadSceneMode::Single);
        // The screen needs these frames before it is looked up: the tests read its chests and its
        // chosen reward skin straight after Open.
        Step(2);
        screen = engine::Object::FindObjectOfType<TreasureBox>();
        return screen;
    }
    BoxItem* Chest(int i) const {
        return screen->m_Rt[0]->transform()->GetChild(i)->gameObject()->GetComponent<BoxItem>();
    }
    void Press(int i) { Chest(i)->OnButtonEvent(static_cast<int>(BoxItem::BTN::Item)); }
    bool Shown(TreasureBox::BTN b) const { return Legacy::LegacyScreen::IsShown((*screen)[b]); }

    TreasureBox* screen = nullptr;
};

TEST_F(TreasureBoxTest, NineChestsAndTheCameraIsHandedBackAtClose) {
    // The camera has to exist, with its tag, before Open, because the screen switches it off while
    // opening and back on in Close.
    engine::Object* camObj = engine::Object::Create("Main Camera");
    camObj->tag = "MainCamera";
    auto* cam = camObj->AddComponent<engine::Camera>();
    Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->m_Rt[0]->transform()->childCount(), 9);
    EXPECT_FALSE(cam->enabled());
    screen->Close();
    EXPECT_TRUE(cam->enabled());
}

TEST_F(TreasureBoxTest, ThreeKeysPayThreeCoinChestsThenOfferCloseAndAds) {
    // With a single COOL skin in the table, the reward can only be id 5, so the check on
    // _rewardSkinID does not depend on a draw.
    SetSkins({{5, "SKIN", "COOL"}});
    User::SetKey(3);
    Open();
    EXPECT_EQ(screen->_rewardSkinID, 5);
    EXPECT_FALSE(Shown(TreasureBox::BTN::Close));
    EXPECT_TRUE(Legacy::LegacyScreen::IsShown((*screen)[TreasureBox::TXT::ChooseAChest]));
    // Each press spends one key and pays the next coin value: 3 keys become 0, and 10 + 20 + 30
    // gives 60. The skin stays locked because the first three opens pay coins only.
    for (int i = 0; i < 3; ++i) Press(i);
    EXPECT_EQ(User::Key(), 0);
    EXPECT_EQ(User::Coin(), 60);
    EXPECT_EQ(screen->_totalReward, 60);
    EXPECT_FALSE(User::IsSkinUnlocked(5));
    // Just past the one-second delay, after which the chest shows its payout and the screen
    // updates its buttons.
    StepSeconds(1.1);
    EXPECT_TRUE(Shown(TreasureBox::BTN::Close));
    EXPECT_TRUE(Shown(TreasureBox::BTN::Ads));
    EXPECT_FALSE(Legacy::LegacyScreen::IsShown((*screen)[TreasureBox::TXT::ChooseAChest]));
    // The chests show what they paid, a second after opening.
    EXPECT_EQ((*Chest(2))[BoxItem::TXT::reward]->text(), "+30");
    EXPECT_TRUE(Legacy::LegacyScreen::IsShown((*Chest(2))[BoxItem::IMG::Coin]));
    EXPECT_FALSE(Legacy::LegacyScreen::IsShown((*Chest(2))[BoxItem::IMG::Box]));
    // Each refresh that finds no key left prompts the ad (one per open of this second).
    EXPECT_EQ(AdPlacements("prompt"), (std::vector<std::string>(3, "treasurebox")));
}

TEST_F(TreasureBoxTest, KeyImagesDimBelowTheirCount) {
    User::SetKey(2);
    Open();
    EXPECT_EQ((*screen)[TreasureBox::IMG::key_1]->color().a, 1);
    EXPECT_EQ((*screen)[TreasureBox::IMG::key_2]->color().a, 1);
    EXPECT_EQ((*screen)[TreasureBox::IMG::key_3]->color().a, 0.5f);
}

TEST_F(TreasureBoxTest, WithoutAKeyOrOnAnOpenChestAPressTakesNothing) {
    Open();
    // A press without a key must leave the chest closed as well as unpaid, since the same chest is
    // opened below once there are keys.
    Press(0);
    EXPECT_EQ(User::Coin(), 0);
    EXPECT_FALSE(Chest(0)->IsOpened());
    User::SetKey(2);
    Press(0);
    Press(0);  // already open: keeps the second key
    EXPECT_EQ(User::Key(), 1);
    EXPECT_EQ(User::Coin(), 10);
    EXPECT_EQ(screen->_boxOpenCount, 1);
}

// The rule per open with a seeded random: opens 1-3 pay coins; 4 and 5 give the skin when the
// draw is at most 0.3; 6 on when it is at most 0.5 (or when no coin is left); the skin comes once.
TEST_F(TreasureBoxTest, SkinChestFollowsTheOpenRulesForSeededDraws) {
    std::set<int> skinOpens;
    for (int seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        // The id differs for each seed, 11 to 34, because the loop resets the table but not the
        // user. With a fixed id, the skin won in one round would already be owned in the next and
        // could not be offered.
        const int skinId = 10 + seed;
        Orbisk::Statics::DataBase::Reset();
        SetSkins({{skinId, "SWORD", "COOL"}});
        User::SetKey(9);
        Open();
        // The draws the rules will consume, in order.
        engine::Random::InitState(seed);
        std::vector<float> draws;
        for (int i = 0; i < 9; ++i) draws.push_back(engine::Random::value());
        // Seeding again with the same value rewinds the generator, so the presses receive the very
        // numbers just read ahead.
        engine::Random::InitState(seed);
        int expected = 0, d = 0;
        // One draw is used per open from the fourth until the skin comes. Draws of 0.4, 0.35 and
        // 0.45 miss the 0.3 limit on opens 4 and 5, then pass 0.5 on open 6, so expected is 6. It
        // stays 0 if no draw passes; the nine default coins last for nine opens, so running out of
        // coins does not force a skin here.
        for (int open = 4; open <= 9 && !expected; ++open)
            if (draws[d++] <= (open <= 5 ? 0.3f : 0.5f)) expected = open;
        int got = 0, coins = 0;
        for (int i = 0; i < 9; ++i) {
            const int before = User::Coin();
            Press(i);
            // Every coin value is above zero, so an unchanged balance marks the skin chest. A
            // press that did nothing would look the same, but the key count checked after the loop
            // would then not reach 0.
            if (User::Coin() == before) {
                EXPECT_EQ(got, 0) << "a second skin";
                got = i + 1;
            } else {
                coins += User::Coin() - before;
            }
        }
        EXPECT_EQ(got, expected);
        EXPECT_EQ(screen->_totalReward, coins);
        EXPECT_EQ(User::Key(), 0);
        if (got) {
            EXPECT_TRUE(User::IsSkinUnlocked(skinId));
            EXPECT_EQ(User::Item(), skinId);
            EXPECT_EQ(Legacy::NewSkin::from, Legacy::NewSkin::From::TreasureBox_Sword);
            skinOpens.insert(got);
        }
        StepSeconds(2);
        // Unloading after the delays have run keeps this round's screen out of the next one, where
        // Open looks a screen up by type.
        LegacyScenes::UnloadAll();
        Step();
    }
    // The seeds cover both windows.
    EXPECT_TRUE(skinOpens.count(4) || skinOpens.count(5));
    EXPECT_TRUE(std::any_of(skinOpens.begin(), skinOpens.end(), [](int o) { return o >= 6; }));
}

TEST_F(TreasureBoxTest, SkinChestLoadsTheNewSkinScreenOverTheBoxASecondLater) {
    SetSkins({{3, "SKIN", "COOL"}});
    User::SetKey(9);
    Open({1, 1, 1, 1, 1});
    screen->_rewardSkinID = 0;  // five coin chests first
    for (int i = 0; i < 5; ++i) Press(i);
    screen->_rewardSkinID = 3;  // no coin is left: from the sixth open on, the skin is certain
    // The sixth press spends a key like a coin chest does, so 9 keys end at 3, while the balance
    // stays at the five single coins.
    Press(5);
    EXPECT_EQ(User::Key(), 3);
    EXPECT_EQ(User::Coin(), 5);
    EXPECT_EQ(User::Skin(), 3);
    // Paying the skin clears the id, which is what stops a later chest from giving it again.
    EXPECT_EQ(screen->_rewardSkinID, 0);
    EXPECT_EQ(Legacy::NewSkin::from, Legacy::NewSkin::From::TreasureBox_Skin);
    StepSeconds(0.5);
    EXPECT_EQ(LoadCount(LegacyScenes::NEW_SKIN), 0);
    // 0.5 and 0.6 seconds add up to 1.1, so the two load counts sit on either side of the
    // one-second delay. The box scene is still loaded afterwards, so the skin screen is added to
    // it and does not replace it.
    StepSeconds(0.6);
    EXPECT_EQ(LoadCount(LegacyScenes::NEW_SKIN), 1);
    EXPECT_TRUE(Loaded(LegacyScenes::TREASURE_BOX));
    EXPECT_TRUE(Legacy::LegacyScreen::IsShown((*Chest(5))[BoxItem::IMG::SKin]));
    EXPECT_FALSE(Legacy::LegacyScreen::IsShown((*Chest(5))[BoxItem::TXT::reward]));
}

TEST_F(TreasureBoxTest, AnEmptyStackWithoutASkinTakesNoKeyAndOffersClose) {
    User::SetKey(4);
    Open({5});
    Press(0);
    // The only coin is gone and no skin table was set, so there is nothing to pay. The press must
    // then leave both the key and the chest alone: 4 keys minus the first open is 3.
    Press(1);
    EXPECT_EQ(User::Key(), 3);
    EXPECT_EQ(User::Coin(), 5);
    EXPECT_FALSE(Chest(1)->IsOpened());
    StepSeconds(1.1);
    EXPECT_TRUE(Shown(TreasureBox::BTN::Close));
    // The ad button stays hidden because three keys are left; the three-key test above sees it
    // only at zero keys.
    EXPECT_FALSE(Shown(TreasureBox::BTN::Ads));
}

TEST_F(TreasureBoxTest, TheNinthOpenClosesOnceWhateverIsPressedAfter) {
    User::SetKey(12);
    // Twelve keys and twelve coins outnumber the nine chests, so the chest count is what ends the
    // game: 12 - 9 leaves 3 keys, and 10 + 20 up to 90 gives 450 coins.
    Open({10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120});
    for (int i = 0; i < 9; ++i) Press(i);
    for (int i = 0; i < 9; ++i) Press(i);  // every chest is open
    EXPECT_EQ(User::Key(), 3);
    StepSeconds(0.5);
    // These presses land while the close started by the ninth open is still pending. The result
    // scene and the currency event must nevertheless each be counted once.
    screen->OnButtonEvent(static_cast<int>(TreasureBox::BTN::Close));  // and the close button too
    screen->OnButtonEvent(static_cast<int>(TreasureBox::BTN::Close));
    StepSeconds(2);
    EXPECT_EQ(LoadCount(LegacyScenes::RESULT), 1);
    EXPECT_EQ(EventCount("earn_virtual_currency"), 1);
    EXPECT_FALSE(Loaded(LegacyScenes::TREASURE_BOX));
    EXPECT_TRUE(Loaded(LegacyScenes::RESULT));
    EXPECT_EQ(User::Coin(), 450);
    EXPECT_FALSE(User::IsDirty());
}

TEST_F(TreasureBoxTest, BackKeyClosesOnlyWhileTheCloseButtonShows) {
    User::SetKey(1);
    Open();
    engine::Input::Queue(engine::InputEvent::KeyDown(engine::KeyCode::Escape));
    Step();
    // The release lets the second KeyDown below count as a new press instead of a key still held.
    engine::Input::Queue(engine::InputEvent::KeyUp(engine::KeyCode::Escape));
    Step(2);
    EXPECT_EQ(LoadCount(LegacyScenes::RESULT), 0);
    // Spending the only key brings up the close button after the delay, and from then on Escape
    // closes the screen.
    Press(0);
    StepSeconds(1.1);
    engine::Input::Queue(engine::InputEvent::KeyDown(engine::KeyCode::Escape));
    Step(2);
    EXPECT_EQ(LoadCount(LegacyScenes::RESULT), 1);
}

TEST_F(TreasureBoxTest, RewardSkinIsAnUnfoundCoolSkin) {
    struct Case {
        std::vector<Row> rows;
        std::vector<int> owned, collected;
        std::set<int> allowed;
    };
    // An allowed id of 0 means no skin to offer. CUTE rows do not count, and ids that are owned or
    // collected drop out, which leaves 4 in the two-row cases. The three-row case must give 2,
    // although that row is not listed first; the five-row case accepts any of its ids.
    const std::vector<Case> cases = {
        {{}, {}, {}, {0}},
        {{{2, "SKIN", "CUTE"}}, {}, {}, {0}},
        {{{4, "SKIN", "COOL"}, {2, "SWORD", "COOL"}, {9, "SKIN", "COOL"}}, {}, {}, {2}},
        {{{2, "SKIN", "COOL"}, {4, "SKIN", "COOL"}}, {2}, {}, {4}},
        {{{2, "SKIN", "COOL"}, {4, "SKIN", "COOL"}}, {}, {2}, {4}},
        {{{1, "SKIN", "COOL"},
          {2, "SKIN", "COOL"},
          {3, "SKIN", "COOL"},
          {4, "SKIN", "COOL"},
          {5, "SWORD", "COOL"}},
         {},
         {},
         {1, 2, 3, 4, 5}},
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE(c);
        Orbisk::Statics::DataBase::Reset();
        SetSkins(cases[c].rows);
        for (int id : cases[c].owned) User::SetSkinUnlocked(id);
        for (int id : cases[c].collected) User::IncreaseSkinCnt(id, 100);
        // The screen is made without its scene or children, because choosing the reward needs only
        // the tables and the user's data.
        auto* box = Make<TreasureBox>("Box", {});
        // Only the second case has a CUTE row, so this shows that the list is filtered by the
        // grade asked for.
        EXPECT_EQ(box->GetNotFoundSkinList("CUTE").size(), c == 1 ? 1u : 0u);
        box->SetBestReward();
        EXPECT_TRUE(cases[c].allowed.count(box->_rewardSkinID)) << box->_rewardSkinID;
    }
}

TEST_F(TreasureBoxTest, CoinTextSeparatesThousands) {
    // The values sit around the grouping limit: 999 is the largest without a comma, 1000 the first
    // with one, and 1234567 needs two.
    const std::pair<int, const char*> cases[] = {
        {1, "+1"}, {999, "+999"}, {1000, "+1,000"}, {1234, "+1,234"}, {1234567, "+1,234,567"}};
    for (const auto& [coin, text] : cases) EXPECT_EQ(BoxItem::CoinText(coin), text);
}

}  // namespace
