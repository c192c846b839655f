/*
 * Runs a popup that animates a gauge from an old count to a new one over a darkened skin icon,
 * then offers the skin for a rewarded ad if the gauge is full. The inputs come from the static
 * StartParam, which has to be filled before Start runs. Start fills the view and launches the
 * gauge routine, and that routine decides which buttons appear. Claiming runs a second routine
 * that shows the ad, grants and equips the skin, and presents it. Every way out ends in OnClose,
 * which hands control to the opener's callback.
 */
#include "screens/shop/skin_unlock_v2.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "foundation/ui/simple_loading.h"
#include "foundation/util/collection_extensions.h"
#include "foundation/util/coroutine_util.h"
#include "foundation/util/coroutine_waiter.h"
#include "framework/ads/ad_manager.h"
#include "framework/analytics/analytics.h"
#include "framework/analytics/analytics_string.h"
#include "framework/profile/user.h"
#include "framework/statics/build_setting.h"
#include "framework/statics/extension_method.h"
#include "framework/statics/remote_config_extension.h"
#include "gameplay/drawing/skin_resource_manager.h"
#include "gameplay/progress/etc_helper.h"
#include "gameplay/progress/user_data_util.h"
#include "screens/shop/new_skin_v2.h"
#include "screens/widgets/common_helper.h"

using Orbisk::Core::Analytics;
using Orbisk::Core::User;
using Orbisk::Statics::ETapType;
using Orbisk::Statics::ExtensionMethod;
using Orbisk::Statics::RemoteConfigExtension;
using Orbisk::Util::CollectionExtensions;
using Orbisk::Util::CoroutineUtil;

namespace {

std::string TabName(ETapType tap) {
    switch (tap) {
        case ETapType::SKIN:
            return ExtensionMethod::Locale("UI_SHOP_TAP_PEN_SKIN");
        case ETapType::ACC:
            return ExtensionMethod::Locale("UI_SHOP_TAP_PEN_ACC");
        case ETapType::FRAME:
            return ExtensionMethod::Locale("UI_SHOP_TAP_THEME_FRAME");
        default:
            return "";
    }
}

// The skin id is appended so that ad events can be told apart by item; a null skin gives id 0.
std::string Placement(const Orbisk::Statics::Skin* skin) {
    return Orbisk::Core::AnalyticsString::NameOf(Orbisk::Core::AnalyticsString::AD_Placement::shadow_open) +
           std::to_string(skin ? skin->id : 0);
}

void Show(engine::Button* b, bool show) {
    if (b) b->gameObject()->SetActive(show);
}

bool Shown(const engine::Button* b) {
    return b && b->gameObject()->activeSelf();
}

}  // namespace

// Passes the references set up on the object through the clone map, so a new reference field needs
// a line here too.
void SkinUnlock_v2::RemapReferences(const engine::CloneMap& map) {
    map.Remap(IMG_Icon);
    map.Remap(IMG_IconBlack);
    map.Remap(TMP_Title);
    map.Remap(OBJ_HighLight);
    map.Remap(OBJ_FindFx);
    map.Remap(OBJ_Gauge);
    map.Remap(IMG_Gauge);
    map.Remap(TMP_GaugePercent);
    map.Remap(BTN_Next);
    map.Remap(BTN_Get);
    map.Remap(BTN_LostIt);
    map.Remap(TMP_Next);
    map.Remap(TMP_Get);
    map.Remap(TMP_LostIt);
    map.Remap(audioSource);
}

void SkinUnlock_v2::Start() {
    const Orbisk::Statics::Skin* skin = StartParam::NewSkin;
    if (!skin) {
        engine::Log::Error("[SkinUnlock_v2.Start] 스킨 정보가 없습니다.");
        // The opener's callback still runs when there is nothing to show, so an opener waiting on
        // it is not left hanging.
        OnClose();
        return;
    }
    if (TMP_Title)
        TMP_Title->SetText(ExtensionMethod::Locale("UI_SHOP_TAP_UNLOCKING", {TabName(skin->TapType())}));

    engine::Ref<SkinUnlock_v2> self = this;
    // Leaves each button with exactly one handler and hidden. Co_IncreaseGauge switches the right
    // ones on later, so no button can be tapped while the gauge is still moving.
    auto bind = [self](engine::Button* b, void (SkinUnlock_v2::*fn)()) {
        if (!b) return;
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self, fn] {
            if (self) (self.get()->*fn)();
        });
        b->gameObject()->SetActive(false);
    };
    bind(BTN_Next.get(), &SkinUnlock_v2::OnClose);
    bind(BTN_LostIt.get(), &SkinUnlock_v2::OnClose);
    bind(BTN_Get.get(), &SkinUnlock_v2::OnClickGet);

    std::shared_ptr<engine::Sprite> icon = Script::SkinResourceManager::Instance().GetIcon(skin);
    if (!icon) {
        engine::Log::Error("[SkinUnlock_v2.Start] 스킨의 아이콘을 찾을 수 없습니다. skinId: " +
                           std::to_string(skin->id) + ",  thumbnail: " + skin->ThumbnailPath());
        OnClose();
        return;
    }
    if (IMG_Icon) IMG_Icon->sprite = icon;
    if (IMG_IconBlack) IMG_IconBlack->sprite = icon;
    if (OBJ_Gauge) OBJ_Gauge->SetActive(true);
    // Draws the starting position now, because the routine waits half a second before it moves the
    // gauge.
    ShowGauge(static_cast<float>(StartParam::OldSkinCount));
    if (OBJ_HighLight) OBJ_HighLight->SetActive(false);
    if (OBJ_FindFx) OBJ_FindFx->SetActive(false);

    StartRoutine(Co_IncreaseGauge());

    Analytics::LogFirebase("popup_shadow_reward", Analytics::FB_PARAM::item_name, std::to_string(skin->id));
    Analytics::EVENT_AdReward(Analytics::Ad_Action::prompt, Placement(skin), !User::IsRewardShown());
}

// The dark icon drains as the gauge fills, but only between 1 - p and p, so the padding at both
// ends is skipped. With p = 0.1 and 2 of 4 collected, a is 0.5 and the dark fill is 0.9 - 0.5 *
// 0.8 = 0.5; it starts at 0.9 and ends at 0.1. The percentage is rounded down, so 1 of 3 reads
// 33%. A maximum of 0 shows an empty gauge.
void SkinUnlock_v2::ShowGauge(float count) {
    const int max = StartParam::MaxSkinCount;
    const float a = max > 0 ? count / static_cast<float>(max) : 0.0f;
    const float p = _iconBlockPercentPadding;
    if (IMG_IconBlack) IMG_IconBlack->SetFillAmount((1 - p) - a * (1 - 2 * p));
    if (IMG_Gauge) IMG_Gauge->SetFillAmount(a);
    if (TMP_GaugePercent)
        TMP_GaugePercent->SetText(std::to_string(static_cast<int>(std::floor(a * 100))) + "%");
}

engine::Routine SkinUnlock_v2::Co_IncreaseGauge() {
    // Tested after each co_yield, before any member is touched, since the popup may be gone by the
    // time the routine resumes.
    engine::Ref<SkinUnlock_v2> self = this;
    const int from = StartParam::OldSkinCount;
    const int max = StartParam::MaxSkinCount;
    // Counts beyond the maximum are cut off: from 1 to 5 with a maximum of 3 gives target 3 and
    // dist 2.
    const int target = std::min(StartParam::CurSkinCount, max);
    const int dist = target - from;
    engine::Log::Info(
        "curGauge: " + std::to_string(from) + ",  targetGauge: " + std::to_string(target) +
        ",  percent: " + engine::FormatNumber(max != 0 ? static_cast<double>(from) / max : 0.0));
    const int duration = CollectionExtensions::IntValue(
        RemoteConfigExtension::GetRemoteConfigValue("SHADOW_REWARD_INC_DURATION"), 0);
    co_yield CoroutineUtil::WaitForSeconds(0.5);
    if (!self) co_return;

    PlaySound("Sound/velotrace_gaugeup");
    float timer = 0;
    // Linear over `duration` seconds: from 1 with dist 2 and a duration of 2, the gauge stands at
    // 2 after one second. A duration of 0 skips the loop, so the division never sees it.
    while (timer < static_cast<float>(duration)) {
        ShowGauge(static_cast<float>(from) + static_cast<float>(dist) * timer / static_cast<float>(duration));
        co_yield nullptr;
        if (!self) co_return;
        timer += static_cast<float>(engine::Time::deltaTime());
    }
    // The last frame of the loop stops short of the end, so the exact target is set here.
    ShowGauge(static_cast<float>(target));
    co_yield CoroutineUtil::WaitForSeconds(0.25);
    if (!self) co_return;

    if (target == max) {
        // The skin is marked found and saved before the claim is offered, so declining leaves it
        // found but still locked.
        if (StartParam::NewSkin) User::SetSkinFound(StartParam::NewSkin->id);
        User::Save();
        if (OBJ_Gauge) OBJ_Gauge->SetActive(false);
        if (OBJ_HighLight) OBJ_HighLight->SetActive(true);
        if (OBJ_FindFx) OBJ_FindFx->SetActive(true);
        Show(BTN_Get.get(), true);
        const double wait = CollectionExtensions::DoubleValue(
            RemoteConfigExtension::GetRemoteConfigValue("SHADOW_REWARD_CLAIM_WAIT"), 0);
        // The claim button stands alone for this long before the button that gives the skin up
        // appears.
        co_yield CoroutineUtil::WaitForSeconds(wait);
        if (!self) co_return;
        Show(BTN_LostIt.get(), true);
    } else {
        User::Save();
        Show(BTN_Next.get(), true);
    }
}

void SkinUnlock_v2::OnClickGet() {
    if (_coTryGetSkin) return;
    // Held until the claim ends: it swallows further taps on the button and makes OnClose do
    // nothing while the ad or the presentation runs.
    _coTryGetSkin = true;
    StartRoutine(Co_TryGetSkin());
}

engine::Routine SkinUnlock_v2::Co_TryGetSkin() {
    engine::Ref<SkinUnlock_v2> self = this;
    const Orbisk::Statics::Skin* skin = StartParam::NewSkin;
    const std::string placement = Placement(skin);
    Orbisk::Util::CoroutineWaiter gate;
    // Shared with the ad callback, which may run after this routine has gone.
    auto claimed = std::make_shared<bool>(false);

    Analytics::EVENT_AdReward(Analytics::Ad_Action::start, placement, !User::IsRewardShown());
    Orbisk::Util::SimpleLoading::ShowFullOfScreen();
    engine::Ref<SkinUnlock_v2> host = this;
    Orbisk::Ads::AdManager::ShowRewardedVideo(
        [gate, claimed, placement, host](Orbisk::Ads::Code code) {
            Orbisk::Util::SimpleLoading::HideFullOfScreen();
            gate.Signal();
            if (code == Orbisk::Ads::Code::REWARED) {
                *claimed = true;
                if (host) host->PlaySound("Sound/velotrace_getskin");
                // Sent before SetIsRewardShown, because the last argument must still be true for
                // the user's first rewarded ad.
                Analytics::EVENT_AdReward(Analytics::Ad_Action::rewarded, placement, !User::IsRewardShown());
                User::SetIsRewardShown(true);
            } else {
                Script::CommonHelper::ShowFailedToast_Ads(static_cast<int>(code));
                Analytics::EVENT_AdReward(Analytics::Ad_Action::close, placement, !User::IsRewardShown());
            }
        },
        placement, true, 5);
    co_yield gate.Wait();
    if (!self) co_return;

    if (*claimed && skin) {
        // Unlocked, equipped and saved before the presentation starts, so the skin is kept even if
        // the popup disappears during it.
        User::SetSkinUnlocked(skin->id);
        Script::UserDataUtil::SelectSkin(skin, true);
        User::Save();
        co_yield NewSkin_v2::CoroutineOpen(skin);
        if (!self) co_return;
    }
    // Has to be cleared before OnClose, which returns early while it is set. An ad that was not
    // watched comes through here too, so the popup closes after either result.
    _coTryGetSkin = false;
    OnClose();
}

void SkinUnlock_v2::OnClose() {
    if (_coTryGetSkin) return;
    if (StartParam::OnClose) StartParam::OnClose();
}

// A missing audio source or clip only means silence, so callers need no checks of their own.
void SkinUnlock_v2::PlaySound(const std::string& clipname) {
    auto clip = engine::Resources::Load<engine::AudioClip>(clipname);
    if (!audioSource) return;
    if (Script::Helper::ETCHelper::ReturnSfxOption()) {
        audioSource->Stop();
        return;
    }
    if (clip) audioSource->PlayOneShot(clip);
}

// In development builds, key 0 replays the gauge with the same counts. It works only while the
// next button is showing, which means the previous run has ended below the maximum; hiding the
// button first keeps two runs from overlapping.
void SkinUnlock_v2::Update() {
    if (!Orbisk::BuildTools::BuildSetting::IS_DEV()) return;
    if (!engine::Input::GetKeyDown(engine::KeyCode::Alpha0) || !Shown(BTN_Next.get())) return;
    Show(BTN_Next.get(), false);
    StartRoutine(Co_IncreaseGauge());
}

namespace {
// StartParam is static and outlasts the popup, so its reset function is registered here.
const engine::RegisteredReset kReset{"SkinUnlock_v2::StartParam", &SkinUnlock_v2::StartParam::ResetForTests};
}  // namespace
