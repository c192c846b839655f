#pragma once
// `AdManager`: the one ad facade. Static operations ask whether ads are ready and load and show
// rewarded videos, interstitials (directly or paced) and the banner. One scene object
// "AdManager", kept across scene changes, hands each show result to its caller at its next
// per-frame step (the relay); only the manager's own refusals answer inside the call.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/date_time.h"
#include "framework/ads/ad_codes.h"
#include "framework/ads/i_adapter.h"

namespace Orbisk::Ads {

class AdManager : public engine::Behaviour {
  public:
    using Code = Orbisk::Ads::Code;
    using BannerPosiiton = Orbisk::Ads::BannerPosiiton;

    /* START-UP */
    // Starts the ads once; `doneCallback` runs before it returns, on both paths.
    static void Init(std::function<void()> doneCallback = {});
    static AdManager* singleton();

    /* REWARDED */
    static bool IsRewardedAdReady();
    static void ShowRewardedVideo(std::function<void(Code)> callback, const std::string& placement = "",
                                  bool waitUntilLoaded = true, float timeOut = 5);

    /* INTERSTITIAL */
    static bool IsInterstitialReady();
    static void LoadInterstitial();
    static void ShowInterstitial(std::function<void(bool)> callback,
                                 const std::string& interstitialPlacement = "", bool waitUntilLoaded = true,
                                 float timeOut = 5);
    static void CancelInterstitial();
    static void HideInterstitial();
    void Cancel_Interstitial();

    /* PACED INTERSTITIAL */
    // `callback` is called exactly once, when the request ends (shown, refused or failed).
    static void ShowInterstitialByCondition(std::function<void()> callback = {},
                                            const std::string& placement = "");
    static bool CheckInterstitial(int stage);
    static bool IsIntervalOver();
    static bool IsFirstInterstitial();
    static void SetToNotFirstInterstitial();
    static engine::DateTime PrevTime();
    static int CurrentAdCounter();

    /* BANNER AND MEDIUM RECTANGLE */
    static void LoadBanner(BannerPosiiton position);
    static void ShowBanner();
    static void HideBanner();
    static bool IsMRECReady();
    static void ShowMREC();
    static void HideMREC();

    /* FLAGS */
    static bool Enable();
    static void SetEnable(bool v);
    static bool EnablePauseAd();
    static void SetEnablePauseAd(bool v);
    static bool IsVisibleBanner();
    static void SetIsVisibleBanner(bool v);

    /* BACK END AND ROUTINE HOST */
    Adapter::IAdapter* adapter() const { return _adapter.get(); }
    // Replaces the back end (tests, or a build without the mediation service).
    void SetAdapter(std::unique_ptr<Adapter::IAdapter> a) { _adapter = std::move(a); }
    // Frame routines of the ad code run on this host: the application object registers itself;
    // until then the manager's own object serves.
    static engine::Behaviour* RoutineHost();
    static void SetRoutineHost(engine::Behaviour* host);

    // Forgets all static state, as at process start (tests).
    static void ResetForTests();

    /* ENGINE STEPS */
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool pauseStatus) override;
    void OnDestroy() override;

    // The relay step, also callable directly (the manager's Update runs it every frame).
    void InvokeCallbacks();

  private:
    static void _Init();
    std::unique_ptr<Adapter::IAdapter> _adapter;
};

}  // namespace Orbisk::Ads
