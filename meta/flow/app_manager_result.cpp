// AppManager: the result of a regular level: the flash, the capture (which stores the clear and
// writes its image), the camera on the picture's photo, stars, the next-unlock bar, the coin
// reward taken plainly or tripled by a rewarded ad, and the payment.
#include <cmath>

#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "foundation/ui/simple_loading.h"
#include "foundation/util/coroutine_util.h"
#include "framework/ads/ad_manager.h"
#include "framework/analytics/analytics.h"
#include "framework/profile/user.h"
#include "framework/statics/remote_config_extension.h"
#include "gameplay/progress/level_helper.h"
#include "meta/flow/app_manager.h"
#include "meta/gallery/config.h"
#include "screens/widgets/common_helper.h"

namespace Script {

using Helper::LevelHelper;
using Orbisk::Core::Analytics;
using Orbisk::Core::AnalyticsString;
using Orbisk::Core::User;
using Orbisk::Util::CoroutineUtil;
using Orbisk::Util::SimpleLoading;

namespace {
// One key for the ad request and its prompt, start, close and rewarded events, so the steps of a
// claim can be matched in analytics.
constexpr const char* kAd3x = "levelend_ad3x";
}  // namespace

// Reads the curve at stars / 3 and uses the result as the share of the way from minClearCoin to
// maxClearCoin. With 10 and 50 coins and a curve value of 0.5 the reward is 30; with 10 and 15 the
// exact 12.5 becomes 12.
int AppManager::CalculateClearCoin(double stars) const {
    const float c = coinCurve.Evaluate(static_cast<float>(stars / 3.0));
    // The clamp keeps a curve that dips below 0 or overshoots 1 from paying outside the two
    // limits.
    const double share = std::clamp(static_cast<double>(c), 0.0, 1.0);
    // Halves go to the even neighbour (the default rounding mode).
    return static_cast<int>(std::nearbyint(minClearCoin + (maxClearCoin - minClearCoin) * share));
}

// Plays the result in order and then idles until a claim moves currentState off Result. The object
// can be destroyed while the routine is suspended, so self is checked after a wait before any
// member is touched.
engine::Routine AppManager::CoroutineStateResult() {
    engine::Ref<AppManager> self = this;
    engine::Ref<GameManager> gm = gameManager;
    currentState = State::Result;
    // A result without the photo's place makes no lookup: no earlier lookup's item may show.
    shadowRewardTarget = nullptr;
    // The last argument stays true until a rewarded ad sets the flag in OnClickClaimAdsCoin.
    Analytics::EVENT_AdReward(Analytics::Ad_Action::prompt, kAd3x, !User::IsRewardShown());
    for (engine::Object* diary : {diaryGroup_1.get(), diaryGroup_2.get(), diaryGroup_3.get()})
        if (diary) diary->SetActive(false);
    if (completeFX) completeFX->SetActive(true);
    co_yield CoroutineUtil::WaitForSeconds(1.25);
    if (!self) co_return;

    // The white goes up here and comes down only in CoroutineHideWhite, so the capture, the
    // gallery refresh and the camera jump all run in between.
    if (panelResult) {
        panelResult->ActiveGroup(true);
        panelResult->ShowWhite();
    }
    co_yield CoroutineUtil::WaitForSeconds(0.125);
    if (!self) co_return;

    if (captureCam && gm) {
        // Made before the yield: temporaries do not live through it.
        std::function<void(std::shared_ptr<engine::Texture>)> onCaptured =
            [self](std::shared_ptr<engine::Texture> tex) {
                if (self) self->SaveLevelData(std::move(tex));
            };
        // A level without an envNote is captured as not being a grid.
        engine::Routine capture = captureCam->CoroutineCapture(
            gm->envNote && gm->envNote->IsGrid(), gm->drawingSpace.get(), gm->map.get(), onCaptured);
        co_yield std::move(capture);
    }
    // From here to the next yield gm is read directly, so a manager lost during the capture ends
    // the result.
    if (!self || !gm) co_return;

    PlaySound("Sound/velotrace_levelend");
    // Uses the target's own chapter and level, while SaveLevelData stores under the numbers that
    // gm reports. It runs before the gallery is refreshed, so the refresh can find the clear.
    if (IsSpecialTarget()) LevelHelper::AddClear(targetChapter, targetLevel, gm->starCount, true);
    SetGallery(1, false);

    // The gallery may have been paged elsewhere before the level started from the lobby: its
    // centred page becomes the played level's chapter before that chapter's photo is looked up.
    if (gallery) {
        // The page index has to change first: RefreshNavi and RefreshNaviButton work out the dots,
        // the page text and the arrows from it.
        gallery->RefreshChapterIndex(targetChapter);
        gallery->RefreshContents(true, false, -1);
        gallery->RefreshNavi();
        gallery->RefreshNaviButton();
    }
    engine::Vector3 photo;
    if (gallery && gallery->GetPhotoWorldPosition_FromTargetChapter(targetLevel, photo)) {
        if (mainCamTransform) {
            // The offset is added to the photo's world position: a photo at (2, 10, 0) puts the
            // camera at (2, 3.07, 0.44).
            mainCamTransform->SetPosition(photo + engine::Vector3(0, -6.93f, 0.44f));
            mainCamTransform->SetLocalRotation(engine::Quaternion::Euler(-90, 0, 0));
        }
        // Must follow SaveLevelData, which has stored the clear and written the image by now; the
        // photo's record would otherwise be renewed from the old state.
        if (gameSettings) gallery->UpdatePhotoData(gameSettings->GetLevelKey(targetChapter, targetLevel));
        gallery->PlayHide_AllPhoto_FromTargetChapter_Without(targetLevel);
        gallery->PlayHide_Info(true);
        // This adds shadow pieces and saves them at once, so it belongs to a single place in the
        // result; a repeat could add pieces again.
        TryFindShadowReward();
    } else {
        SetCamStateImmediate(CamPivotType::Gallery);
    }
    // The coins fly into the display whether or not the picture has its photo place yet.
    if (coinHud) coinHud->gameObject()->SetActive(true);
    co_yield nullptr;
    if (!self || !gm) co_return;

    // Copied because the later waits check only self, and gm may be gone when the coins are worked
    // out.
    const double stars = gm->starCount;
    if (panelResult) {
        co_yield panelResult->CoroutineHideWhite(0.25f);
        if (!self) co_return;
        co_yield panelResult->CoroutineShowStar(stars);
        if (!self) co_return;
        if (!IsSpecialTarget())
            co_yield panelResult->CoroutineShowNextUnlock(prevNextUnlockFill, isFirstClearStage, targetLevel);
        if (!self) co_return;
    }

    // Set before either claim button is switched on, since both click handlers use this amount as
    // it stands.
    obtainCoin = CalculateClearCoin(stars);
    if (panelResult) {
        panelResult->SetCoinText(obtainCoin);
        panelResult->ActiveButtonClaimAdsCoin(true);
    }
    // The ad button is already up; the plain claim follows 0.75 seconds later.
    co_yield CoroutineUtil::WaitForSeconds(0.75);
    if (!self) co_return;
    if (panelResult) panelResult->ActiveButtonGetCoin(true);
    while (self && currentState == State::Result) co_yield nullptr;
}

// Only changes the state and logs the untouched amount; the payment itself is made in
// CoroutineObtainCoin. A second tap finds the state changed and does nothing.
void AppManager::OnClickGetCoin() {
    if (currentState != State::Result) return;
    currentState = State::Result_ObtainCoin;
    Analytics::Event_GetCoin(AnalyticsString::COIN, obtainCoin,
                             AnalyticsString::NameOf(AnalyticsString::ItemType::reward),
                             AnalyticsString::NameOf(AnalyticsString::ItemID::LevelEnd));
}

// The state stays Result while the ad runs and changes only in the callback, so an ad that fails
// or is closed leaves both ways of claiming open.
void AppManager::OnClickClaimAdsCoin() {
    if (currentState != State::Result) return;
    Analytics::EVENT_AdReward(Analytics::Ad_Action::start, kAd3x, !User::IsRewardShown());
    SimpleLoading::ShowFullOfScreen();
    engine::Ref<AppManager> self = this;
    Orbisk::Ads::AdManager::ShowRewardedVideo(
        [self](Orbisk::Ads::Code code) {
            // Taken down before the code is looked at, so no outcome leaves the loading screen up.
            SimpleLoading::HideFullOfScreen();
            if (code != Orbisk::Ads::Code::REWARED) {
                CommonHelper::ShowFailedToast_Ads(static_cast<int>(code));
                Analytics::EVENT_AdReward(Analytics::Ad_Action::close, kAd3x, !User::IsRewardShown());
                return;
            }
            // Checked again because the ad takes time: the object may be gone or the reward
            // already claimed. Leaving Result right after the multiplication keeps it from being
            // tripled twice; 30 coins become 90 once.
            if (self && self->currentState == State::Result) {
                self->obtainCoin *= 3;
                self->currentState = State::Result_ObtainCoin;
                Analytics::Event_GetCoin(AnalyticsString::COIN, self->obtainCoin,
                                         AnalyticsString::NameOf(AnalyticsString::ItemType::reward),
                                         AnalyticsString::NameOf(AnalyticsString::ItemID::LevelendAd3x));
            }
            // Logged before the flag is set, so the first reward still reports true and later ones
            // false.
            Analytics::EVENT_AdReward(Analytics::Ad_Action::rewarded, kAd3x, !User::IsRewardShown());
            User::SetIsRewardShown(true);
        },
        kAd3x, true, 5);
}

// Pays and saves before the wait, so leaving during those 1.25 seconds loses no coins. obtainCoin
// keeps its value until the wait ends, so this must run once per claim.
engine::Routine AppManager::CoroutineObtainCoin() {
    engine::Ref<AppManager> self = this;
    User::SetCoin(User::Coin() + obtainCoin);
    User::Save();
    co_yield CoroutineUtil::WaitForSeconds(1.25);
    if (self) obtainCoin = 0;
}

// Shows the capture, stores the clear, then writes the image. A null capture skips only the last
// step: the clear is stored all the same.
void AppManager::SaveLevelData(std::shared_ptr<engine::Texture> capture) {
    engine::Ref<GameManager> gm = gameManager;
    engine::Log::Info("[SaveLevelData] Begin. chapter: " + std::to_string(gm ? gm->Chapter() : 0) +
                      ",  level: " + std::to_string(gm ? gm->Level() : 0) + ",  starCount: " +
                      (gm ? engine::FormatNumber(gm->starCount) : std::string("0")) + ",  AB: " +
                      Orbisk::Statics::RemoteConfigExtension::GetRemoteConfigValue("AB_PLAY_FLOW"));
    if (!panelResult) {
        engine::Log::Info("[SaveLevelData] End.  null == panelResult");
        return;
    }
    panelResult->SetCapture(capture);
    if (!gm || !gm->levelSettings) {
        engine::Log::Info("[SaveLevelData] End. null == levelSettings");
        return;
    }
    // The image's file name is built from this key, and Gallery::LoadCaptureTex builds the same
    // path from the level's key when it reads the image back.
    const int levelKey = gm->levelSettings->Key();
    // The capture belongs to a stored clear: a clear not stored (fewer stars, or a failed save)
    // keeps the earlier image.
    if (!LevelHelper::AddClear(gm->Chapter(), gm->Level(), gm->starCount, true)) {
        engine::Log::Info("[SaveLevelData] End. failed to add clear. levelKey: " + std::to_string(levelKey));
        return;
    }
    if (!capture) {
        engine::Log::Info("[SaveLevelData] End. null == _tex");
        return;
    }
    const std::string png = capture->EncodeToPNG();
    // An empty encoding counts as a failed write. The clear is already stored by then and stays
    // stored.
    if (png.empty() || !engine::Files::WriteAtomic(Config::GetLevelCapturePath(levelKey), png)) {
        engine::Log::Error("[SaveLevelData] End. the capture of level " + std::to_string(levelKey) +
                           " was not written");
        return;
    }
    engine::Log::Info("[SaveLevelData] End.");
}

}  // namespace Script
