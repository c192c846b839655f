#pragma once
// `ObAnalyticHelper`: builds the server-log records (basic player, device and session facts,
// plus one ad impression) and keeps the A/B status that remote-configuration updates report.
#include <string>

#include "engine/core/date_time.h"
#include "framework/analytics/device_info_manager.h"
#include "framework/analytics/device_installation_info.h"
#include "framework/analytics/iaa_data.h"
#include "framework/analytics/session_time_tracker.h"
#include "framework/profile/user.h"

namespace Orbisk::Core::AnalyticsV2::Handlers {

class ObAnalyticHelper {
  public:
    enum class AdFormat { reward = 0, interstitial = 1 };

    // "on", and the key and value joined by "_"; each call replaces the previous key.
    static void SetAbStatus(const std::string& abTestKey, const std::string& abTestValue);

    // A new record with the basic fields filled. Needs the session timer to be initialised
    // (its getters throw otherwise); may rewrite the installation file.
    template <class T>
    static T CollectBasicInfo();

    // Builds an impression record and, when the build version rule holds, posts it.
    static void Log(AdFormat ad_format, const std::string& placement, const std::string& ad_unit_id,
                    const std::string& network, const std::string& ad_placement, const std::string& waterfall,
                    double revenue);

    // The impression record Log would post (no sending).
    static Orbisk::Analytics::Server::Model::IaaData BuildIaaData(
        AdFormat ad_format, const std::string& placement, const std::string& ad_unit_id,
        const std::string& network, const std::string& ad_placement, const std::string& waterfall,
        double revenue);
    // A revenue as a 32-bit real cut down to six decimals.
    static float CutRevenue(double revenue);
    static std::string AbStatus();  // "off" before any SetAbStatus
    static std::string AbConfig();  // "" before any SetAbStatus
    static void ResetForTests();
};

template <class T>
T ObAnalyticHelper::CollectBasicInfo() {
    using namespace Orbisk::Analytics;
    T data;
    data.date = engine::DateTime::Now().ToString("yyyy-MM-dd hh:mm:ss");
    data.install_date = DeviceInfo::DeviceInstallationInfo::InstallationDate().ToString("yyyy-MM-dd");
    data.country = DeviceInfo::DeviceInfoManager::CountryCode();
    data.cohort = DeviceInfo::DeviceInstallationInfo::GetDaysSinceInstallation();
    data.cohort_play = DeviceInfo::DeviceInstallationInfo::GetActiveDaysCount();
    data.user_id = "";
    data.os = DeviceInfo::DeviceInfoManager::OperatingSystem();
    data.session_count = Session::SessionTimeTracker::GetSessionCount();
    data.version = DeviceInfo::DeviceInfoManager::BuildVersion();
    data.playtime_user = static_cast<int>(Session::SessionTimeTracker::GetUserTotalPlayTimeSeconds());
    data.playtime_device = static_cast<int>(Session::SessionTimeTracker::GetTotalPlayTimeSeconds());
    data.lv_current = Orbisk::Core::User::CurStage();
    data.lv_max = Orbisk::Core::User::Stage();
    data.ab_status = AbStatus();
    data.ab_config = AbConfig();
    data.dynamic_tier = 0;
    return data;
}

}  // namespace Orbisk::Core::AnalyticsV2::Handlers
