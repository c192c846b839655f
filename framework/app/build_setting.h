#pragma once
// The build settings asset "Orbisk/BuildSetting": development flag, project code, ad unit ids,
// chat channel and developer ids, partner logo and release switches. Header-only so that every
// framework module (ads, analytics, statics) can read it without a link cycle.
// The attribution secret is not stored in the asset: it is the secret setting
// "attribution_secret" (engine::Secrets), so it is never committed.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/secrets.h"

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
    static const BuildSetting& singleton() {
        auto& slot = Slot();
        if (!slot) slot = std::make_unique<BuildSetting>(Load());
        return *slot;
    }
    // Replaces the cached asset (tests and tools); nullptr drops it so the next read loads again.
    static void SetInstance(std::unique_ptr<BuildSetting> s) { Slot() = std::move(s); }
    static bool IsLoaded() { return Slot() != nullptr; }

    static bool IS_DEV() { return singleton()._dev; }
    // True only when the asset is already cached and keeps debug logs in release builds.
    static bool IS_ON_DEBUGLOG_AT_RELEASEMODE() { return Slot() && Slot()->_isOnDebugLogAtReleaseMode; }
    static bool IS_DeployAll() { return singleton()._isDeployAll; }
    static const std::string& CODE() { return singleton()._code; }
    // The development statics address is a setting ("statics_url"), empty (off) by default.
    static std::string STATICS_URL() { return engine::Secrets::Get("statics_url"); }
    static std::string CHAT_CHANNEL() {
        const auto& s = singleton();
        if (!s._chat_channel.empty()) return s._chat_channel;
        return engine::Secrets::Get(s._isDeployAll ? "chat_channel_deploy_all" : "chat_channel_dev");
    }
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
    static BuildSetting FromJson(const nlohmann::json& j) {
        BuildSetting s;
        auto str = [&](const char* k, std::string& out) {
            if (auto it = j.find(k); it != j.end() && it->is_string()) out = it->get<std::string>();
        };
        auto flag = [&](const char* k, bool& out) {
            if (auto it = j.find(k); it != j.end() && it->is_boolean()) out = it->get<bool>();
        };
        flag("_dev", s._dev);
        str("_code", s._code);
        str("_attribution", s._attribution);
        str("_apple_store_id", s._apple_store_id);
        str("_chat_channel", s._chat_channel);
        str("_developerId", s._developerId);
        if (auto it = j.find("_exDeveloperIds"); it != j.end() && it->is_array())
            for (auto& v : *it)
                if (v.is_string()) s._exDeveloperIds.push_back(v.get<std::string>());
        str("_rewardedVideo_aos", s._rewardedVideo_aos);
        str("_interstitial_aos", s._interstitial_aos);
        str("_banner_aos", s._banner_aos);
        str("_rewardedVideo_ios", s._rewardedVideo_ios);
        str("_interstitial_ios", s._interstitial_ios);
        str("_banner_ios", s._banner_ios);
        str("_mrec_aos", s._mrec_aos);
        str("_mrec_ios", s._mrec_ios);
        str("_appopen_ads_aos", s._appopen_ads_aos);
        str("_appopen_ads_ios", s._appopen_ads_ios);
        str("_partnerLogo", s._partnerLogo);
        flag("_isOnDebugLogAtReleaseMode", s._isOnDebugLogAtReleaseMode);
        flag("_isDeployAll", s._isDeployAll);
        s._attribution_secret = engine::Secrets::Get("attribution_secret");
        return s;
    }

  private:
    static std::unique_ptr<BuildSetting>& Slot() {
        static std::unique_ptr<BuildSetting> s;
        return s;
    }
    static const std::string& Pick(const std::string& aos, const std::string& ios) {
        return IsAndroid() ? aos : ios;
    }
    static BuildSetting Load() {
        auto asset = engine::Resources::Load<engine::JsonAsset>(kPath);
        if (!asset) {
            engine::Log::Error("[BuildSetting] missing settings asset Orbisk/BuildSetting");
            return BuildSetting{};
        }
        return FromJson(asset->value);
    }
};

}  // namespace Orbisk::BuildTools
