#include "framework/ads/ads_analytics.h"

#include "engine/core/format.h"

namespace Orbisk::Ads {

namespace {
std::vector<std::string>& T() {
    static std::vector<std::string> t;
    return t;
}
const char* ActionName(AdEventAction a) {
    switch (a) {
        case AdEventAction::prompt: return "prompt";
        case AdEventAction::start: return "start";
        case AdEventAction::shown: return "shown";
        case AdEventAction::dismissed: return "dismissed";
    }
    return "";
}
void Add(std::string s) { T().push_back(std::move(s)); }
}  // namespace

const std::vector<std::string>& AdsAnalytics::Trace() { return T(); }
void AdsAnalytics::ClearTrace() { T().clear(); }

void AdsAnalytics::Funnel(const std::string& name) { Add(name); }
void AdsAnalytics::InterstitialEvent(AdEventAction action, const std::string& placement) {
    Add(std::string("EVENT_AdInterstitial ") + ActionName(action) + " " + placement);
}
void AdsAnalytics::InterstitialFailedToLoad(const std::string& placement, int code) {
    Add("HandleInterstitialFailedToLoad " + placement + " " + std::to_string(code));
}
void AdsAnalytics::InterstitialFailedToShow(const std::string& placement, int code) {
    Add("HandleInterstitialFailedToShow " + placement + " " + std::to_string(code));
}
void AdsAnalytics::InterstitialOpened(const std::string& unit) { Add("HandleInterstitialOpened " + unit); }
void AdsAnalytics::InterstitialLeftApplication(const std::string& unit) {
    Add("HandleInterstitialLeftApplication " + unit);
}
void AdsAnalytics::AdClicked(const std::string& unit) { Add("HandleAdClickedEvent " + unit); }
void AdsAnalytics::RewardedAdOpening(const std::string& placement) { Add("HandleRewardedAdOpening " + placement); }
void AdsAnalytics::RewardedAdFailedToLoad(const std::string& placement, int code) {
    Add("HandleRewardedAdFailedToLoad " + placement + " " + std::to_string(code));
}
void AdsAnalytics::RewardedAdFailedToShow(const std::string& placement, int code) {
    Add("HandleRewardedAdFailedToShow " + placement + " " + std::to_string(code));
}
void AdsAnalytics::RewardedAdClosed(const std::string& placement) { Add("HandleRewardedAdClosed " + placement); }
void AdsAnalytics::UserEarnedReward(const std::string& placement) { Add("HandleUserEarnedReward " + placement); }
void AdsAnalytics::BannerOpened() { Add("HandleBannerOpened"); }
void AdsAnalytics::RevenuePaid(const std::string& format, const std::string& unit, const sdk::AdInfo& info) {
    Add("HandleAdRevenuePaidEvent " + format + " " + unit + " " + engine::FormatNumber(info.revenue));
}
void AdsAnalytics::RewardedPause(bool pauseStatus, const std::string& placement) {
    Add(std::string("OnApplicationPause ") + (pauseStatus ? "True" : "False") + " " + placement);
}
void AdsAnalytics::AttributionAdRevenue(const std::string& source, double revenue, const std::string& currency,
                                        const std::string& network, const std::string& placement) {
    Add("AttributionAdRevenue " + source + " " + engine::FormatNumber(revenue) + " " + currency + " " + network + " " +
        placement);
}

}  // namespace Orbisk::Ads
