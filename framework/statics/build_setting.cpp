/*
 * Turns the settings asset into one cached object that the static getters read. The first
 * singleton call runs Load, which passes the asset's JSON to FromJson, and the result stays in
 * Slot until SetInstance replaces or drops it. Some values come from engine::Secrets instead of
 * the asset.
 */
#include "framework/statics/build_setting.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/core/resources.h"
#include "engine/core/secrets.h"

namespace Orbisk::BuildTools {

std::unique_ptr<BuildSetting>& BuildSetting::Slot() {
    static std::unique_ptr<BuildSetting> s;
    return s;
}

// The reference points into the slot, so it must not be held across a SetInstance call.
const BuildSetting& BuildSetting::singleton() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<BuildSetting>(Load());
    return *slot;
}

std::string BuildSetting::STATICS_URL() {
    return engine::Secrets::Get("statics_url");
}

// A channel named in the asset wins. With that field empty and _isDeployAll true, the
// "chat_channel_deploy_all" secret is read; with it false, "chat_channel_dev".
std::string BuildSetting::CHAT_CHANNEL() {
    const auto& s = singleton();
    if (!s._chat_channel.empty()) return s._chat_channel;
    return engine::Secrets::Get(s._isDeployAll ? "chat_channel_deploy_all" : "chat_channel_dev");
}

BuildSetting BuildSetting::FromJson(const nlohmann::json& j) {
    BuildSetting s;
    // A value of the wrong type counts as absent. On a root that is not an object find returns
    // end(), so such an asset gives all defaults.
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
    // Elements that are not strings are skipped, and the others keep their order.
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

BuildSetting BuildSetting::Load() {
    auto asset = engine::Resources::Load<engine::JsonAsset>(kPath);
    if (!asset) {
        engine::Log::Error("[BuildSetting] missing settings asset Orbisk/BuildSetting");
        // The caller caches this default object too, so the asset is not looked for again until
        // the slot is dropped.
        return BuildSetting{};
    }
    return FromJson(asset->value);
}

namespace {
const engine::RegisteredReset kReset{"Orbisk::BuildTools::BuildSetting",
                                     [] { BuildSetting::SetInstance(nullptr); }};
}  // namespace

}  // namespace Orbisk::BuildTools
