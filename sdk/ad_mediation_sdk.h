/*
 * Sets out the abstract contract through which ads are created, loaded, shown and observed.
 * Commands are pure virtual and name an ad unit; outcomes come back through public event members
 * whose first argument is that unit, so one handler can tell several units apart. Fullscreen ads
 * go through separate load, ready and show steps, while banners and medium rectangles are created
 * at a screen position and then shown or hidden. An implementation overrides the commands and
 * raises the events it inherits.
 */
#pragma once
// The ad-mediation service the game's ad adapter talks to: rewarded, interstitial, banner and
// medium-rectangle ads with load, show, revenue and reward callbacks, privacy flags and a
// debugger. `Instance()` is the local implementation unless a test installs another.
// Every callback comes on the main thread, from the frame loop.
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/math/color.h"
#include "sdk/ad_types.h"

namespace sdk {

class AdMediationSdk {
  public:
    // Virtual because an installed service is owned, and so deleted, through a pointer to this
    // base type.
    virtual ~AdMediationSdk() = default;
    static AdMediationSdk& Instance();
    // Ownership moves in with the unique_ptr. A test that wants to raise events on its own object
    // afterwards needs a raw pointer taken before the call, or the reference from Instance().
    static void SetInstance(std::unique_ptr<AdMediationSdk> sdk);

    /* START-UP */
    virtual void SetSdkKey(const std::string& key) = 0;
    // Returning from this call does not mean the service is ready: dependent work belongs in the
    // event's handler or behind IsInitialized().
    virtual void InitializeSdk() = 0;  // onSdkInitialized follows after a short latency
    virtual bool IsInitialized() const = 0;
    virtual void SetVerboseLogging(bool on) = 0;
    virtual void SetHasUserConsent(bool v) = 0;
    virtual void SetIsAgeRestrictedUser(bool v) = 0;
    virtual void SetDoNotSell(bool v) = 0;
    virtual void ShowMediationDebugger() = 0;
    engine::Event<> onSdkInitialized;

    /* INTERSTITIAL */
    virtual void LoadInterstitial(const std::string& unit) = 0;
    virtual bool IsInterstitialReady(const std::string& unit) const = 0;
    virtual void ShowInterstitial(const std::string& unit, const std::string& placement) = 0;
    virtual void SetInterstitialLocalExtraParameter(const std::string& unit, const std::string& key,
                                                    const std::string& value) = 0;
    engine::Event<const std::string&, const AdInfo&> interstitialLoaded;
    // A failed load has no ad to describe, so handlers get just the unit and the error. A failed
    // display also passes the AdInfo of the ad concerned.
    engine::Event<const std::string&, const ErrorInfo&> interstitialLoadFailed;
    engine::Event<const std::string&, const ErrorInfo&, const AdInfo&> interstitialDisplayFailed;
    engine::Event<const std::string&, const AdInfo&> interstitialHidden;
    // Revenue has its own event, apart from display and click; the amount and its currency are in
    // the AdInfo.
    engine::Event<const std::string&, const AdInfo&> interstitialRevenuePaid;
    engine::Event<const std::string&, const AdInfo&> interstitialDisplayed;
    engine::Event<const std::string&, const AdInfo&> interstitialClicked;

    /* REWARDED */
    virtual void LoadRewardedAd(const std::string& unit) = 0;
    virtual bool IsRewardedAdReady(const std::string& unit) const = 0;
    virtual void ShowRewardedAd(const std::string& unit, const std::string& placement) = 0;
    virtual void SetRewardedAdLocalExtraParameter(const std::string& unit, const std::string& key,
                                                  const std::string& value) = 0;
    engine::Event<const std::string&, const AdInfo&> rewardedLoaded;
    engine::Event<const std::string&, const AdInfo&> rewardedDisplayed;
    engine::Event<const std::string&, const ErrorInfo&> rewardedLoadFailed;
    engine::Event<const std::string&, const ErrorInfo&, const AdInfo&> rewardedDisplayFailed;
    // The reward arrives here and not with rewardedHidden, whose arguments say nothing about it.
    // Code that acts when the ad closes therefore has to remember whether this event came for the
    // unit.
    engine::Event<const std::string&, const Reward&, const AdInfo&> rewardedReceivedReward;
    engine::Event<const std::string&, const AdInfo&> rewardedClicked;
    engine::Event<const std::string&, const AdInfo&> rewardedHidden;
    engine::Event<const std::string&, const AdInfo&> rewardedRevenuePaid;

    /* BANNER */
    virtual void CreateBanner(const std::string& unit, AdViewPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unit, engine::Color color) = 0;
    virtual void SetBannerLocalExtraParameter(const std::string& unit, const std::string& key,
                                              const std::string& value) = 0;
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;
    virtual void DestroyBanner(const std::string& unit) = 0;
    engine::Event<const std::string&, const AdInfo&> bannerLoaded;
    engine::Event<const std::string&, const ErrorInfo&> bannerLoadFailed;
    engine::Event<const std::string&, const AdInfo&> bannerClicked;
    engine::Event<const std::string&, const AdInfo&> bannerRevenuePaid;

    /* MEDIUM RECTANGLE */
    virtual void CreateMRec(const std::string& unit, AdViewPosition position) = 0;
    virtual void LoadMRec(const std::string& unit) = 0;
    virtual void ShowMRec(const std::string& unit) = 0;
    // Hiding is the last step offered for a medium rectangle; a destroy command exists for banners
    // only.
    virtual void HideMRec(const std::string& unit) = 0;
    engine::Event<const std::string&, const AdInfo&> mrecLoaded;
    engine::Event<const std::string&, const ErrorInfo&> mrecLoadFailed;
    engine::Event<const std::string&, const AdInfo&> mrecClicked;
    engine::Event<const std::string&, const AdInfo&> mrecRevenuePaid;
    engine::Event<const std::string&, const AdInfo&> mrecExpanded;
    engine::Event<const std::string&, const AdInfo&> mrecCollapsed;
};

}  // namespace sdk
