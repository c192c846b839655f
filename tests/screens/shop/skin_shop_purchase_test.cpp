// Getting items in the shop: with coins, with watched ads, by shadow reward, more coins for an ad,
// the input lock, and closing the shop while a purchase or an ad runs.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "foundation/ui/simple_loading.h"
#include "framework/ads/ads_analytics.h"
#include "framework/profile/user.h"
#include "framework/statics/data_base.h"
#include "gameplay/progress/app_cache.h"
#include "gameplay/progress/inventory_helper.h"
#include "screens/widgets/toast.h"
#include "skin_shop_fixture.h"

namespace skin_shop_test {
namespace {

using Orbisk::Core::User;
using Orbisk::Statics::EShopType;
using Script::Helper::InventoryHelper;

// Yields the inside of a JSON object; SetSkins adds the braces. Row(2, "PEN", "SKIN", 2, 0, 300)
// begins with "id":2,"key":"k2" and ends with "thumbnail":"t2","resource":"r2". The price argument
// is 0 for coins, 1 for watched ads and 2 for a shadow reward; for ads the cost is the number of
// ads.
std::string Row(int id, const char* shop, const char* tap, int order, int price, int cost) {
    return "\"id\":" + std::to_string(id) + ",\"key\":\"k" + std::to_string(id) + "\",\"shop\":\"" + shop +
           "\",\"tap\":\"" + tap + "\",\"order\":" + std::to_string(order) +
           ",\"price_type\":" + std::to_string(price) + ",\"cost\":" + std::to_string(cost) +
           ",\"thumbnail\":\"t" + std::to_string(id) + "\",\"resource\":\"r" + std::to_string(id) + "\"";
}

// Pen skins 1 (owned, worn) and 2 (300 coins), 3 (three ads), 4 (shadow reward), accessory 21
// (100 coins); frames 41 (owned, worn), 42 (400 coins).
class ShopPurchaseTest : public SkinShopTest {
  protected:
    // The base fixture loads the profile, so it has to run before items are unlocked and equipped
    // in it.
    void SetUp() override {
        SkinShopTest::SetUp();
        SetSkins({Row(1, "PEN", "SKIN", 1, 0, 0), Row(2, "PEN", "SKIN", 2, 0, 300),
                  Row(3, "PEN", "SKIN", 3, 1, 3), Row(4, "PEN", "SKIN", 4, 2, 0),
                  Row(21, "PEN", "ACC", 1, 0, 100), Row(41, "THEME", "FRAME", 1, 0, 0),
                  Row(42, "THEME", "FRAME", 2, 0, 400)});
        for (int id : {1, 41}) User::SetSkinUnlocked(id);
        InventoryHelper::EquipPenSkin(1, true);
        InventoryHelper::EquipFrame(41, true);
    }
    // Clearing the flag ends the wait in the presentation routine. The two steps let that routine
    // finish and the shop release its lock, which tests check right afterwards.
    void ClosePopup() {
        popupOpen = false;
        Step(2);
    }
    static std::string ToastShown() { return Script::Toast::reservedMessage(); }
};

TEST_F(ShopPurchaseTest, CoinsEqualToThePriceBuyTheItemOneFewerDoNot) {
    for (int coins : {299, 300}) {  // the failed try first: the item is still for sale
        SCOPED_TRACE(std::to_string(coins) + " coins");
        User::SetCoin(coins);
        User::Save();
        // The message is static and outlives a visit, so text from an earlier round would
        // otherwise be taken for this one's.
        Script::Toast::reservedMessage().clear();
        Open(EShopType::PEN);
        Tap(2);
        Step(2);
        if (coins == 300) {
            EXPECT_EQ(User::Coin(), 0);
            EXPECT_TRUE(User::IsSkinUnlocked(2));
            EXPECT_EQ(User::Skin(), 2);
            EXPECT_EQ(presented, std::vector<int>{2});
            EXPECT_TRUE(shop->_lockedButtons);  // held until the new item has been presented
            // Taken when the popup opened: the price was already paid and the item owned on disk,
            // so ending the game at that moment would lose neither.
            EXPECT_EQ(savedAtPresent.coin, 0);
            EXPECT_TRUE(savedAtPresent.skin_unlock[2]);
            ClosePopup();
            EXPECT_FALSE(shop->_lockedButtons);
            EXPECT_FALSE(Shown(Cell(2)->IMG_CoinCostBg.get()));
            EXPECT_TRUE(Shown(Cell(2)->IMG_SelectedFrame.get()));
        } else {
            EXPECT_EQ(User::Coin(), 299);
            EXPECT_FALSE(User::IsSkinUnlocked(2));
            EXPECT_EQ(ToastShown(), "UI_TOAST_NOT_ENOUGH_MONEY");
            EXPECT_FALSE(shop->_lockedButtons);
            EXPECT_TRUE(presented.empty());
        }
        CloseAndUnload();
    }
}

// The frame costs 400, so 500 coins leave 100. Frames are worn through the inventory and not
// through the profile's skin field, so two separate saves have to be done before the popup
// appears.
TEST_F(ShopPurchaseTest, AFramePurchaseIsSavedBeforeTheNewItemIsPresented) {
    User::SetCoin(500);
    User::Save();
    Open(EShopType::THEME);
    Tap(42);
    Step(2);
    ASSERT_TRUE(popupOpen);
    // What is on disk while the popup is up: the inventory wears the new frame, and the profile
    // owns it and has paid for it.
    EXPECT_TRUE(savedAtPresent.skin_unlock[42]);
    EXPECT_EQ(savedAtPresent.coin, 100);
    // Dropping the cache and loading it again makes the next check read the equipped frame from
    // the file and not from memory. It runs while the popup is still open, so a save made on
    // closing could not help it pass.
    Script::Cache::AppCache::Reset();
    Script::Cache::AppCache::LoadFromFile();
    EXPECT_EQ(InventoryHelper::GetEquippedFrameId(), 42);
    ClosePopup();
}

// Every round starts one ad and answers it as rewarded. The first two only raise the count,
// showing "1/3" and "2/3", and free the lock at once; the third unlocks, equips and presents the
// item.
TEST_F(ShopPurchaseTest, AnAdItemTakesThreeWatchedAdsEachSavedAsItIsGranted) {
    Open(EShopType::PEN);
    for (int watched = 1; watched <= 3; ++watched) {
        SCOPED_TRACE(std::to_string(watched) + " ads watched");
        Tap(3);
        ASSERT_EQ(ads->rewardedPlacements.back(), "shop_item_3");
        EXPECT_TRUE(Orbisk::Util::SimpleLoading::IsVisibleFullOfScreen());
        AnswerAd(Code::REWARED);
        EXPECT_FALSE(Orbisk::Util::SimpleLoading::IsVisibleFullOfScreen());
        // After the third ad the copy taken as the popup opened is used, which shows that the last
        // count and the unlock were saved before the presentation and not after it.
        const User::UserData saved = watched < 3 ? SavedProfile() : savedAtPresent;
        EXPECT_EQ(saved.skin_piece_cnt[3], watched);
        if (watched < 3) {
            EXPECT_EQ(Cell(3)->TXT_AdsCost->text(), std::to_string(watched) + "/3");
            EXPECT_FALSE(User::IsSkinUnlocked(3));
            EXPECT_FALSE(shop->_lockedButtons);
            // Nothing is left waiting to be saved after a partial grant.
            EXPECT_FALSE(User::IsDirty());
        } else {
            EXPECT_TRUE(saved.skin_unlock[3]);
            EXPECT_EQ(saved.skin, 3);
            EXPECT_EQ(presented, std::vector<int>{3});
            ClosePopup();
            EXPECT_FALSE(Shown(Cell(3)->IMG_AdsCostBg.get()));
            EXPECT_TRUE(Shown(Cell(3)->IMG_SelectedFrame.get()));
        }
    }
    // The last figure is 1 until the first reward has been granted and 0 from then on. The list
    // holds one prompt for the more-coins button plus a start and a reward for each of the three
    // ads.
    EXPECT_EQ(AdRewardEvents(),
              (std::vector<std::string>{"prompt shop_coin 1", "start shop_item_3 1", "rewarded shop_item_3 1",
                                        "start shop_item_3 0", "rewarded shop_item_3 0",
                                        "start shop_item_3 0", "rewarded shop_item_3 0"}));
}

// SUCCESS without a reward ends silently, while CANCEL and TIME_OUT show the toast. The flag in
// the close event stays 1 in all three rounds because no reward has been granted yet.
TEST_F(ShopPurchaseTest, AnAdNotWatchedGrantsNothingAndFreesTheLock) {
    Open(EShopType::PEN);
    for (Code code : {Code::CANCEL, Code::SUCCESS, Code::TIME_OUT}) {
        SCOPED_TRACE(static_cast<int>(code));
        Script::Toast::reservedMessage().clear();
        Tap(3);
        AnswerAd(code);
        EXPECT_EQ(User::GetSkinCnt(3), 0);
        EXPECT_FALSE(shop->_lockedButtons);
        EXPECT_FALSE(Orbisk::Util::SimpleLoading::IsVisibleFullOfScreen());
        EXPECT_EQ(ToastShown(), code == Code::SUCCESS ? "" : "UI_TOAST_UNAVAILABLE_ADS");
        EXPECT_EQ(AdRewardEvents().back(), "close shop_item_3 1");
    }
}

// The first visit shows the item as a black icon, and a tap neither starts an ad nor takes the
// lock. Once it is marked as found, a new visit shows it in white with a label, and a single ad is
// enough to own it.
TEST_F(ShopPurchaseTest, AShadowItemIgnoresTapsUntilFoundThenOneAdMakesItOwned) {
    Open(EShopType::PEN);
    Tap(4);
    EXPECT_TRUE(ads->rewardedPlacements.empty());
    EXPECT_FALSE(shop->_lockedButtons);
    EXPECT_EQ(Cell(4)->IMG_Icon->color(), engine::Color::black());
    CloseAndUnload();

    User::SetSkinFound(4);
    Open(EShopType::PEN);
    EXPECT_EQ(Cell(4)->TXT_AdsCost->text(), "UI_SHOP_TAPPAGEITEM_SHADOW_GET");
    EXPECT_EQ(Cell(4)->IMG_Icon->color(), engine::Color::white());
    Tap(4);
    ASSERT_EQ(ads->rewardedPlacements, std::vector<std::string>{"shop_item_4"});
    AnswerAd(Code::REWARED);
    EXPECT_TRUE(User::IsSkinUnlocked(4));
    EXPECT_EQ(User::Skin(), 4);
    EXPECT_TRUE(savedAtPresent.skin_unlock[4]);  // saved before it is presented
    EXPECT_EQ(presented, std::vector<int>{4});
    EXPECT_TRUE(shop->_lockedButtons);
    ClosePopup();
    EXPECT_FALSE(shop->_lockedButtons);
}

// The pending ad holds the lock, so buying item 2, equipping item 1 and asking for coins must all
// come to nothing: one ad request and 1000 coins remain. Changing tabs spends nothing and stays
// possible.
TEST_F(ShopPurchaseTest, WhileLockedCellTapsAndMoreCoinsAreIgnoredButTabsWork) {
    User::SetCoin(1000);
    Open(EShopType::PEN);
    Tap(3);  // an ad is running
    ASSERT_TRUE(shop->_lockedButtons);
    Tap(2);
    Tap(1);
    Tap(shop->BTN_GetMoreCoin.get());
    // Tapping a button directly does not step, so this gives the shop a frame in which a second ad
    // would have started.
    Step();
    EXPECT_EQ(ads->rewardedPlacements.size(), 1u);
    EXPECT_FALSE(User::IsSkinUnlocked(2));
    EXPECT_EQ(User::Coin(), 1000);
    TapTab(1);
    EXPECT_EQ(shop->_currentTapIndex, 1);
    EXPECT_TRUE(shop->_tapContents[1]->gameObject()->activeSelf());
    AnswerAd(Code::CANCEL);
    TapTab(0);
    Tap(2);  // free again
    Step(2);
    EXPECT_TRUE(User::IsSkinUnlocked(2));
    ClosePopup();
}

// Starts with 50 coins, and the watched ad adds the 100 from the remote values, in memory and on
// disk. The button is disabled while the ad runs. A reward enables it again; a failed ad leaves it
// disabled but still frees the lock for everything else.
TEST_F(ShopPurchaseTest, MoreCoinsArePaidAndSavedWhenTheAdIsWatched) {
    User::SetCoin(50);
    User::Save();
    Open(EShopType::PEN);
    EXPECT_EQ(shop->TXT_GetMoreCoin_Amount->text(), "100");
    Tap(shop->BTN_GetMoreCoin.get());
    EXPECT_FALSE(shop->BTN_GetMoreCoin->interactable());
    ASSERT_EQ(ads->rewardedPlacements, std::vector<std::string>{"shop_coin"});
    AnswerAd(Code::REWARED);
    EXPECT_EQ(User::Coin(), 150);
    EXPECT_EQ(SavedProfile().coin, 150);
    EXPECT_TRUE(shop->BTN_GetMoreCoin->interactable());
    EXPECT_FALSE(shop->_lockedButtons);

    Tap(shop->BTN_GetMoreCoin.get());
    AnswerAd(Code::FAIL);
    EXPECT_EQ(User::Coin(), 150);
    EXPECT_FALSE(shop->BTN_GetMoreCoin->interactable());  // for the rest of this visit
    EXPECT_FALSE(shop->_lockedButtons);
}

// The answer arrives after the shop object is gone, so the reward has to be granted and saved
// without it.
TEST_F(ShopPurchaseTest, ClosingDuringARunningAdStillPaysWhatTheAdEarns) {
    struct Case {
        const char* what;
        int cell;  // 0: the more-coins button
    };
    for (Case c : {Case{"more coins", 0}, Case{"ad item", 3}, Case{"shadow item", 4}}) {
        SCOPED_TRACE(c.what);
        // The profile carries over between rounds, so the coins are set back to 10 each time.
        // Every round uses a different source, so earlier grants do not disturb the checks.
        User::SetSkinFound(4);
        User::SetCoin(10);
        User::Save();
        Open(EShopType::PEN);
        // closeEvents keeps counting over the rounds, so each round compares with its own starting
        // value.
        const int before = closeEvents;
        if (c.cell)
            Tap(c.cell);
        else
            Tap(shop->BTN_GetMoreCoin.get());
        ASSERT_TRUE(ads->pending);
        // Cleared after the ad has started, so the prompt found below can only come from closing
        // the shop.
        Orbisk::Ads::AdsAnalytics::ClearTrace();
        CloseAndUnload();
        EXPECT_EQ(closeEvents, before + 1);
        EXPECT_EQ(engine::Object::FindObjectOfType<SkinShop_v2>(true), nullptr);
        const auto& trace = Orbisk::Ads::AdsAnalytics::Trace();
        EXPECT_NE(std::find(trace.begin(), trace.end(), "EVENT_AdInterstitial prompt shopback"), trace.end());

        AnswerAd(Code::REWARED);
        EXPECT_FALSE(Orbisk::Util::SimpleLoading::IsVisibleFullOfScreen());
        const User::UserData saved = SavedProfile();
        if (c.cell == 0) {
            // The 10 coins from the start of the round plus the reward of 100.
            EXPECT_EQ(saved.coin, 110);
        }
        if (c.cell == 3) {
            EXPECT_EQ(saved.skin_piece_cnt[3], 1);
        }
        if (c.cell == 4) {
            EXPECT_TRUE(saved.skin_unlock[4]);
            EXPECT_EQ(saved.skin, 4);
        }
        EXPECT_TRUE(presented.empty());  // nothing is presented once the shop is gone
    }
}

TEST_F(ShopPurchaseTest, ClosingWhileANewItemIsPresentedTakesThePopupAway) {
    User::SetCoin(300);
    Open(EShopType::PEN);
    Tap(2);
    Step(2);
    ASSERT_TRUE(popupOpen);
    ASSERT_NE(engine::SceneManager::GetSceneByName("NewSkinV2"), nullptr);
    CloseAndUnload();
    Step(2);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("NewSkinV2"), nullptr);
    EXPECT_EQ(SavedProfile().coin, 0);
    EXPECT_TRUE(SavedProfile().skin_unlock[2]);
}

}  // namespace
}  // namespace skin_shop_test
