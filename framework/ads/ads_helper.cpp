/*
 * Decides whether a moment in the game should lead to an interstitial and passes the requests that
 * qualify to AdManager's paced show. ShowWithProb and ShowWithLevelEnd both report a prompt, apply
 * their own test and meet in _ShowInterstitial, which handles the development skip switch and the
 * first request of the process. A request turned away here still runs doneCallback, so the game
 * flow can go on; callers must expect it inside the call as well as later.
 */
#include "framework/ads/ads_helper.h"

#include <cmath>
#include <cstdint>
#include <random>

#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/reset_registry.h"
#include "foundation/util/collection_extensions.h"
#include "framework/ads/ad_manager.h"
#include "framework/ads/ads_analytics.h"
#include "framework/profile/user.h"
#include "framework/statics/build_setting.h"
#include "framework/statics/remote_config_extension.h"

namespace Orbisk::Kestrune {

using Orbisk::Ads::AdEventAction;
using Orbisk::Ads::AdManager;
using Orbisk::Ads::AdsAnalytics;
using Orbisk::Core::User;

namespace {
// True once per process, unlike AdManager::IsFirstInterstitial, which is remembered in the
// preferences.
bool gIsFirstInterstitial = true;
std::function<bool(int)>& ReviewQuery() {
    static std::function<bool(int)> q;
    return q;
}
std::function<int()>& RandomSource() {
    static std::function<int()> r;
    return r;
}
// An injected source replaces the generator and its value is used unchecked. The built-in one is
// seeded once and gives whole numbers from 0 to 99, both included.
int Roll() {
    if (RandomSource()) return RandomSource()();
    static std::mt19937 rng(std::random_device{}());
    return std::uniform_int_distribution<int>(0, 99)(rng);
}
std::string Remote(const std::string& key) {
    return Orbisk::Statics::RemoteConfigExtension::GetRemoteConfigValue(key);
}
void L(const char* func, const std::string& log) {
    AdsHelper::PrintLog(AdsHelper::ELogClassName::Interstitial, func, log);
}
}  // namespace

void AdsHelper::PrintLog(ELogClassName className, const std::string& funcName, const std::string& log) {
    // Only development builds write these lines, but callers have already built the text by then.
    if (!Orbisk::BuildTools::BuildSetting::IS_DEV()) return;
    const char* cls = className == ELogClassName::Interstitial ? "Interstitial" : "RewardedVideo";
    engine::Log::Info(std::string("[") + cls + "." + funcName + "] " + log);
}

// The query receives the stage number; true means no interstitial at the end of that stage. An
// empty function removes the test.
void AdsHelper::SetReviewStageQuery(std::function<bool(int)> q) {
    ReviewQuery() = std::move(q);
}

const char* AdsHelper::Interstitial::PlacementName(EPlacement p) {
    switch (p) {
        case EPlacement::Unknown:
            return "Unknown";
        case EPlacement::levelend:
            return "levelend";
        case EPlacement::shopback:
            return "shopback";
        case EPlacement::dailyend:
            return "dailyend";
        case EPlacement::galleryenter:
            return "galleryenter";
    }
    return "Unknown";
}

void AdsHelper::Interstitial::SetRandomSource(std::function<int()> source) {
    RandomSource() = std::move(source);
}

void AdsHelper::Interstitial::ResetForTests() {
    gIsFirstInterstitial = true;
    RandomSource() = nullptr;
    ReviewQuery() = nullptr;
}

// The stored switch counts only in development builds, so a 1 left in the preferences has no
// effect elsewhere.
bool AdsHelper::Interstitial::IsOnSkippedCheat() {
    return Orbisk::BuildTools::BuildSetting::IS_DEV() && engine::Prefs::GetInt(KEY_IS_SKIPPED_CHEAT, 0) == 1;
}

void AdsHelper::Interstitial::SetIsOnSkippedCheat(bool v) {
    engine::Prefs::SetInt(KEY_IS_SKIPPED_CHEAT, v ? 1 : 0);
    engine::Prefs::Save();
}

bool AdsHelper::Interstitial::IsAdReady() {
    return AdManager::IsInterstitialReady();
}

// The prompt is reported before the roll, so prompts count opportunities and not attempts to show.
void AdsHelper::Interstitial::ShowWithProb(EPlacement placement, const std::string& probRemoteKey,
                                           std::function<void()> doneCallback) {
    std::string name = PlacementName(placement);
    L("ShowWithProb", "Begin. placement: " + name);
    AdsAnalytics::InterstitialEvent(AdEventAction::prompt, name);
    // The remote value is a percentage compared with the roll: with 40, a roll of 12 goes on to
    // the show and a roll of 75 runs doneCallback at once.
    int p = Orbisk::Util::CollectionExtensions::IntValue(Remote(probRemoteKey), 0);
    int r = Roll();
    if (p >= r) {
        _ShowInterstitial(name, std::move(doneCallback));
        L("ShowWithProb", "End.");
        return;
    }
    L("ShowWithProb", "out of the odds. probRemoteKey: " + probRemoteKey + ",  prob: " + std::to_string(p) +
                          ",  rand: " + std::to_string(r));
    if (doneCallback) doneCallback();
}

void AdsHelper::Interstitial::ShowWithLevelEnd(std::function<void()> doneCallback) {
    int stage = User::Stage();
    L("ShowWithLevelEnd", "Begin. stage: " + std::to_string(stage));
    AdsAnalytics::InterstitialEvent(AdEventAction::prompt, "levelend");
    // The prompt above is already recorded when the query stops a stage.
    if (ReviewQuery() && ReviewQuery()(stage)) {
        L("ShowWithLevelEnd", "Review stage. stage: " + std::to_string(stage));
        if (doneCallback) doneCallback();
        return;
    }
    _ShowInterstitial("levelend", std::move(doneCallback));
    L("ShowWithLevelEnd", "End.");
}

void AdsHelper::Interstitial::_ShowInterstitial(const std::string& placement,
                                                std::function<void()> doneCallback) {
    L("_ShowInterstitial", "Begin. placement: " + placement);
    // Tested before the first-request mark, so a skipped request does not use that mark up.
    if (IsOnSkippedCheat()) {
        L("_ShowInterstitial", "Is on Skipped cheat. placement: " + placement);
        if (doneCallback) doneCallback();
        return;
    }
    if (gIsFirstInterstitial) {
        gIsFirstInterstitial = false;
        float interval = Orbisk::Util::CollectionExtensions::FloatValue(Remote("IS_INTERVAL"), 0);
        // The remote row is a whole number of seconds: what no int holds takes the fallback.
        if (!std::isfinite(interval) || std::fabs(interval) > static_cast<float>(INT32_MAX)) interval = 0;
        // Moves the last ad time back so that the first request need not wait out the cooldown.
        // With IS_INTERVAL 30 it becomes 31 seconds ago, which IsIntervalOver accepts; the extra
        // second keeps it clear of the limit.
        User::SetLastAdTime(engine::DateTime::Now().AddSeconds(-(static_cast<double>(interval) + 1)));
    }
    AdManager::ShowInterstitialByCondition(std::move(doneCallback), placement);
    L("_ShowInterstitial", "End. placement: " + placement);
}

namespace {
// Restores the first-request mark and drops the injected random source and stage query; the stored
// skip switch is left as it is.
const engine::RegisteredReset kReset{"Orbisk::Kestrune::AdsHelper::Interstitial",
                                     &AdsHelper::Interstitial::ResetForTests};
}  // namespace

}  // namespace Orbisk::Kestrune
