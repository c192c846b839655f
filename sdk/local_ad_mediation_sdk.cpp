/*
 * Simulates ad mediation on top of the local ad network, which supplies the random rolls, the
 * timers and the presenter. Interstitial and rewarded ads share one load path and one show path: a
 * load puts the unit in a ready set, and a show takes it out again, so each show needs a new load.
 * Banners and MRECs are instead registered by a create call and load on their own. Results reach
 * the game as events, and nothing fills until InitializeSdk has completed.
 */
#include "sdk/local_ad_mediation_sdk.h"

#include "engine/core/reset_registry.h"
#include "sdk/local_ad_network.h"

namespace sdk {

namespace {
std::unique_ptr<AdMediationSdk>& Slot() {
    static std::unique_ptr<AdMediationSdk> s;
    return s;
}
LocalAdNetwork& Net() {
    return LocalAdNetwork::Instance();
}
void Rec(const std::string& s) {
    Net().Record("AdMediation." + s);
}
}  // namespace

AdMediationSdk& AdMediationSdk::Instance() {
    if (!Slot()) Slot() = std::make_unique<LocalAdMediationSdk>();
    return *Slot();
}

void AdMediationSdk::SetInstance(std::unique_ptr<AdMediationSdk> sdk) {
    Slot() = std::move(sdk);
}

// Revenue keeps its default here; the show and banner paths fill it in once they have rolled it.
AdInfo LocalAdMediationSdk::Info(const std::string& unit, const char* format,
                                 const std::string& placement) const {
    AdInfo info;
    info.adUnitIdentifier = unit;
    info.adFormat = format;
    info.placement = placement;
    info.networkPlacement = unit + "-placement";
    info.creativeIdentifier = std::string("creative-") + format;
    return info;
}

void LocalAdMediationSdk::SetSdkKey(const std::string& key) {
    keySet_ = !key.empty();
    Rec("SetSdkKey");  // the key itself is never recorded
}

// A repeated call is recorded but starts no second timer, so onSdkInitialized fires once per
// service. The flags change before the event, so a handler can already rely on the service being
// ready.
void LocalAdMediationSdk::InitializeSdk() {
    Rec("InitializeSdk");
    if (initialized_ || initializing_) return;
    initializing_ = true;
    Net().After(0.3, [this] {
        initialized_ = true;
        initializing_ = false;
        onSdkInitialized.Invoke();
    });
}

void LocalAdMediationSdk::SetVerboseLogging(bool on) {
    Rec(std::string("SetVerboseLogging ") + (on ? "true" : "false"));
}
void LocalAdMediationSdk::SetHasUserConsent(bool v) {
    consent_ = v;
    Rec(std::string("SetHasUserConsent ") + (v ? "true" : "false"));
}
void LocalAdMediationSdk::SetIsAgeRestrictedUser(bool v) {
    Rec(std::string("SetIsAgeRestrictedUser ") + (v ? "true" : "false"));
}
void LocalAdMediationSdk::SetDoNotSell(bool v) {
    Rec(std::string("SetDoNotSell ") + (v ? "true" : "false"));
}
void LocalAdMediationSdk::ShowMediationDebugger() {
    Rec("ShowMediationDebugger");
}

// One routine for both formats; `kind` picks the sets, the format name and the events. A second
// request for a unit still loading is dropped without an event of its own, and the first request's
// event answers both.
void LocalAdMediationSdk::LoadFull(Full kind, const std::string& unit) {
    bool inter = kind == Full::Interstitial;
    auto& ready = inter ? readyInterstitial_ : readyRewarded_;
    auto& loading = inter ? loadingInterstitial_ : loadingRewarded_;
    const char* format = inter ? "INTER" : "REWARDED";
    if (loading.count(unit)) return;
    loading.insert(unit);
    // `ready` and `loading` refer to member sets, not to locals, so capturing them by reference
    // stays valid after this function returns.
    Net().After(Net().settings().loadLatency, [this, inter, unit, format, &ready, &loading] {
        // Cleared before the events, so a handler can request the same unit again from inside its
        // failure event.
        loading.erase(unit);
        // Initialization is tested when the timer fires: a load requested too early still fills if
        // InitializeSdk completes within the load latency. A unit that is already ready reports
        // loaded again without a new roll.
        bool filled = initialized_ && (ready.count(unit) || Net().RollFill());
        if (filled) {
            ready.insert(unit);
            if (inter)
                interstitialLoaded.Invoke(unit, Info(unit, format));
            else
                rewardedLoaded.Invoke(unit, Info(unit, format));
        } else {
            ErrorInfo e{initialized_ ? 204 : -1, initialized_ ? "No Fill" : "SDK not initialized"};
            if (inter)
                interstitialLoadFailed.Invoke(unit, e);
            else
                rewardedLoadFailed.Invoke(unit, e);
        }
    });
}

// Checks run from cheapest to final: not ready, another ad showing, then the scripted display
// failure. Only after all three is the screen marked busy and the ad presented.
void LocalAdMediationSdk::ShowFull(Full kind, const std::string& unit, const std::string& placement) {
    bool inter = kind == Full::Interstitial;
    auto& ready = inter ? readyInterstitial_ : readyRewarded_;
    const char* format = inter ? "INTER" : "REWARDED";
    AdInfo info = Info(unit, format, placement);
    // Failures are queued, so a handler never runs inside the caller's Show call. `info` is copied
    // here, before revenue is rolled, so a failed show reports none.
    auto fail = [this, inter, unit, info](int code, const char* msg) {
        Net().After(0, [this, inter, unit, info, code, msg] {
            ErrorInfo e{code, msg};
            if (inter)
                interstitialDisplayFailed.Invoke(unit, e, info);
            else
                rewardedDisplayFailed.Invoke(unit, e, info);
        });
    };
    if (!ready.count(unit)) return fail(-24, "Ad not ready");
    // Tested before the ad is taken from the ready set, so a show refused because the screen is
    // busy keeps the ad for a later try.
    if (Net().IsShowingFullScreen()) return fail(-23, "Another full-screen ad is showing");
    // From here the ad is used up, even if the display failure below is rolled; the game has to
    // load again.
    ready.erase(unit);
    if (Net().RollShowFailure()) return fail(-1, "Display failed");
    Net().SetShowingFullScreen(true);
    // Set before the copies below are taken, so the displayed, paid, clicked and hidden events of
    // one show carry the same revenue.
    info.revenue = Net().RollRevenue();
    bool click = Net().RollClick();
    Net().After(0, [this, inter, unit, info, click] {
        if (inter) {
            interstitialDisplayed.Invoke(unit, info);
            interstitialRevenuePaid.Invoke(unit, info);
            if (click) interstitialClicked.Invoke(unit, info);
        } else {
            rewardedDisplayed.Invoke(unit, info);
            rewardedRevenuePaid.Invoke(unit, info);
            if (click) rewardedClicked.Invoke(unit, info);
        }
    });
    // The two formats differ in the fifth value: with showSeconds 30 and skipAfterSeconds 5, an
    // interstitial passes 5 and a rewarded ad the full 30.
    FullScreenAd ad{format,
                    unit,
                    placement,
                    Net().settings().showSeconds,
                    inter ? Net().settings().skipAfterSeconds : Net().settings().showSeconds,
                    !inter};
    Net().presenter().Present(ad, [this, inter, unit, info](bool watched) {
        // Released before the events, so a hidden handler can show the next ad straight away.
        Net().SetShowingFullScreen(false);
        if (inter) {
            interstitialHidden.Invoke(unit, info);
        } else {
            // The reward comes before hidden, so a handler of the hidden event already knows
            // whether it was earned. Closing early skips the reward but not the hidden event.
            if (watched) rewardedReceivedReward.Invoke(unit, Reward{}, info);
            rewardedHidden.Invoke(unit, info);
        }
    });
}

void LocalAdMediationSdk::LoadInterstitial(const std::string& unit) {
    Rec("LoadInterstitial " + unit);
    LoadFull(Full::Interstitial, unit);
}
bool LocalAdMediationSdk::IsInterstitialReady(const std::string& unit) const {
    return readyInterstitial_.count(unit) > 0;
}
void LocalAdMediationSdk::ShowInterstitial(const std::string& unit, const std::string& placement) {
    Rec("ShowInterstitial " + unit + " " + placement);
    ShowFull(Full::Interstitial, unit, placement);
}
void LocalAdMediationSdk::SetInterstitialLocalExtraParameter(const std::string& unit, const std::string& key,
                                                             const std::string& value) {
    // The value is left out of the record. Extras are kept by unit and key, not by format, so the
    // interstitial, rewarded and banner setters write to the same map.
    Rec("SetInterstitialLocalExtraParameter " + unit + " " + key);
    extras_[unit][key] = value;
}

void LocalAdMediationSdk::LoadRewardedAd(const std::string& unit) {
    Rec("LoadRewardedAd " + unit);
    LoadFull(Full::Rewarded, unit);
}
bool LocalAdMediationSdk::IsRewardedAdReady(const std::string& unit) const {
    return readyRewarded_.count(unit) > 0;
}
void LocalAdMediationSdk::ShowRewardedAd(const std::string& unit, const std::string& placement) {
    Rec("ShowRewardedAd " + unit + " " + placement);
    ShowFull(Full::Rewarded, unit, placement);
}
void LocalAdMediationSdk::SetRewardedAdLocalExtraParameter(const std::string& unit, const std::string& key,
                                                           const std::string& value) {
    Rec("SetRewardedAdLocalExtraParameter " + unit + " " + key);
    extras_[unit][key] = value;
}

// Uses find rather than [], so asking does not create entries. An unknown unit or key gives the
// same empty text as a value stored empty.
std::string LocalAdMediationSdk::ExtraParameter(const std::string& unit, const std::string& key) const {
    auto u = extras_.find(unit);
    if (u == extras_.end()) return "";
    auto k = u->second.find(key);
    return k == u->second.end() ? "" : k->second;
}

// Registers the unit and starts its load, but shows nothing. Position and visibility are kept once
// for the service, not per unit, so the latest create decides where the banner goes.
void LocalAdMediationSdk::CreateBanner(const std::string& unit, AdViewPosition position) {
    Rec("CreateBanner " + unit + " " + AdViewPositionName(position));
    banners_.insert(unit);
    bannerTop_ = position == AdViewPosition::TopCenter;
    Net().After(Net().settings().loadLatency, [this, unit] {
        // A banner destroyed while loading ends here without any event.
        if (!banners_.count(unit)) return;
        if (initialized_ && Net().RollFill()) {
            AdInfo info = Info(unit, "BANNER");
            bannerLoaded.Invoke(unit, info);
            // A banner pays a tenth of a full-screen roll, so 0.02 becomes 0.002. It is paid on
            // load, not on ShowBanner, and the loaded event has already gone out without revenue.
            info.revenue = Net().RollRevenue() / 10;
            bannerRevenuePaid.Invoke(unit, info);
        } else {
            bannerLoadFailed.Invoke(unit, ErrorInfo{204, "No Fill"});
        }
    });
}
void LocalAdMediationSdk::SetBannerBackgroundColor(const std::string& unit, engine::Color) {
    Rec("SetBannerBackgroundColor " + unit);
}
void LocalAdMediationSdk::SetBannerLocalExtraParameter(const std::string& unit, const std::string& key,
                                                       const std::string& value) {
    Rec("SetBannerLocalExtraParameter " + unit + " " + key);
    extras_[unit][key] = value;
}
// Needs an earlier CreateBanner, but not a finished load; for an unknown unit only the record is
// made.
void LocalAdMediationSdk::ShowBanner(const std::string& unit) {
    Rec("ShowBanner " + unit);
    if (!banners_.count(unit)) return;
    bannerVisible_ = true;
    Net().presenter().SetBanner(true, bannerTop_);
}
// The unit stays registered, so ShowBanner can bring it back without a new CreateBanner.
void LocalAdMediationSdk::HideBanner(const std::string& unit) {
    Rec("HideBanner " + unit);
    bannerVisible_ = false;
    Net().presenter().SetBanner(false, bannerTop_);
}
// Unregistering also makes later ShowBanner calls do nothing until the unit is created again.
void LocalAdMediationSdk::DestroyBanner(const std::string& unit) {
    Rec("DestroyBanner " + unit);
    banners_.erase(unit);
    bannerVisible_ = false;
    Net().presenter().SetBanner(false, bannerTop_);
}

// Registers before loading, because the load's timer drops units that are not registered. It
// leaves two records, one for the create and one for the load.
void LocalAdMediationSdk::CreateMRec(const std::string& unit, AdViewPosition position) {
    Rec("CreateMRec " + unit + " " + AdViewPositionName(position));
    mrecs_.insert(unit);
    LoadMRec(unit);
}
// Can be called again to refresh a created unit. For a unit never created, the request is recorded
// but brings no event.
void LocalAdMediationSdk::LoadMRec(const std::string& unit) {
    Rec("LoadMRec " + unit);
    Net().After(Net().settings().loadLatency, [this, unit] {
        if (!mrecs_.count(unit)) return;
        if (initialized_ && Net().RollFill())
            mrecLoaded.Invoke(unit, Info(unit, "MREC"));
        else
            mrecLoadFailed.Invoke(unit, ErrorInfo{204, "No Fill"});
    });
}
void LocalAdMediationSdk::ShowMRec(const std::string& unit) {
    Rec("ShowMRec " + unit);
}
void LocalAdMediationSdk::HideMRec(const std::string& unit) {
    Rec("HideMRec " + unit);
}

namespace {
// Dropping the service also drops its ready sets, extras and event subscriptions; the next
// Instance() starts uninitialized.
const engine::RegisteredReset kReset{"sdk::AdMediationSdk", [] { Slot().reset(); }};
}  // namespace

}  // namespace sdk
