#pragma once
// `ApplovinAdapter`: the ad back end over the ad-mediation service, with header bidding for the
// first interstitial and rewarded loads and every banner load. Keeps an interstitial and a
// rewarded video loaded, answers each request once through its callback, shows the banner and
// loads a medium rectangle, and reports clicks, failures and paid impressions to analytics.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "foundation/util/log_class_printer.h"
#include "framework/ads/i_adapter.h"
#include "sdk/ad_types.h"

namespace Orbisk::Ads::Adapter {

class ApplovinAdapter : public IAdapter {
  public:
    ApplovinAdapter();
    ~ApplovinAdapter() override;

    static std::string InterstitialAdUnitId();
    static std::string RewardedAdUnitId();
    static std::string BannerAdUnitId();
    static std::string MRECAdUnitId();

    void OnPause(bool pauseStatus) override;
    void Init() override;
    void LoadBanner(BannerPosiiton position) override;
    void HideBanner() override;
    void ShowBanner() override;
    void LoadInterstitial() override;
    void ShowInterstitial(std::function<void(bool)> callback, const std::string& interstitialPlacement = "",
                          bool waitUntilLoaded = true, float timeOut = 5) override;
    void HideInterstitial() override;
    void CancelInterstitial() override;
    bool IsInterstitialReady() override;
    bool IsRewardedVideoReady() override;
    void ShowRewardedVideo(std::function<void(Code)> callback, const std::string& placement = "",
                           bool waitUntilLoaded = true, float timeOut = 5) override;
    bool IsMRECReady() override;
    void ShowMREC() override;
    void HideMREC() override;

    // State readable by tests.
    int retryAttempt() const { return _retryAttempt; }
    bool interstitialWaiting() const { return _interstitialShow; }
    double delayedLoadTimeRewardedVideo() const { return _dealyedLoadTimeRewardedVideo; }

  private:
    void OnSdkInitialized();
    // True while this adapter lives; the SDK's callbacks check it before touching the adapter.
    std::function<bool()> AliveGuard() const;
    void HookInterstitialEvents();
    void HookRewardedEvents();
    void HookBannerEvents();
    void ShowInterstitialInternal(std::function<void(bool)> callback, const std::string& placement,
                                  bool waitUntilLoaded, float timeOut, bool skipWaitingCheck);
    void DispatchInterstitial(bool isShowed);
    void LoadRewardedAd();
    void RequestRewardedLoad();
    void CancelRewardedVideo();
    void DispatchRewardedVideo();
    void CreateMaxBanner();
    void InitializeMREC();
    void StartOnHost(engine::Routine r, engine::RoutineHandle* out = nullptr);
    static engine::Routine WaitRewarded(ApplovinAdapter* self, std::shared_ptr<bool> alive,
                                        std::string placement, float timeOut);

    bool _initializedAmazon = false;
    bool _isInitialized = false;
    Orbisk::Util::LogClassPrinter _logPrinter;
    std::string _interstitialPlacement;
    bool _interstitialShow = false;
    // The waiting request's ad is on screen: later loads and their failures leave it alone.
    bool _interstitialOnScreen = false;
    std::function<void(bool)> _interstitialCallback;
    engine::RoutineHandle _interstitialTimeOut;
    int _retryAttempt = 0;
    bool _loadedAmazonInterstitial = false;
    std::function<void(Code)> _rewardedVideoCallback;
    bool _isRewarded = false;
    std::string _rewardedPlacement;
    double _dealyedLoadTimeRewardedVideo = 0;
    bool _isLoadedAmazonRewardedVideo = false;
    bool _bannerProcLoading = false;
    bool _bannerLoaded = false;
    bool _bannerShow = false;
    bool _bannerReservedShow = false;
    BannerPosiiton _bannerPosition = BannerPosiiton::TOP;
    bool _isInitedMREC = false;
    bool _isLoadedMREC = false;
    bool _isShowingMREC = false;
    // Guards the SDK callbacks against a destroyed adapter.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Orbisk::Ads::Adapter
