#pragma once
// The build settings asset "Orbisk/BuildSetting": development flag, project code, ad unit ids,
// chat channel and developer ids, partner logo and release switches.
// The attribution secret is not stored in the asset: it is the secret setting
// "attribution_secret" (engine::Secrets), so it is never committed.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace Orbisk::BuildTools {

class BuildSetting {
  public:
    bool _dev = false;
    std::string _code;
    std::string _attribution;
    std::string _attribution_secret;
    std::string _apple_store_id;
    std::string _chat_channel;
    std::string _developerId;
    std::vector<std::string> _exDeveloperIds;
    std::string _rewardedVideo_aos, _interstitial_aos, _banner_aos;
    std::string _rewardedVideo_ios, _interstitial_ios, _banner_ios;
    std::string _mrec_aos, _mrec_ios;
    std::string _appopen_ads_aos, _appopen_ads_ios;
    std::string _partnerLogo;  // sprite resource path; empty for the maker's logo alone
    bool _isOnDebugLogAtReleaseMode = false;
    bool _isDeployAll = false;

    static constexpr const char* kPath = "Orbisk/BuildSetting";

    // The cached asset, loaded from "Orbisk/BuildSetting" on first use. A missing asset is a build
    // error: it is logged and an all-default asset is used so the program can still run.
    static const BuildSetting& singleton();
    // Replaces the cached asset (tests and tools); nullptr drops it so the next read loads again.
    static void SetInstance(std::unique_ptr<BuildSetting> s) { Slot() = std::move(s); }
    static bool IsLoaded() { return Slot() != nullptr; }

    static bool IS_DEV() { return singleton()._dev; }
    // True only when the asset is already cached and keeps debug logs in release builds.
    static bool IS_ON_DEBUGLOG_AT_RELEASEMODE() { return Slot() && Slot()->_isOnDebugLogAtReleaseMode; }
    static bool IS_DeployAll() { return singleton()._isDeployAll; }
    static const std::string& CODE() { return singleton()._code; }
    // The development statics address is a setting ("statics_url"), empty (off) by default.
    static std::string STATICS_URL();
    static std::string CHAT_CHANNEL();
    static const std::string& DEVELOPER_ID() { return singleton()._developerId; }
    static const std::vector<std::string>& EX_DEVELOPER_IDS() { return singleton()._exDeveloperIds; }
    static const std::string& APPLE_STORE_ID() { return singleton()._apple_store_id; }
    static const std::string& ATTRIBUTION_KEY() { return singleton()._attribution; }
    static const std::string& ATTRIBUTION_SECRET() { return singleton()._attribution_secret; }

    // This desktop build is not Android, so the "ios" (other platforms) fields apply.
    static bool IsAndroid() { return false; }
    static const std::string& REWARDED_AD_ID() {
        return Pick(singleton()._rewardedVideo_aos, singleton()._rewardedVideo_ios);
    }
    static const std::string& INTERSTITIAL_AD_ID() {
        return Pick(singleton()._interstitial_aos, singleton()._interstitial_ios);
    }
    static const std::string& BANNER_AD_ID() {
        return Pick(singleton()._banner_aos, singleton()._banner_ios);
    }
    static const std::string& MREC_AD_ID() { return Pick(singleton()._mrec_aos, singleton()._mrec_ios); }
    static const std::string& APPOPEN_AD_ID() {
        return Pick(singleton()._appopen_ads_aos, singleton()._appopen_ads_ios);
    }
    static const std::string& PartnerLogo() { return singleton()._partnerLogo; }

    // Reads the asset's fields from JSON; absent fields keep their defaults.
    static BuildSetting FromJson(const nlohmann::json& j);

  private:
    static std::unique_ptr<BuildSetting>& Slot();
    static const std::string& Pick(const std::string& aos, const std::string& ios) {
        return IsAndroid() ? aos : ios;
    }
    static BuildSetting Load();
};

}  // namespace Orbisk::BuildTools
