/*
 * Declares an AdMediationSdk whose state lives in plain fields: start-up and consent flags, sets
 * of ad unit ids for full-screen ads and MRecs, banner state and extra parameters. Callers come in
 * through the overrides; the interstitial and rewarded calls have a shared pair of private helpers
 * that take a Full value to tell the two formats apart. The accessors after the overrides read the
 * state back without changing it.
 */
#pragma once
// The local ad-mediation service: behaves like a real network on LocalAdNetwork's settings
// (latency, fill, show length, failures, revenue) and records every call.
#include <map>
#include <set>

#include "sdk/ad_mediation_sdk.h"

namespace sdk {

class LocalAdMediationSdk : public AdMediationSdk {
  public:
    void SetSdkKey(const std::string& key) override;
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized_; }
    void SetVerboseLogging(bool on) override;
    void SetHasUserConsent(bool v) override;
    void SetIsAgeRestrictedUser(bool v) override;
    void SetDoNotSell(bool v) override;
    void ShowMediationDebugger() override;

    void LoadInterstitial(const std::string& unit) override;
    bool IsInterstitialReady(const std::string& unit) const override;
    void ShowInterstitial(const std::string& unit, const std::string& placement) override;
    void SetInterstitialLocalExtraParameter(const std::string& unit, const std::string& key,
                                            const std::string& value) override;

    void LoadRewardedAd(const std::string& unit) override;
    bool IsRewardedAdReady(const std::string& unit) const override;
    void ShowRewardedAd(const std::string& unit, const std::string& placement) override;
    void SetRewardedAdLocalExtraParameter(const std::string& unit, const std::string& key,
                                          const std::string& value) override;

    void CreateBanner(const std::string& unit, AdViewPosition position) override;
    void SetBannerBackgroundColor(const std::string& unit, engine::Color color) override;
    void SetBannerLocalExtraParameter(const std::string& unit, const std::string& key,
                                      const std::string& value) override;
    void ShowBanner(const std::string& unit) override;
    void HideBanner(const std::string& unit) override;
    void DestroyBanner(const std::string& unit) override;

    void CreateMRec(const std::string& unit, AdViewPosition position) override;
    void LoadMRec(const std::string& unit) override;
    void ShowMRec(const std::string& unit) override;
    void HideMRec(const std::string& unit) override;

    bool hasUserConsent() const { return consent_; }
    // Reads a flag only; the class has no field that holds the key's text.
    bool sdkKeySet() const { return keySet_; }
    bool bannerVisible() const { return bannerVisible_; }
    // Looks up by unit first, then key. Being const, it cannot use operator[] on extras_, because
    // that would insert missing entries.
    std::string ExtraParameter(const std::string& unit, const std::string& key) const;

  private:
    enum class Full { Interstitial, Rewarded };
    void LoadFull(Full kind, const std::string& unit);
    void ShowFull(Full kind, const std::string& unit, const std::string& placement);
    AdInfo Info(const std::string& unit, const char* format, const std::string& placement = "") const;

    bool initialized_ = false;
    // Separate from initialized_, which alone decides IsInitialized(): while only this flag is
    // set, the service still reads as not initialized.
    bool initializing_ = false;
    bool keySet_ = false;
    bool consent_ = false;
    // Each format has its own pair of sets, so one unit id can be ready as one format and absent
    // from the other. A set holds an id once, however often it is inserted.
    std::set<std::string> readyInterstitial_, readyRewarded_, loadingInterstitial_, loadingRewarded_;
    std::map<std::string, std::map<std::string, std::string>> extras_;
    std::set<std::string> banners_;
    // One flag for the whole class, not one per entry of banners_: it cannot tell which unit is
    // visible.
    bool bannerVisible_ = false;
    bool bannerTop_ = false;
    std::set<std::string> mrecs_;
};

}  // namespace sdk
