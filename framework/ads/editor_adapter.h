#pragma once
// `EditorAdapter`: an ad back end for running without ad services: every ad is ready and succeeds
// after one second. Nothing in the game constructs it.
#include "framework/ads/i_adapter.h"

namespace Orbisk::Ads::Adapter {

class EditorAdapter : public IAdapter {
  public:
    void OnPause(bool) override {}
    void Init() override {}
    void LoadBanner(BannerPosiiton) override {}
    void HideBanner() override {}
    void ShowBanner() override {}
    void LoadInterstitial() override {}
    void ShowInterstitial(std::function<void(bool)> callback, const std::string& = "", bool = true,
                          float = 5) override;
    void HideInterstitial() override {}
    void CancelInterstitial() override {}
    bool IsInterstitialReady() override { return true; }
    bool IsRewardedVideoReady() override { return true; }
    void ShowRewardedVideo(std::function<void(Code)> callback, const std::string& = "", bool = true,
                           float = 5) override;
    bool IsMRECReady() override { return false; }
    void ShowMREC() override {}
    void HideMREC() override {}
};

}  // namespace Orbisk::Ads::Adapter
