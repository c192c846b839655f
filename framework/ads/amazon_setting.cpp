/*
 * Keeps one cached settings record, read from a JSON asset the first time it is needed, and picks
 * the Android half or the other half of it for each id lookup. The header's accessors go through
 * CurPlatform, which goes through Instance. Replacing the cached record, or clearing it on reset,
 * ends the life of references handed out earlier.
 */
#include "framework/ads/amazon_setting.h"

#include "engine/core/reset_registry.h"
#include "engine/core/resources.h"
#include "framework/statics/build_setting.h"

namespace Orbisk::Ads {

namespace {
std::unique_ptr<AmazonSetting>& Slot() {
    static std::unique_ptr<AmazonSetting> s;
    return s;
}
AmazonSetting::PlatformInfo ReadInfo(const nlohmann::json& j) {
    AmazonSetting::PlatformInfo p;
    // A value that is not an object gives empty ids, which ApplovinAdapter::Init treats as no
    // header bidding.
    if (!j.is_object()) return p;
    p.Id = j.value("Id", "");
    if (auto it = j.find("SlotIds"); it != j.end() && it->is_object()) {
        p.SlotIds.Banner = it->value("Banner", "");
        p.SlotIds.Interstitial = it->value("Interstitial", "");
        p.SlotIds.RewardedVideo = it->value("RewardedVideo", "");
    }
    return p;
}
}  // namespace

const AmazonSetting& AmazonSetting::Instance() {
    if (!Slot()) {
        auto s = std::make_unique<AmazonSetting>();
        if (auto asset = engine::Resources::Load<engine::JsonAsset>("Orbisk/AmazonSetting")) {
            s->_aosPlatformInfo = ReadInfo(asset->value.value("_aosPlatformInfo", nlohmann::json::object()));
            s->_iosPlatformInfo = ReadInfo(asset->value.value("_iosPlatformInfo", nlohmann::json::object()));
        }
        // Cached even when the asset is missing, so the load is not tried again until the slot is
        // cleared.
        Slot() = std::move(s);
    }
    return *Slot();
}

void AmazonSetting::SetInstance(std::unique_ptr<AmazonSetting> s) {
    Slot() = std::move(s);
}

const AmazonSetting::PlatformInfo& AmazonSetting::CurPlatform() {
    return Orbisk::BuildTools::BuildSetting::IsAndroid() ? Instance()._aosPlatformInfo
                                                         : Instance()._iosPlatformInfo;
}

namespace {
const engine::RegisteredReset kReset{"Orbisk::Ads::AmazonSetting",
                                     [] { AmazonSetting::SetInstance(nullptr); }};
}  // namespace

}  // namespace Orbisk::Ads
