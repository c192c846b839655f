// The autoplay player in the shop, on the real game scene: after a level, with coins enough for
// the cheapest item it does not own, it opens the shop, buys and wears the item, leaves the shop
// and plays on; the saved profile shows the purchase.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/autoplay/auto_player.h"
#include "engine/core/scene.h"
#include "framework/app/loader.h"
#include "framework/profile/file_save_util.h"
#include "screens/shop/skin_shop_v2.h"
#include "tests/app/autoplay/autoplay_fixture.h"

namespace {

using Orbisk::Core::User;

class ShopAutoplayTest : public autoplay_testing::AutoplayWorld {};

TEST_F(ShopAutoplayTest, AfterALevelItBuysAndWearsTheCheapestItemItCanAfford) {
    LaunchWithPlayer(11, [](autoplay::AutoPlayer& p) { autoplay::AddShopScreens(p); });
    ASSERT_TRUE(StepUntil([] { return Orbisk::Core::Loader::IsDone(); }, 1200));
    // Coins for the cheapest pen skin (300), and not for the next ones after it.
    User::SetCoin(320);
    User::Save();

    ASSERT_TRUE(StepUntil([] { return Script::Helper::LevelHelper::HasClearData(1, 2); }, 12000))
        << actions.size() << " actions";
    EXPECT_NE(std::find(actions.begin(), actions.end(), "shop"), actions.end());
    EXPECT_EQ(engine::SceneManager::GetSceneByName(SkinShop_v2::SCENE_NAME), nullptr);  // it left the shop

    Orbisk::Core::User::UserData saved;
    ASSERT_TRUE(
        User::UserData::FromJson(Orbisk::Core::FileSaveUtil::Load(User::FILENAME, true, true), saved));
    EXPECT_TRUE(saved.skin_unlock.size() > 2 && saved.skin_unlock[2]);
    EXPECT_EQ(saved.skin, 2);  // worn
    EXPECT_EQ(saved.coin, User::Coin());
}

}  // namespace
