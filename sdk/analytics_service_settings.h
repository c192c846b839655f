#pragma once
// Settings of the local analytics stand-ins: the optional settings asset
// "sdk/AnalyticsServices" (a JSON object; missing keys keep the defaults):
//   socialInitDelaySeconds, playInitDelaySeconds, playRemoteConfigs (object of texts),
//   attributionLatencySeconds, attributionNetwork, attributionCampaign, advertisingId.
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace sdk {

class AnalyticsServiceSettings {
  public:
    static double Number(const std::string& key, double fallback);
    static std::string Text(const std::string& key, const std::string& fallback);
    static nlohmann::json Object(const std::string& key);
};

}  // namespace sdk
