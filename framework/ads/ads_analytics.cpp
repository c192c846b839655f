/*
 * Sends the ad events to the analytics service and keeps a text trace of them in call order. Each
 * event method first adds one line to the shared trace and then forwards the same values, so the
 * trace shows what was requested and not whether it was delivered. Ad revenue for attribution goes
 * to the attribution SDK instead. The small converters translate this module's action and format
 * values into the analytics vocabulary.
 */
#include "framework/ads/ads_analytics.h"

#include "engine/core/format.h"
#include "engine/core/reset_registry.h"
#include "framework/analytics/analytics.h"
#include "framework/analytics/analytics_vocabulary.h"
#include "sdk/analytics_attribution.h"

namespace Orbisk::Ads {

namespace {
// The one trace list, built on first use. Entries stay until ClearTrace.
std::vector<std::string>& T() {
    static std::vector<std::string> t;
    return t;
}
// Gives the trace text of an action. A new AdEventAction needs a case here and in ToAction;
// without one, the trace gets an empty word and analytics gets none.
const char* ActionName(AdEventAction a) {
    switch (a) {
        case AdEventAction::prompt:
            return "prompt";
        case AdEventAction::start:
            return "start";
        case AdEventAction::shown:
            return "shown";
        case AdEventAction::dismissed:
            return "dismissed";
    }
    return "";
}
void Add(std::string s) {
    T().push_back(std::move(s));
}
using Orbisk::Core::Analytics;
Orbisk::Core::Ad_Action ToAction(AdEventAction a) {
    switch (a) {
        case AdEventAction::prompt:
            return Orbisk::Core::Ad_Action::prompt;
        case AdEventAction::start:
            return Orbisk::Core::Ad_Action::start;
        case AdEventAction::shown:
            return Orbisk::Core::Ad_Action::shown;
        case AdEventAction::dismissed:
            return Orbisk::Core::Ad_Action::dismissed;
    }
    return Orbisk::Core::Ad_Action::none;
}
// The match is exact and case-sensitive: "banner" gives banner, while "Banner" gives None.
Orbisk::Core::AD_TYPE ToType(const std::string& format) {
    if (format == "interstitial") return Orbisk::Core::AD_TYPE::interstitial;
    if (format == "reward_video") return Orbisk::Core::AD_TYPE::reward_video;
    if (format == "banner") return Orbisk::Core::AD_TYPE::banner;
    return Orbisk::Core::AD_TYPE::None;
}
}  // namespace

// Returns the live list, not a copy: later events extend it and ClearTrace empties it, so copy it
// to compare two moments.
const std::vector<std::string>& AdsAnalytics::Trace() {
    return T();
}
void AdsAnalytics::ClearTrace() {
    T().clear();
}

// The trace holds the bare name, with no prefix or arguments.
void AdsAnalytics::Funnel(const std::string& name) {
    Add(name);
    Analytics::LogFirebase(name);
}
// A start at level end is traced as "EVENT_AdInterstitial start levelend". Parts are joined by
// single spaces without quoting, so an empty placement leaves a trailing space.
void AdsAnalytics::InterstitialEvent(AdEventAction action, const std::string& placement) {
    Add(std::string("EVENT_AdInterstitial ") + ActionName(action) + " " + placement);
    Analytics::EVENT_AdInterstitial(ToAction(action), placement);
}
// The trace uses the name of the analytics handler, not of this method: placement "shopback" with
// code 3 gives "HandleInterstitialFailedToLoad shopback 3".
void AdsAnalytics::InterstitialFailedToLoad(const std::string& placement, int code) {
    Add("HandleInterstitialFailedToLoad " + placement + " " + std::to_string(code));
    Analytics::HandleInterstitialFailedToLoad(placement, code);
}
void AdsAnalytics::InterstitialFailedToShow(const std::string& placement, int code) {
    Add("HandleInterstitialFailedToShow " + placement + " " + std::to_string(code));
    Analytics::HandleInterstitialFailedToShow(placement, code);
}
void AdsAnalytics::InterstitialOpened(const std::string& unit) {
    Add("HandleInterstitialOpened " + unit);
    Analytics::HandleInterstitialOpened(unit);
}
void AdsAnalytics::InterstitialLeftApplication(const std::string& unit) {
    Add("HandleInterstitialLeftApplication " + unit);
    Analytics::HandleInterstitialLeftApplication(unit);
}
void AdsAnalytics::AdClicked(const std::string& unit) {
    Add("HandleAdClickedEvent " + unit);
    Analytics::HandleAdClickedEvent(unit);
}
void AdsAnalytics::RewardedAdOpening(const std::string& placement) {
    Add("HandleRewardedAdOpening " + placement);
    Analytics::HandleRewardedAdOpening(placement);
}
void AdsAnalytics::RewardedAdFailedToLoad(const std::string& placement, int code) {
    Add("HandleRewardedAdFailedToLoad " + placement + " " + std::to_string(code));
    Analytics::HandleRewardedAdFailedToLoad(placement, code);
}
void AdsAnalytics::RewardedAdFailedToShow(const std::string& placement, int code) {
    Add("HandleRewardedAdFailedToShow " + placement + " " + std::to_string(code));
    Analytics::HandleRewardedAdFailedToShow(placement, code);
}
void AdsAnalytics::RewardedAdClosed(const std::string& placement) {
    Add("HandleRewardedAdClosed " + placement);
    Analytics::HandleRewardedAdClosed(placement);
}
void AdsAnalytics::UserEarnedReward(const std::string& placement) {
    Add("HandleUserEarnedReward " + placement);
    Analytics::HandleUserEarnedReward(placement);
}
void AdsAnalytics::BannerOpened() {
    Add("HandleBannerOpened");
    Analytics::HandleBannerOpened();
}
// The trace keeps the format text as given, while analytics receives the converted type. An
// unknown format is therefore still readable in the trace although it is sent as None. The info
// pointer refers to the caller's object, which this method does not copy.
void AdsAnalytics::RevenuePaid(const std::string& format, const std::string& unit, const sdk::AdInfo& info) {
    Add("HandleAdRevenuePaidEvent " + format + " " + unit + " " + engine::FormatNumber(info.revenue));
    Analytics::HandleAdRevenuePaidEvent(ToType(format), unit, &info);
}
void AdsAnalytics::RewardedPause(bool pauseStatus, const std::string& placement) {
    Add(std::string("OnApplicationPause ") + (pauseStatus ? "True" : "False") + " " + placement);
    Analytics::OnApplicationPause(pauseStatus, placement);
}
void AdsAnalytics::AttributionAdRevenue(const std::string& source, double revenue,
                                        const std::string& currency, const std::string& network,
                                        const std::string& placement) {
    Add("AttributionAdRevenue " + source + " " + engine::FormatNumber(revenue) + " " + currency + " " +
        network + " " + placement);
    // The fields are given by position; the empty fifth one keeps placement in the sixth.
    sdk::AttributionSdk::Instance().TrackAdRevenue(
        sdk::AdRevenue{source, revenue, currency, network, "", placement});
}

namespace {
// Lets the shared reset empty the trace, so events from one test do not appear in the next.
const engine::RegisteredReset kReset{"Orbisk::Ads::AdsAnalytics", &AdsAnalytics::ClearTrace};
}  // namespace

}  // namespace Orbisk::Ads
