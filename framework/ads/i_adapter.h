#pragma once
// `IAdapter`: the operations of an ad back end, in slot order. The ad manager holds exactly one.
#include <functional>
#include <string>

#include "framework/ads/ad_codes.h"

namespace Orbisk::Ads::Adapter {

class IAdapter {
  public:
    virtual ~IAdapter() = default;
    virtual void OnPause(bool pauseStatus) = 0;            // slot 0
    virtual void Init() = 0;                               // slot 1
    virtual void LoadBanner(BannerPosiiton position) = 0;  // slot 2
    virtual void HideBanner() = 0;                         // slot 3
    virtual void ShowBanner() = 0;                         // slot 4
    virtual void LoadInterstitial() = 0;                   // slot 5
    virtual void ShowInterstitial(std::function<void(bool)> callback,
                                  const std::string& interstitialPlacement = "", bool waitUntilLoaded = true,
                                  float timeOut = 5) = 0;  // slot 6
    virtual void HideInterstitial() = 0;                   // slot 7
    virtual void CancelInterstitial() = 0;                 // slot 8
    virtual bool IsInterstitialReady() = 0;                // slot 9
    virtual bool IsRewardedVideoReady() = 0;               // slot 10
    virtual void ShowRewardedVideo(std::function<void(Code)> callback, const std::string& placement = "",
                                   bool waitUntilLoaded = true, float timeOut = 5) = 0;  // slot 11
    virtual bool IsMRECReady() = 0;                                                      // slot 12
    virtual void ShowMREC() = 0;                                                         // slot 13
    virtual void HideMREC() = 0;                                                         // slot 14
};

}  // namespace Orbisk::Ads::Adapter
