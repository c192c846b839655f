#pragma once
// Internal to the analytics facade: its static state and the helpers its two source files share.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/date_time.h"
#include "framework/analytics/analytics.h"
#include "sdk/analytics_backend.h"

namespace Orbisk::Core::detail {

struct AnalyticsState {
    engine::DateTime playStartTime = engine::DateTime::Now();
    int latestRewardedVideoError = 0;
    int latestInterstitialError = 0;
    std::string interstitialPlacement;
    std::string rewardPlacement;
    std::vector<std::pair<std::string, Analytics::ParamAction>> additionalParam;
    std::vector<std::pair<std::string, std::string>> userPropertyParam;
};

// Created on first use of the facade.
AnalyticsState& State();
void ResetState();

using Params = std::vector<sdk::AnalyticsParameter>;

bool SocialReady();
// Appends the extras (when asked) and then the user properties.
void AddTail(Params& params, bool withExtras);
// Backend send that happens only while the social SDK is initialised.
void SendGated(const std::string& eventName, const Params& params);
void SendAttribution(const std::string& field);
// The once-only attribution event of a token field: marker under the token, then the event.
void SendAttributionOnce(const std::string& field);
void SendDesign(const std::string& eventId);

}  // namespace Orbisk::Core::detail
