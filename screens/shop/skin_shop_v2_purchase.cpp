// SkinShop_v2: the purchase and ad routines. What a watched ad pays is granted and saved inside the
// ad's result callback, which holds only plain values (ids, placement), so the reward is paid even
// when the shop was closed while the ad ran; the routine then only brings the shop's view up to date.
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "foundation/ui/simple_loading.h"
#include "foundation/util/collection_extensions.h"
#include "foundation/util/enum_members.h"
#include "framework/ads/ad_manager.h"
#include "framework/analytics/analytics.h"
#include "framework/profile/user.h"
#include "framework/statics/data_base.h"
#include "framework/statics/remote_config_extension.h"
#include "gameplay/progress/user_data_util.h"
#include "screens/shop/skin_shop_v2.h"
#include "screens/widgets/common_helper.h"

using Orbisk::Core::Analytics;
using Orbisk::Core::User;
using Orbisk::Statics::DataBase;

namespace {

constexpr const char* kNewSkinScene = "NewSkinV2";

std::string ItemPlacement(int skinId) {
    return "shop_item_" + std::to_string(skinId);
}

// Owns and equips the item (equipping saves its slot), then saves the profile at once, so the
// profile and the inventory file agree whatever happens next.
void GrantItem(int skinId) {
    User::SetSkinUnlocked(skinId);
    if (const auto* row = DataBase::Get<Orbisk::Statics::Skin>(skinId))
        Script::UserDataUtil::SelectSkin(row, true);
    User::Save();
}

// What each watched ad pays, run inside the ad's result callback. Built outside the routines so
// that no lambda is made inside a coroutine body.
std::function<void()> PayWatchedAd(int id, int cost) {
    return [id, cost] {
        // An owned item is never offered again, so the count grows only while it is locked.
        if (User::IsSkinUnlocked(id)) return;
        User::IncreaseSkinCnt(id, 1);
        engine::Log::Info("Co_TryGetSkinWithAds - skinCnt : " + std::to_string(User::GetSkinCnt(id)) + ", " +
                          std::to_string(cost));
        if (User::GetSkinCnt(id) >= cost)
            GrantItem(id);
        else
            User::Save();
    };
}

std::function<void()> PayShadowReward(int id) {
    return [id] { GrantItem(id); };
}

std::function<void()> PayMoreCoin() {
    return [] {
        const int amount = Orbisk::Util::CollectionExtensions::IntValue(
            Orbisk::Statics::RemoteConfigExtension::GetRemoteConfigValue("SKINSHOP_ADS_REWARD_COIN"), 0);
        engine::Log::Info("Co_TryGetMoreCoin - rewardCoin " + std::to_string(amount));
        User::SetCoin(User::Coin() + amount);
        Analytics::Event_GetCoin("coin", amount, "reward", "Shop");
        User::Save();
    };
}

}  // namespace

std::unique_ptr<engine::WaitStep> SkinShop_v2::ShowRewardAds(const std::string& placement,
                                                             std::function<void()> onWatched,
                                                             std::shared_ptr<bool> watched) {
    auto done = std::make_shared<bool>(false);
    Analytics::EVENT_AdReward(Analytics::Ad_Action::start, placement, !User::IsRewardShown());
    Orbisk::Util::SimpleLoading::ShowFullOfScreen();
    Orbisk::Ads::AdManager::ShowRewardedVideo(
        [done, watched, placement, onWatched](Orbisk::Ads::Code code) {
            Orbisk::Util::SimpleLoading::HideFullOfScreen();
            if (code == Orbisk::Ads::Code::REWARED) {
                if (watched) *watched = true;
                Analytics::EVENT_AdReward(Analytics::Ad_Action::rewarded, placement, !User::IsRewardShown());
                User::SetIsRewardShown(true);
                if (onWatched) onWatched();
            } else {
                Script::CommonHelper::ShowFailedToast_Ads(static_cast<int>(code));
                Analytics::EVENT_AdReward(Analytics::Ad_Action::close, placement, !User::IsRewardShown());
            }
            *done = true;
        },
        placement, true, 5);
    return std::make_unique<engine::WaitUntil>([done] { return *done; });
}

engine::Routine SkinShop_v2::Co_PresentNewSkin(const Skin* skin) {
    if (!StartParam::PresentNewSkin) co_return;
    _presenting = true;
    co_yield StartParam::PresentNewSkin(skin);
    _presenting = false;
}

void SkinShop_v2::OnDestroy() {
    // The routine that would have unloaded the popup stops with the shop.
    if (_presenting && engine::SceneManager::GetSceneByName(kNewSkinScene))
        engine::SceneManager::UnloadScene(kNewSkinScene);
    _presenting = false;
}

engine::Routine SkinShop_v2::Co_TryGetSkinWithCoin(const Skin* skin) {
    co_yield nullptr;
    User::SetCoin(User::Coin() - skin->cost);
    if (StartParam::ShopType == EShopType::PEN)
        Analytics::EVENT_BuyShop01();
    else if (StartParam::ShopType == EShopType::THEME)
        Analytics::EVENT_BuyShop02();
    std::string shopName = std::to_string(static_cast<int>(StartParam::ShopType));
    for (const auto& m : Orbisk::Util::MembersOf<EShopType>())
        if (m.value == StartParam::ShopType) shopName = std::string(m.name);
    Analytics::Event_UseCoin("coin", skin->cost, "reward", "Shop" + shopName);
    User::SetSkinUnlocked(skin->id);
    TryAttachSkin(skin);
    User::Save();
    co_yield Co_PresentNewSkin(skin);
    User::Save();
    _lockedButtons = false;
}

engine::Routine SkinShop_v2::Co_TryGetSkinWithAds(const Skin* skin) {
    const int id = skin->id, cost = skin->cost;
    auto watched = std::make_shared<bool>(false);
    co_yield ShowRewardAds(ItemPlacement(id), PayWatchedAd(id, cost), watched);
    if (!*watched) {
        _lockedButtons = false;
        co_return;
    }
    if (User::IsSkinUnlocked(id)) {
        RefreshPreview(skin);
        RefreshAllContents();
        co_yield Co_PresentNewSkin(skin);
    }
    RefreshAllContents();
    User::Save();
    _lockedButtons = false;
}

engine::Routine SkinShop_v2::Co_TryGetShadowReward(const Skin* skin) {
    const int id = skin->id;
    auto watched = std::make_shared<bool>(false);
    engine::Log::Info("Loading Check [Co_TryGetShadowReward]");
    co_yield ShowRewardAds(ItemPlacement(id), PayShadowReward(id), watched);
    if (*watched) {
        RefreshPreview(skin);
        RefreshAllContents();
        co_yield Co_PresentNewSkin(skin);
    }
    _lockedButtons = false;
}

engine::Routine SkinShop_v2::Co_TryGetMoreCoin() {
    auto watched = std::make_shared<bool>(false);
    co_yield ShowRewardAds("shop_coin", PayMoreCoin(), watched);
    if (*watched) {
        co_yield nullptr;
        RefreshAllContents();
        if (BTN_GetMoreCoin) BTN_GetMoreCoin->SetInteractable(true);
    }
    _lockedButtons = false;
}
