#pragma once
// The analytics calls of the ad code, in one place: funnel names, the interstitial and rewarded
// events, ad failures and clicks, paid impressions and the rewarded timer's pause.
#include <string>
#include <vector>

#include "sdk/ad_types.h"

namespace Orbisk::Ads {

enum class AdEventAction { prompt, start, shown, dismissed };

class AdsAnalytics {
  public:
    // Every call in order as "Name arg1 arg2" (tests read it to check the funnel order).
    static const std::vector<std::string>& Trace();
    static void ClearTrace();

    // A funnel event with no parameters ("ADFN_ISC_S", ...).
    static void Funnel(const std::string& name);
    static void InterstitialEvent(AdEventAction action, const std::string& placement);
    static void InterstitialFailedToLoad(const std::string& placement, int code);
    static void InterstitialFailedToShow(const std::string& placement, int code);
    static void InterstitialOpened(const std::string& adUnitId);
    static void InterstitialLeftApplication(const std::string& adUnitId);
    static void AdClicked(const std::string& adUnitId);
    static void RewardedAdOpening(const std::string& placement);
    static void RewardedAdFailedToLoad(const std::string& placement, int code);
    static void RewardedAdFailedToShow(const std::string& placement, int code);
    static void RewardedAdClosed(const std::string& placement);
    static void UserEarnedReward(const std::string& placement);
    static void BannerOpened();
    // format: "interstitial", "reward_video" or "banner".
    static void RevenuePaid(const std::string& format, const std::string& adUnitId, const sdk::AdInfo& info);
    static void RewardedPause(bool pauseStatus, const std::string& placement);
    // The attribution service's ad-revenue record (app-open ads).
    static void AttributionAdRevenue(const std::string& source, double revenue, const std::string& currency,
                                     const std::string& network, const std::string& placement);
};

}  // namespace Orbisk::Ads
