// The ad side of the analytics facade: ad events, mediation hooks and impression accounting.
#include <cstdint>
#include <sstream>

#include "engine/core/log.h"
#include "foundation/util/development_build.h"
#include "framework/analytics/adjust_events.h"
#include "framework/analytics/analytics.h"
#include "framework/analytics/analytics_state.h"
#include "framework/profile/user.h"
#include "sdk/ad_types.h"
#include "sdk/analytics_attribution.h"
#include "sdk/analytics_play.h"
#include "sdk/analytics_social.h"

namespace Orbisk::Core {

using namespace detail;

namespace {

std::string P(FB_PARAM p) {
    return NameOf(p);
}

// Sends one ad event to the second analytics SDK, under the network name SDK_NAME whichever
// network filled the ad. An error or duration that the caller leaves out goes on as an empty
// optional.
void PlayAd(sdk::AdAction action, sdk::AdType type, const std::string& placement,
            std::optional<sdk::AdError> error = std::nullopt,
            std::optional<int64_t> duration = std::nullopt) {
    sdk::AdEvent e;
    e.action = action;
    e.type = type;
    e.network = Analytics::SDK_NAME;
    e.placement = placement;
    e.error = error;
    e.durationMs = duration;
    sdk::PlayAnalytics::Instance().AddAdEvent(e);
}

// The two parameters that open the interstitial, rewarded and app-open events. Callers append
// their own after these and call AddTail last, so the order is placement, action, own parameters,
// extras, user properties.
Params AdParams(const std::string& placement, Ad_Action action) {
    return {{P(FB_PARAM::placement), placement}, {P(FB_PARAM::action), NameOf(action)}};
}

std::string Describe(const sdk::AdInfo& i) {
    std::ostringstream s;
    s << "AdInfo{adUnitIdentifier=" << i.adUnitIdentifier << ", adFormat=" << i.adFormat
      << ", networkName=" << i.networkName << ", networkPlacement=" << i.networkPlacement
      << ", placement=" << i.placement << ", creativeIdentifier=" << i.creativeIdentifier
      << ", revenue=" << i.revenue << ", revenuePrecision=" << i.revenuePrecision << "}";
    return s.str();
}

// Raises one stored counter through its accessor pair, so the interstitial and rewarded counts
// share this body. A stored 4 becomes 5, and 5 is what the event carries. The LogFirebase call is
// gated but the counter is not, so the backend can see gaps in the numbers.
void CountImpression(int (*get)(), void (*set)(int), const char* eventName) {
    int n = get() + 1;
    set(n);
    Analytics::LogFirebase(eventName, FB_PARAM::count, n);
    User::Save();
}

}  // namespace

/* AD EVENTS */

void Analytics::EVENT_AdInterstitial(Ad_Action action, const std::string& placement) {
    // Only a start replaces the remembered placement. HandleAdRevenuePaidEvent reads it later to
    // label the impression.
    if (action == Ad_Action::start) State().interstitialPlacement = placement;
    Params p = AdParams(placement, action);
    AddTail(p, true);
    sdk::BackendAnalytics::Instance().LogEvent(NameOf(FB_EVENT::ad_interstitial), p);  // not gated
    // Load and show failures both reach the second SDK as FailedShow with an unknown error.
    // Actions other than these three go to the backend alone.
    if (action == Ad_Action::impression)
        PlayAd(sdk::AdAction::Show, sdk::AdType::Interstitial, placement);
    else if (action == Ad_Action::fail_show || action == Ad_Action::fail_load)
        PlayAd(sdk::AdAction::FailedShow, sdk::AdType::Interstitial, placement, sdk::AdError::Unknown);
}

void Analytics::EVENT_AdReward(Ad_Action action, const std::string& placement, bool isFirst) {
    // Kept for the impression that HandleAdRevenuePaidEvent reports, as with interstitials.
    if (action == Ad_Action::start) State().rewardPlacement = placement;
    Params p = AdParams(placement, action);
    p.emplace_back(P(FB_PARAM::is_first), isFirst ? 1 : 0);
    AddTail(p, true);
    SendGated(NameOf(FB_EVENT::ad_rewarded), p);
    // A substring match: "shopcoin", "shop_coin" and "skinshop" all qualify, "levelend" does not.
    // The marker behind SendAttributionOnce limits this to the first such reward, so a new
    // placement name containing "shop" can use it up.
    if (action == Ad_Action::rewarded && placement.find("shop") != std::string::npos)
        SendAttributionOnce("first_shop_ad_reward");
    if (action == Ad_Action::rewarded) {
        PlayAd(sdk::AdAction::RewardReceived, sdk::AdType::RewardedVideo, placement);
    } else if (action == Ad_Action::close) {
        PlayAd(sdk::AdAction::FailedShow, sdk::AdType::RewardedVideo, placement, sdk::AdError::Unknown);
    } else if (action == Ad_Action::start) {
        // Ends the timer that HandleRewardedAdOpening starts and OnApplicationPause pauses or
        // resumes. The placement is the key, so all of these calls must pass the identical string.
        int64_t duration = sdk::PlayAnalytics::Instance().StopTimer(placement);
        PlayAd(sdk::AdAction::Show, sdk::AdType::RewardedVideo, placement, std::nullopt, duration);
    }
}

void Analytics::EVENT_AdOpen(Ad_Action action, const std::string& placement) {
    Params p = AdParams(placement, action);
    AddTail(p, true);
    sdk::BackendAnalytics::Instance().LogEvent(NameOf(FB_EVENT::ad_open), p);
}

/* MEDIATION HOOKS */

void Analytics::HandleInterstitialFailedToLoad(const std::string& placement, int code) {
    // Load and show failures share this field, so the later one wins. Storing the code before the
    // event is built lets a parameter provider that reads the latest error see this failure, not
    // the previous one.
    State().latestInterstitialError = code;
    EVENT_AdInterstitial(Ad_Action::fail_load, placement);
}

void Analytics::HandleInterstitialFailedToShow(const std::string& placement, int code) {
    State().latestInterstitialError = code;
    EVENT_AdInterstitial(Ad_Action::fail_show, placement);
}

void Analytics::HandleRewardedAdFailedToLoad(const std::string& placement, int code) {
    State().latestRewardedVideoError = code;
    // Failures go out with is_first as 0, since the hook receives no such information.
    EVENT_AdReward(Ad_Action::fail_load, placement, false);
}

void Analytics::HandleRewardedAdFailedToShow(const std::string& placement, int code) {
    State().latestRewardedVideoError = code;
    EVENT_AdReward(Ad_Action::fail_show, placement, false);
}

void Analytics::HandleRewardedAdOpening(const std::string& placement) {
    sdk::PlayAnalytics::Instance().StartTimer(placement);
}

void Analytics::OnApplicationPause(bool pauseStatus, const std::string& placement) {
    if (pauseStatus)
        sdk::PlayAnalytics::Instance().PauseTimer(placement);
    else
        sdk::PlayAnalytics::Instance().ResumeTimer(placement);
}

void Analytics::HandleInterstitialLeftApplication(const std::string& placement) {
    PlayAd(sdk::AdAction::Clicked, sdk::AdType::Interstitial, placement);
}

void Analytics::HandleBannerOpened() {
    PlayAd(sdk::AdAction::Clicked, sdk::AdType::Banner, "");
}

void Analytics::HandleAdClickedEvent(const std::string&) {
    if (SocialReady()) sdk::SocialSdk::Instance().LogAppEvent("AdClick");
}

// These three hooks send nothing. Impressions are reported from the revenue callback instead.
void Analytics::HandleInterstitialOpened(const std::string&) {}
void Analytics::HandleUserEarnedReward(const std::string&) {}
void Analytics::HandleRewardedAdClosed(const std::string&) {}

void Analytics::HandleBannerFailedToLoad(int) {
    PlayAd(sdk::AdAction::FailedShow, sdk::AdType::Banner, "", sdk::AdError::Unknown);
}

// The code is ignored and every error maps to Unknown; the raw codes stay available through the
// latest-error accessors.
sdk::AdError Analytics::getLatestAdError(int) {
    return sdk::AdError::Unknown;
}

// Counts the impression overall, then by type; types other than rewarded and interstitial get only
// the overall count. The placement is the one remembered at the last start, not adInfo->placement.
// A null adInfo still counts, because only the final call needs it.
void Analytics::HandleAdRevenuePaidEvent(AD_TYPE adType, const std::string& adUnitId,
                                         const sdk::AdInfo* adInfo) {
    EVENT_AdImpression();
    if (adType == AD_TYPE::reward_video) {
        EVENT_AdReward(Ad_Action::impression, State().rewardPlacement, false);
        EVENT_RvImpression();
    } else if (adType == AD_TYPE::interstitial) {
        EVENT_AdInterstitial(Ad_Action::impression, State().interstitialPlacement);
        EVENT_IsImpression();
    }
    _HandleAdRevenuePaidEvent(adType, adUnitId, adInfo);
}

/* IMPRESSION ACCOUNTING */

void Analytics::EVENT_AdImpression() {
    // Holds at INT32_MAX, because one more increment would overflow a signed int.
    int n = User::AdImpressionCount() < INT32_MAX ? User::AdImpressionCount() + 1 : INT32_MAX;
    User::SetAdImpressionCount(n);
    LogFirebase(NameOf(FB_EVENT::ad_impression_end), FB_PARAM::count, n);
    User::Save();
    // The count rises by one per call, so each milestone is met once as it climbs: 3 sends
    // "ad_impression_3", 4 sends nothing. This loop sits outside the SocialReady check below.
    for (int milestone : {1, 3, 5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100})
        if (n == milestone) SendAttribution("ad_impression_" + std::to_string(n));
    if (SocialReady()) {
        auto& social = sdk::SocialSdk::Instance();
        social.LogAppEvent("AdImpression");
        // Tens up to 100 only: 20 sends "AdImpression_20", while 3 and 110 send just the plain
        // event above.
        if (n >= 1 && n <= 100 && n % 10 == 0) social.LogAppEvent("AdImpression_" + std::to_string(n));
    }
}

void Analytics::EVENT_IsImpression() {
    CountImpression(&User::IsImpressionCount, &User::SetIsImpressionCount, "ad_interstital_end");
}

void Analytics::EVENT_RvImpression() {
    CountImpression(&User::RvImpressionCount, &User::SetRvImpressionCount, "ad_rewarded_end");
}

// The type and unit id arguments are unused; all values come from adInfo.
void Analytics::_HandleAdRevenuePaidEvent(AD_TYPE, const std::string&, const sdk::AdInfo* adInfo) {
    if (!adInfo) return;
    if (Orbisk::Util::DevelopmentBuild::IsDev()) engine::Log::Info(Describe(*adInfo));
    // The revenue goes out twice, under the backend's standard value parameter and under
    // "revenue".
    Params p{{sdk::BackendAnalytics::ParameterAdPlatform, SDK_NAME},
             {sdk::BackendAnalytics::ParameterAdSource, adInfo->networkName},
             {sdk::BackendAnalytics::ParameterAdUnitName, adInfo->adUnitIdentifier},
             {sdk::BackendAnalytics::ParameterAdFormat, adInfo->adFormat},
             {sdk::BackendAnalytics::ParameterCurrency, "USD"},
             {sdk::BackendAnalytics::ParameterValue, adInfo->revenue},
             {"revenue", adInfo->revenue}};
    SendGated(sdk::BackendAnalytics::EventAdImpression, p);
    // Not gated: the attribution SDK gets the revenue even when SendGated above drops the backend
    // event.
    sdk::AdRevenue r;
    r.source = "applovin_max_sdk";
    r.revenue = adInfo->revenue;
    r.currency = "USD";
    r.network = adInfo->networkName;
    r.adUnit = adInfo->adUnitIdentifier;
    r.placement = adInfo->placement;
    sdk::AttributionSdk::Instance().TrackAdRevenue(r);
}

// Leaves the impression counters and the attribution SDK untouched, so this revenue is not tracked
// there.
void Analytics::_SendInvalidUnitId(AD_TYPE adType, const sdk::AdInfo* adInfo) {
    if (!adInfo) return;
    Params p{{sdk::BackendAnalytics::ParameterAdPlatform, SDK_NAME},
             {sdk::BackendAnalytics::ParameterAdSource, adInfo->networkName},
             {sdk::BackendAnalytics::ParameterAdUnitName, adInfo->adUnitIdentifier},
             {sdk::BackendAnalytics::ParameterAdFormat, adInfo->adFormat},
             {"ad_type", NameOf(adType)},
             {sdk::BackendAnalytics::ParameterCurrency, "USD"},
             {sdk::BackendAnalytics::ParameterValue, adInfo->revenue},
             {"revenue", adInfo->revenue}};
    SendGated("ad_impression_invalid", p);
    // Colons separate the parts, giving "AdsInvImp:", the type name, the unit id and the network
    // name in that order.
    SendDesign("AdsInvImp:" + NameOf(adType) + ":" + adInfo->adUnitIdentifier + ":" + adInfo->networkName);
}

}  // namespace Orbisk::Core
