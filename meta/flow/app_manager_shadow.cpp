// AppManager: shadow rewards. A first clear adds pieces to the shadow-reward skin of the lowest
// shadow order that is neither owned, found nor full, stores them at once (a full gauge also
// marks the skin found, so it stays claimable in the shop whatever becomes of the popup), and
// the session loop then shows the popup scene with the old and new counts.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "foundation/util/collection_extensions.h"
#include "foundation/util/coroutine_waiter.h"
#include "framework/analytics/analytics.h"
#include "framework/profile/user.h"
#include "framework/statics/data_base.h"
#include "framework/statics/remote_config_extension.h"
#include "meta/flow/app_manager.h"
#include "screens/shop/skin_unlock_v2.h"

namespace Script {

using Orbisk::Core::User;
using Orbisk::Statics::Skin;

namespace {

int RemoteInt(const char* key) {
    return Orbisk::Util::CollectionExtensions::IntValue(
        Orbisk::Statics::RemoteConfigExtension::GetRemoteConfigValue(key), 0);
}

}  // namespace

void AppManager::TryFindShadowReward() {
    shadowRewardTarget = nullptr;
    if (!isFirstClearStage) return;

    const int max = RemoteInt("SHADOW_REWARD_MAX");
    const Skin* target = nullptr;
    for (const Skin* skin :
         Orbisk::Statics::DataBase::GetValues<Skin>(Orbisk::Statics::DataBase::TYPE_BY::ID)) {
        if (!skin || skin->SkinPriceType() != Orbisk::Statics::ESkinPriceType::ShadowReward) continue;
        if (User::IsSkinUnlocked(skin->id) || User::IsSkinFound(skin->id) ||
            User::GetSkinCnt(skin->id) >= max)
            continue;
        if (!target || skin->shadow_order < target->shadow_order) target = skin;
    }
    if (!target) return;
    shadowRewardTarget = target;

    const int increase = RemoteInt("SHADOW_REWARD_INCREASE");
    const int full = RemoteInt("SHADOW_REWARD_MAX");
    const int old = User::GetSkinCnt(target->id);
    SkinUnlock_v2::StartParam::OldSkinCount = old;
    SkinUnlock_v2::StartParam::CurSkinCount = std::min(old + increase, full);
    SkinUnlock_v2::StartParam::MaxSkinCount = full;
    SkinUnlock_v2::StartParam::NewSkin = target;

    if (old == 0)
        Orbisk::Core::Analytics::EVENT_StartShade(target->order);
    else if (SkinUnlock_v2::StartParam::CurSkinCount == SkinUnlock_v2::StartParam::MaxSkinCount)
        Orbisk::Core::Analytics::EVENT_EndShade(target->order);

    User::IncreaseSkinCnt(target->id, SkinUnlock_v2::StartParam::CurSkinCount - old);
    if (SkinUnlock_v2::StartParam::CurSkinCount >= full) User::SetSkinFound(target->id);
    User::Save();
}

engine::Routine AppManager::CoroutineTryShowShadowReward() {
    if (!engine::SceneManager::IsRegistered(SkinUnlock_v2::SCENE_NAME)) {
        engine::Log::Warning(
            "[AppManager - CoroutineTryShowShadowReward] the popup scene is not in this build");
        co_return;
    }
    Orbisk::Util::CoroutineWaiter waiter;
    SkinUnlock_v2::StartParam::OnClose = [waiter] { waiter.Signal(); };
    engine::SceneManager::LoadScene(SkinUnlock_v2::SCENE_NAME, engine::LoadSceneMode::Additive);
    co_yield waiter.Wait();
    engine::SceneManager::UnloadScene(SkinUnlock_v2::SCENE_NAME);
}

}  // namespace Script
