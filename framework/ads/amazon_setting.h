#pragma once
// `AmazonSetting`: the header-bidding identifiers (application id and slot ids per format), the
// settings asset "Orbisk/AmazonSetting", with one record for Android and one for other platforms.
#include <memory>
#include <string>

namespace Orbisk::Ads {

class AmazonSetting {
  public:
    struct SlotIds {
        std::string Banner;
        std::string Interstitial;
        std::string RewardedVideo;
    };
    struct PlatformInfo {
        std::string Id;
        AmazonSetting::SlotIds SlotIds;
    };

    PlatformInfo _aosPlatformInfo;
    PlatformInfo _iosPlatformInfo;

    // Loaded by path on first use (and again whenever the cached one is absent).
    static const AmazonSetting& Instance();
    static void SetInstance(std::unique_ptr<AmazonSetting> s);
    static const PlatformInfo& CurPlatform();
    static const std::string& AppId() { return CurPlatform().Id; }
    static const std::string& BannerSlotId() { return CurPlatform().SlotIds.Banner; }
    static const std::string& InterstitialSlotId() { return CurPlatform().SlotIds.Interstitial; }
    static const std::string& RewardedVideoSlotId() { return CurPlatform().SlotIds.RewardedVideo; }
};

}  // namespace Orbisk::Ads
