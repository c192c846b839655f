/*
 * Assembles one ad-impression record from the basic facts of CollectBasicInfo, the caller's ad
 * details and two process-wide A/B texts, then hands it to a short-lived Logger. The A/B texts are
 * plain globals without a lock: they are set as a pair and read back, with fallbacks, whenever a
 * record is built.
 */
#include "framework/analytics/ob_analytic_helper.h"

#include <cmath>
#include <optional>

#include "engine/core/reset_registry.h"
#include "framework/analytics/logger.h"
#include "sdk/analytics_attribution.h"

namespace Orbisk::Core::AnalyticsV2::Handlers {

namespace {
std::optional<std::string> _abStatus;
std::optional<std::string> _abConfig;
}  // namespace

void ObAnalyticHelper::SetAbStatus(const std::string& abTestKey, const std::string& abTestValue) {
    _abStatus = "on";
    _abConfig = abTestKey + "_" + abTestValue;
}

std::string ObAnalyticHelper::AbStatus() {
    return _abStatus.value_or("off");
}
std::string ObAnalyticHelper::AbConfig() {
    return _abConfig.value_or("");
}

// The cut goes down, not to nearest: 0.0123456789 becomes 12345.68 after scaling, 12345 after
// floor, and 0.012345 at the end. From about 8.39 upwards the scaled float has no fraction bits
// left, so floor changes nothing.
float ObAnalyticHelper::CutRevenue(double revenue) {
    float r = static_cast<float>(revenue);
    return std::floor(r * 1000000.0f) / 1000000.0f;
}

Orbisk::Analytics::Server::Model::IaaData ObAnalyticHelper::BuildIaaData(
    AdFormat ad_format, const std::string& placement, const std::string& ad_unit_id,
    const std::string& network, const std::string& ad_placement, const std::string& waterfall,
    double revenue) {
    auto data = CollectBasicInfo<Orbisk::Analytics::Server::Model::IaaData>();
    data.idfa = Orbisk::Analytics::DeviceInfo::DeviceInfoManager::GoogleAdId();
    data.idfv = sdk::AttributionSdk::Instance().GetIdfv();
    // Two-way choice: a value other than reward is reported as interstitial.
    data.ad_format = ad_format == AdFormat::reward ? "reward" : "interstitial";
    data.placement = placement;
    data.ad_unit_id = ad_unit_id;
    data.network = network;
    data.ad_placement = ad_placement;
    data.waterfall = waterfall;
    data.revenue = CutRevenue(revenue);
    return data;
}

void ObAnalyticHelper::Log(AdFormat ad_format, const std::string& placement, const std::string& ad_unit_id,
                           const std::string& network, const std::string& ad_placement,
                           const std::string& waterfall, double revenue) {
    // Built before the version check, so the session timer must be initialised even for a build
    // that posts nothing.
    auto data = BuildIaaData(ad_format, placement, ad_unit_id, network, ad_placement, waterfall, revenue);
    if (!Orbisk::Analytics::DeviceInfo::DeviceInfoManager::IsVaildBuildVersion()) return;
    // The local Logger may die on return, because the send loop shares ownership of its Data.
    Orbisk::Analytics::Server::Logger logger;
    logger.Log(data);
}

void ObAnalyticHelper::ResetForTests() {
    _abStatus.reset();
    _abConfig.reset();
}

namespace {
const engine::RegisteredReset kReset{"Orbisk::Core::AnalyticsV2::Handlers::ObAnalyticHelper",
                                     &ObAnalyticHelper::ResetForTests};
}  // namespace

}  // namespace Orbisk::Core::AnalyticsV2::Handlers
