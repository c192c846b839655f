/*
 * Gives each ad test the same starting state: SetUp fixes the time, installs a local ad network
 * whose loads take 1 s and whose shows last 5 s, sets the unit ids and fills the remote table. A
 * test can then replace the network with ResetNetwork, the switches with SetRemote or the ids with
 * OnlyInterstitialUnit, and move time on with Run. The SDK instances, build settings and remote
 * table are process-wide, so these helpers replace shared state and do not belong to one fixture
 * object.
 */
#pragma once
// A headless world with the local ad services on scripted settings, remote switches set per test
// and a fixed wall clock that advances with the frames.
#include <map>
#include <string>

#include "engine/core/date_time.h"
#include "engine/core/files.h"
#include "engine/core/object.h"
#include "framework/ads/ad_manager.h"
#include "framework/ads/ads_analytics.h"
#include "framework/ads/ads_helper.h"
#include "framework/ads/amazon_setting.h"
#include "framework/ads/app_open_ad_manager.h"
#include "framework/ads/ump_helper.h"
#include "framework/profile/user.h"
#include "framework/statics/build_setting.h"
#include "framework/statics/data_base.h"
#include "framework/statics/remote_config.h"
#include "sdk/ad_mediation_sdk.h"
#include "sdk/app_open_ads_sdk.h"
#include "sdk/consent_sdk.h"
#include "sdk/header_bidding_sdk.h"
#include "sdk/local_ad_network.h"
#include "support/headless_world.h"

class AdsTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        clock_ = engine::DateTime::FromCivil(2026, 3, 1, 12, 0, 0);
        // The source reads realtime_ at each call, so Now() moves on as frames run while clock_
        // stays put. It captures the fixture and must not be called once the fixture is gone.
        engine::DateTime::SetNowSource([this] { return clock_.AddSeconds(realtime_); });
        sdk::AdNetworkSettings s;
        s.loadLatency = 1.0;
        s.fillRate = 1.0;
        s.showSeconds = 5.0;
        ResetNetwork(s);
        Orbisk::BuildTools::BuildSetting::SetInstance(
            std::make_unique<Orbisk::BuildTools::BuildSetting>(Settings()));
        // No header bidding unless a test asks for it.
        Orbisk::Ads::AmazonSetting::SetInstance(std::make_unique<Orbisk::Ads::AmazonSetting>());
        SetRemote({{"IS_ON", "1"}, {"IS_START_LV", "0"}, {"IS_INTERVAL", "30"}, {"IS_N_SECSHOW", "60;2"}});
    }
    // Only the interstitial unit configured (other formats would share the scripted failures).
    void OnlyInterstitialUnit() {
        auto b = Settings();
        b._rewardedVideo_ios = "";
        b._banner_ios = "";
        b._mrec_ios = "";
        Orbisk::BuildTools::BuildSetting::SetInstance(std::make_unique<Orbisk::BuildTools::BuildSetting>(b));
    }
    static Orbisk::BuildTools::BuildSetting Settings() {
        Orbisk::BuildTools::BuildSetting b;
        b._interstitial_ios = "is-unit";
        b._rewardedVideo_ios = "rv-unit";
        b._banner_ios = "bn-unit";
        b._mrec_ios = "mrec-unit";
        b._appopen_ads_ios = "aoa-unit";
        return b;
    }
    // The four SDK instances are dropped before the network is rebuilt and installed, so none set
    // up under the earlier settings stays in place.
    void ResetNetwork(const sdk::AdNetworkSettings& s) {
        sdk::AdMediationSdk::SetInstance(nullptr);
        sdk::HeaderBiddingSdk::SetInstance(nullptr);
        sdk::AppOpenAdsSdk::SetInstance(nullptr);
        sdk::ConsentSdk::SetInstance(nullptr);
        sdk::LocalAdNetwork::Reset(s);
        sdk::LocalAdNetwork::Install();
    }
    // Replaces the whole table and merges nothing: after SetRemote({{"IS_ON", "0"}}) the interval
    // row from SetUp is gone too.
    void SetRemote(const std::map<std::string, std::string>& values) {
        Orbisk::Statics::DataBase::Reset();
        nlohmann::json table = nlohmann::json::array();
        table.push_back({{"key", "key"}});
        for (auto& [k, v] : values) table.push_back({{"key", k}, {"value", v}});
        Orbisk::Statics::DataBase::Parse<Orbisk::Statics::RemoteConfig>(table.dump());
    }
    // Runs frames of 0.1 s until `seconds` have passed.
    void Run(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame: 1.2 s gives 12.5, cut to 12
        // frames, and a product just under 12 loses none.
        int frames = static_cast<int>(seconds * 10 + 0.5);
        Step(frames, 0.1);
    }
    sdk::LocalAdNetwork& Net() { return sdk::LocalAdNetwork::Instance(); }
    const std::vector<std::string>& Trace() { return Orbisk::Ads::AdsAnalytics::Trace(); }

    engine::DateTime clock_;
};
