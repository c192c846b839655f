/*
 * Drives interstitial, rewarded, banner and medium-rectangle ads through one mediation SDK, with
 * optional header bids fetched first for some loads. Init starts the SDKs; when mediation reports
 * ready, OnSdkInitialized sets the privacy flags, hooks the events and starts the first loads. A
 * full-screen show call stores its callback and placement, and SDK events, timeouts or a failed
 * readiness test later answer that callback and clear it, so a set callback means a request is
 * pending. SDK handlers and delayed routines can run after the adapter is gone, so those that
 * touch it test alive_ first.
 */
#include "framework/ads/applovin_adapter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/secrets.h"
#include "engine/core/time.h"
#include "framework/ads/ad_manager.h"
#include "framework/ads/ads_analytics.h"
#include "framework/ads/amazon_setting.h"
#include "framework/ads/ump_helper.h"
#include "framework/profile/user.h"
#include "framework/statics/build_setting.h"
#include "sdk/ad_mediation_sdk.h"
#include "sdk/header_bidding_sdk.h"

namespace Orbisk::Ads::Adapter {

using engine::Log;
using Orbisk::BuildTools::BuildSetting;

namespace {
sdk::AdMediationSdk& Max() {
    return sdk::AdMediationSdk::Instance();
}
const char* kFuncInterstitialReady = "InterstitialAdReadyEvent";

// Waits, then calls fn. The function is taken by value so that the suspended routine owns it and
// whatever it captured; a caller's reference could be gone by the time the delay ends.
engine::Routine DelayThen(double seconds, std::function<void()> fn) {
    co_yield std::make_unique<engine::WaitForSeconds>(seconds);
    if (fn) fn();
}

const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}
}  // namespace

ApplovinAdapter::ApplovinAdapter() : _logPrinter("Ads.Adapter.Applovin", "#afeeee") {}

// Sets the shared flag to false as well as releasing it, because WaitRewarded holds a strong
// reference: for that routine the flag outlives the adapter, and only its value shows that self
// must not be used.
ApplovinAdapter::~ApplovinAdapter() {
    *alive_ = false;
}

std::string ApplovinAdapter::InterstitialAdUnitId() {
    return BuildSetting::INTERSTITIAL_AD_ID();
}
std::string ApplovinAdapter::RewardedAdUnitId() {
    return BuildSetting::REWARDED_AD_ID();
}
std::string ApplovinAdapter::BannerAdUnitId() {
    return BuildSetting::BANNER_AD_ID();
}
std::string ApplovinAdapter::MRECAdUnitId() {
    return BuildSetting::MREC_AD_ID();
}

// Runs a routine on the behaviour that AdManager supplies. With no host the routine is dropped
// after an error log and out keeps its old value, so the retry, timeout or delayed result it
// carried does not happen. Callers pass out only when they may have to stop the routine, as the
// interstitial timeout does.
void ApplovinAdapter::StartOnHost(engine::Routine r, engine::RoutineHandle* out) {
    engine::Behaviour* host = AdManager::RoutineHost();
    if (!host) {
        Log::Error("[ApplovinAdapter] no routine host");
        return;
    }
    engine::RoutineHandle h = host->StartRoutine(std::move(r));
    if (out) *out = h;
}

void ApplovinAdapter::Init() {
    // The flag is set before the SDKs answer, so a second call while start-up is still running
    // does not add the handler or initialise twice.
    if (_isInitialized) return;
    Log::Info("[ApplovinAdapter.Init]");
    _initializedAmazon = false;
    _isInitialized = true;
    const std::string& appId = AmazonSetting::AppId();
    // An empty application id turns header bidding off for this adapter: _initializedAmazon stays
    // false, and each load path then goes straight to mediation.
    if (!appId.empty()) {
        auto& hb = sdk::HeaderBiddingSdk::Instance();
        hb.Initialize(appId);
        hb.SetMediationNetwork(4);
        hb.EnableLogging(BuildSetting::IS_DEV());
        hb.EnableTesting(BuildSetting::IS_DEV());
        _initializedAmazon = true;
    }
    // Subscribed before InitializeSdk, so the ready event cannot be missed even if the SDK raises
    // it during that call.
    std::weak_ptr<bool> alive = alive_;
    Max().onSdkInitialized.Add([this, alive] {
        if (auto a = alive.lock(); a && *a) OnSdkInitialized();
    });
    // The SDK key is a secret setting, never logged.
    Max().SetSdkKey(engine::Secrets::Get("mediation_sdk_key"));
    Max().InitializeSdk();
    if (BuildSetting::IS_DEV()) Max().SetVerboseLogging(true);
}

void ApplovinAdapter::OnSdkInitialized() {
    Log::Info("[ApplovinAdapter.OnSdkInitialized]");
    // The privacy flags follow what the consent step recorded on the device (the consent service's
    // status), instead of always claiming consent.
    Max().SetHasUserConsent(Orbisk::Ads::ConsentAllowsPersonalisedAds());
    Max().SetIsAgeRestrictedUser(false);
    Max().SetDoNotSell(false);

    // The privacy flags above must come before the loads, so that the first ad requests are made
    // under them. Interstitial and rewarded handlers go in before their first load, so a result
    // that comes back at once finds its handler. Banners are hooked but not loaded here; they wait
    // for LoadBanner or ShowBanner.
    HookInterstitialEvents();
    LoadInterstitial();
    HookRewardedEvents();
    LoadRewardedAd();
    HookBannerEvents();
    InitializeMREC();

    // In development builds the mediation debugger opens once: the stored value is written and
    // saved before it is shown, so later starts skip it until that value is cleared.
    if (BuildSetting::IS_DEV() && engine::Prefs::GetInt("SDK_TEST", 0) == 0) {
        engine::Prefs::SetInt("SDK_TEST", 1);
        engine::Prefs::Save();
        Max().ShowMediationDebugger();
    }
}

// Gives handlers a liveness test of their own, which makes SDK events that arrive after
// destruction return early. Both halves count: lock() fails once the flag is freed, and the value
// is false while a routine still holds the flag.
std::function<bool()> ApplovinAdapter::AliveGuard() const {
    std::weak_ptr<bool> alive = alive_;
    return [alive] {
        auto a = alive.lock();
        return a && *a;
    };
}

void ApplovinAdapter::HookInterstitialEvents() {
    auto guard = AliveGuard();
    auto& m = Max();
    m.interstitialLoaded.Add([this, guard](const std::string& unit, const sdk::AdInfo&) {
        if (!guard()) return;
        auto& f = *_logPrinter.GetFuncPrinter(kFuncInterstitialReady);
        f.Begin("adUnitId: " + unit);
        Log::Info("Interstitial loaded");
        // A request that was waiting for this load is shown now. It must skip the waiting check,
        // because its own callback is still stored and would make it refuse itself. The 5 second
        // timeout has no effect, as waitUntilLoaded is false.
        if (_interstitialShow && !_interstitialOnScreen)
            ShowInterstitialInternal(_interstitialCallback, _interstitialPlacement, false, 5, true);
        _retryAttempt = 0;
        f.End("");
    });
    m.interstitialLoadFailed.Add([this, guard](const std::string&, const sdk::ErrorInfo& e) {
        if (!guard()) return;
        Log::Info(std::string("Interstitial failed to load with error code: ") + sdk::ErrorCodeName(e.code) +
                  " " + e.message);
        AdsAnalytics::InterstitialFailedToLoad(_interstitialPlacement, e.code);
        // A waiting request is told false at once rather than left to its timeout. If an ad is on
        // screen, the stored request belongs to that ad and its hidden event will answer it, so
        // the failed load must not.
        if (_interstitialShow && !_interstitialOnScreen) DispatchInterstitial(false);
        _retryAttempt += 1;
        // The delay doubles with each failure in a row and stops growing at the sixth: 2 s after
        // the first, 4 s after the second, 8 s after the third, up to 64 s. A successful load sets
        // _retryAttempt to 0, so the next failure starts at 2 s again.
        double retryDelay = std::pow(2.0, std::min(6, _retryAttempt));
        std::weak_ptr<bool> a2 = alive_;
        StartOnHost(DelayThen(retryDelay, [this, a2] {
            if (auto a = a2.lock(); a && *a) LoadInterstitial();
        }));
        _logPrinter.GetFuncPrinter("InterstitialAdLoadFailedEvent")->End("");
    });
    m.interstitialDisplayFailed.Add(
        [this, guard](const std::string&, const sdk::ErrorInfo& e, const sdk::AdInfo&) {
            if (!guard()) return;
            Log::Info(std::string("Interstitial failed to display with error code: ") +
                      sdk::ErrorCodeName(e.code));
            AdsAnalytics::InterstitialFailedToShow(_interstitialPlacement, e.code);
            // Cleared before the callback runs, since the callback may ask for another ad and the
            // loaded handler ignores waiting requests while this flag is set.
            _interstitialOnScreen = false;
            if (_interstitialShow) DispatchInterstitial(false);
        });
    m.interstitialHidden.Add([this, guard](const std::string&, const sdk::AdInfo&) {
        if (!guard()) return;
        Log::Info("Interstitial dismissed");
        _interstitialOnScreen = false;
        // The caller gets its answer when the ad is dismissed, not when it appears, so it can
        // safely resume whatever the ad covered. The next ad is requested straight after, to have
        // one ready for a later show.
        DispatchInterstitial(true);
        LoadInterstitial();
        Orbisk::Core::User::SetLastAdTime(engine::DateTime::Now());
    });
    m.interstitialRevenuePaid.Add([guard](const std::string& unit, const sdk::AdInfo& info) {
        if (guard()) AdsAnalytics::RevenuePaid("interstitial", unit, info);
    });
    m.interstitialDisplayed.Add([guard](const std::string& unit, const sdk::AdInfo&) {
        if (!guard()) return;
        AdsAnalytics::InterstitialOpened(unit);
        Log::Info("Interstitial displayed");
    });
    m.interstitialClicked.Add([guard](const std::string& unit, const sdk::AdInfo&) {
        if (!guard()) return;
        Log::Info("Interstitial clicked");
        AdsAnalytics::InterstitialLeftApplication(unit);
        AdsAnalytics::AdClicked(unit);
    });
}

void ApplovinAdapter::HookRewardedEvents() {
    auto guard = AliveGuard();
    auto& m = Max();
    m.rewardedLoaded.Add([this, guard](const std::string&, const sdk::AdInfo&) {
        if (!guard()) return;
        Log::Info("Rewarded ad loaded");
        // A load succeeded, so the next RequestRewardedLoad may go out at once instead of after 5
        // seconds.
        _dealyedLoadTimeRewardedVideo = 0;
        _logPrinter.GetFuncPrinter("OnRewardedAdLoadedEvent")->End("");
    });
    m.rewardedDisplayed.Add([guard](const std::string&, const sdk::AdInfo&) {
        if (guard()) Log::Info("Rewarded ad displayed");
    });
    m.rewardedLoadFailed.Add([this, guard](const std::string&, const sdk::ErrorInfo& e) {
        if (!guard()) return;
        AdsAnalytics::RewardedAdFailedToLoad(_rewardedPlacement, e.code);
        Log::Info(std::string("Rewarded ad failed to load with error code: ") + sdk::ErrorCodeName(e.code));
        // This does not become a tight loop: RequestRewardedLoad left the delay at 5 when it sent
        // the failed request, so the retry waits 5 seconds.
        LoadRewardedAd();
    });
    m.rewardedDisplayFailed.Add(
        [this, guard](const std::string&, const sdk::ErrorInfo& e, const sdk::AdInfo&) {
            if (!guard()) return;
            AdsAnalytics::RewardedAdFailedToShow(_rewardedPlacement, e.code);
            Log::Info(std::string("Rewarded ad failed to display with error code: ") +
                      sdk::ErrorCodeName(e.code));
            // A display failure gives LOAD_FAIL, the same code as a show call that finds no ad
            // ready, so callers cannot tell the two apart.
            if (auto cb = std::move(_rewardedVideoCallback)) {
                _rewardedVideoCallback = nullptr;
                cb(Code::LOAD_FAIL);
            }
            LoadRewardedAd();
        });
    m.rewardedReceivedReward.Add([this, guard](const std::string&, const sdk::Reward& r, const sdk::AdInfo&) {
        if (!guard()) return;
        Log::Info("Rewarded ad received reward: " + std::to_string(r.amount) + " " + r.label);
        // Only recorded here. The callback waits for the ad to close, when DispatchRewardedVideo
        // turns this flag into the result code.
        _isRewarded = true;
    });
    m.rewardedClicked.Add([guard](const std::string& unit, const sdk::AdInfo& info) {
        if (!guard()) return;
        Log::Info("Rewarded ad clicked: " + info.networkName);
        AdsAnalytics::AdClicked(unit);
    });
    m.rewardedHidden.Add([this, guard](const std::string&, const sdk::AdInfo&) {
        if (!guard()) return;
        Log::Info("Rewarded ad hidden");
        AdsAnalytics::RewardedAdClosed(_rewardedPlacement);
        std::weak_ptr<bool> a2 = alive_;
        // The result is held back half a second, so a reward event that arrives just after the
        // hidden event can still set _isRewarded. The next load does not wait for it.
        StartOnHost(DelayThen(0.5, [this, a2] {
            if (auto a = a2.lock(); a && *a) DispatchRewardedVideo();
        }));
        Orbisk::Core::User::SetLastAdTime(engine::DateTime::Now());
        LoadRewardedAd();
    });
    m.rewardedRevenuePaid.Add([guard](const std::string& unit, const sdk::AdInfo& info) {
        if (guard()) AdsAnalytics::RevenuePaid("reward_video", unit, info);
    });
}

void ApplovinAdapter::HookBannerEvents() {
    auto guard = AliveGuard();
    auto& m = Max();
    m.bannerLoaded.Add([this, guard](const std::string& unit, const sdk::AdInfo&) {
        if (!guard()) return;
        auto& f = *_logPrinter.GetFuncPrinter("BannerAdLoadedEvent");
        f.Begin("");
        _bannerLoaded = true;
        Log::Info("Banner loaded");
        // HideBanner clears _bannerShow, so an ad that finishes loading after the banner was
        // hidden is not put up.
        if (_bannerShow) {
            Max().SetBannerBackgroundColor(unit, engine::Color::black());
            Max().ShowBanner(unit);
        }
        f.End("");
    });
    m.bannerLoadFailed.Add([this, guard](const std::string&, const sdk::ErrorInfo& e) {
        if (!guard()) return;
        auto& f = *_logPrinter.GetFuncPrinter("BannerAdLoadFailedEvent");
        f.Begin("");
        _bannerLoaded = false;
        Log::Info(std::string("Banner failed to load: ") + sdk::ErrorCodeName(e.code) + " " + e.message);
        f.End("");
    });
    m.bannerClicked.Add([guard](const std::string& unit, const sdk::AdInfo&) {
        if (!guard()) return;
        Log::Info("Banner clicked");
        AdsAnalytics::BannerOpened();
        AdsAnalytics::AdClicked(unit);
    });
    m.bannerRevenuePaid.Add([guard](const std::string& unit, const sdk::AdInfo& info) {
        if (guard()) AdsAnalytics::RevenuePaid("banner", unit, info);
    });
}

/* INTERSTITIAL */

void ApplovinAdapter::LoadInterstitial() {
    Log::Info("[ApplovinAdapter.LoadInterstitial] BEGIN.");
    std::string unit = InterstitialAdUnitId();
    if (unit.empty()) {
        Log::Info("[ApplovinAdapter.LoadInterstitial] STOP. interstitial ad unit id is null or empty");
        return;
    }
    // Only one interstitial load per adapter asks for a header bid; the flag is set before that
    // request, so later loads and retries go straight to mediation. Both bid outcomes go on to
    // load through mediation, a failed bid passing its error along. The bid lambdas capture only
    // the unit id, so they need no alive test.
    if (_loadedAmazonInterstitial || AmazonSetting::InterstitialSlotId().empty() || !_initializedAmazon) {
        Log::Info("[ApplovinAdapter.LoadInterstitial] PROC. load interstitial");
        Max().LoadInterstitial(unit);
        return;
    }
    _loadedAmazonInterstitial = true;
    sdk::HeaderBiddingSdk::Instance().LoadAd(
        320, 480, AmazonSetting::InterstitialSlotId(), true,
        [unit](const std::string& response) {
            Max().SetInterstitialLocalExtraParameter(unit, "amazon_ad_response", response);
            Max().LoadInterstitial(unit);
        },
        [unit](const sdk::BidError& error) {
            Max().SetInterstitialLocalExtraParameter(unit, "amazon_ad_error", error.message);
            Max().LoadInterstitial(unit);
        });
}

void ApplovinAdapter::ShowInterstitial(std::function<void(bool)> callback, const std::string& placement,
                                       bool waitUntilLoaded, float timeOut) {
    ShowInterstitialInternal(std::move(callback), placement, waitUntilLoaded, timeOut, false);
}

// Answers false at once if a request is pending or there is no unit id. Otherwise it stores the
// request and takes one of three ways: show a ready ad and let the hidden or display-failed event
// answer, wait for a load under a timeout, or answer false. The loaded handler enters again with
// skipWaitingCheck set, to show the request that is already stored.
void ApplovinAdapter::ShowInterstitialInternal(std::function<void(bool)> callback,
                                               const std::string& placement, bool waitUntilLoaded,
                                               float timeOut, bool skipWaitingCheck) {
    // The funnel steps mark how far a request gets: 7 on entry, 8 past the pending check, 9 once
    // it is stored, and 10 just before the SDK is told to show.
    AdsAnalytics::Funnel("ADFN_ISC_7_CALLBACK");
    // A pending rewarded request blocks an interstitial too. The test looks at the stored
    // callbacks, so a request made with an empty callback does not count as pending.
    if (!skipWaitingCheck && (_interstitialCallback || _rewardedVideoCallback)) {
        if (callback) callback(false);
        return;
    }
    AdsAnalytics::Funnel("ADFN_ISC_8_ID");
    std::string unit = InterstitialAdUnitId();
    if (unit.empty()) {
        if (callback) callback(false);
        return;
    }
    // The timer of an earlier wait must stop before the new request is stored, or it would fire
    // later and cancel this one. On entry from the loaded handler, this is also what ends the
    // request's own timeout before its ad is shown.
    if (_interstitialTimeOut.IsRunning()) {
        if (engine::Behaviour* host = AdManager::RoutineHost()) host->StopRoutine(_interstitialTimeOut);
    }
    _interstitialTimeOut = {};
    _interstitialPlacement = placement;
    _interstitialShow = true;
    _interstitialCallback = std::move(callback);
    AdsAnalytics::Funnel("ADFN_ISC_9_READY");
    if (Max().IsInterstitialReady(unit)) {
        AdsAnalytics::Funnel("ADFN_ISC_10_CALL");
        // Set before the SDK call, so an event raised during that call already sees the ad as on
        // screen.
        _interstitialOnScreen = true;
        Max().ShowInterstitial(unit, placement);
        return;
    }
    if (waitUntilLoaded) {
        // Whichever comes first settles the wait: the loaded handler shows the ad, a failed load
        // answers false, or the timer runs CancelInterstitial. The timer starts before
        // LoadInterstitial, so its handle is already stored if the load finishes during the call.
        std::weak_ptr<bool> alive = alive_;
        StartOnHost(DelayThen(timeOut,
                              [this, alive] {
                                  if (auto a = alive.lock(); a && *a) CancelInterstitial();
                              }),
                    &_interstitialTimeOut);
        LoadInterstitial();
        return;
    }
    if (auto cb = std::move(_interstitialCallback)) {
        _interstitialCallback = nullptr;
        cb(false);
    }
    _interstitialCallback = nullptr;
}

// Takes the callback out and clears the request before calling it, so the callback may start
// another show without being refused as pending. The explicit null is needed because a moved-from
// std::function has no guaranteed state.
void ApplovinAdapter::DispatchInterstitial(bool isShowed) {
    auto cb = std::move(_interstitialCallback);
    _interstitialCallback = nullptr;
    _interstitialShow = false;
    if (cb) cb(isShowed);
}

// Ends a wait that timed out. With _interstitialShow cleared, an ad that loads late is not put up
// after the caller has moved on.
void ApplovinAdapter::CancelInterstitial() {
    _interstitialShow = false;
    auto cb = std::move(_interstitialCallback);
    _interstitialCallback = nullptr;
    if (cb) cb(false);
}

// Withdraws the request without calling its callback, unlike CancelInterstitial, and does not
// close an ad that is already on screen.
void ApplovinAdapter::HideInterstitial() {
    _interstitialShow = false;
    _interstitialCallback = nullptr;
}

bool ApplovinAdapter::IsInterstitialReady() {
    std::string unit = InterstitialAdUnitId();
    return !unit.empty() && Max().IsInterstitialReady(unit);
}

/* REWARDED */

void ApplovinAdapter::LoadRewardedAd() {
    Log::Info("[ApplovinAdapter.LoadRewardedAd] BEGIN.");
    std::string unit = RewardedAdUnitId();
    if (unit.empty()) {
        Log::Info("[ApplovinAdapter.LoadRewardedAd] STOP. reward ad unit id is null or empty.");
        return;
    }
    // As with interstitials, only one load asks for a bid, but here the result leads to
    // RequestRewardedLoad, which uses adapter state. The extra parameter needs only the unit id
    // and is set in either case; the request after it needs the alive test.
    if (_initializedAmazon && !AmazonSetting::RewardedVideoSlotId().empty() &&
        !_isLoadedAmazonRewardedVideo) {
        _isLoadedAmazonRewardedVideo = true;
        std::weak_ptr<bool> alive = alive_;
        sdk::HeaderBiddingSdk::Instance().LoadAd(
            320, 480, AmazonSetting::RewardedVideoSlotId(), true,
            [this, alive, unit](const std::string& response) {
                Max().SetRewardedAdLocalExtraParameter(unit, "amazon_ad_response", response);
                if (auto a = alive.lock(); a && *a) RequestRewardedLoad();
            },
            [this, alive, unit](const sdk::BidError& error) {
                Max().SetRewardedAdLocalExtraParameter(unit, "amazon_ad_error", error.message);
                if (auto a = alive.lock(); a && *a) RequestRewardedLoad();
            });
        return;
    }
    Log::Info("[ApplovinAdapter.LoadRewardedAd] PROC. no header bidding for this load");
    RequestRewardedLoad();
}

// Spaces out loads. With the delay at 0 the request goes out now and sets the delay to 5; while it
// is 5, further requests wait 5 seconds before reaching the SDK. If the first load fails, its
// retry waits 5 s, and so does each one after it until a loaded event puts the delay back to 0.
void ApplovinAdapter::RequestRewardedLoad() {
    std::string unit = RewardedAdUnitId();
    if (_dealyedLoadTimeRewardedVideo != 0) {
        StartOnHost(DelayThen(_dealyedLoadTimeRewardedVideo, [unit] { Max().LoadRewardedAd(unit); }));
        return;
    }
    _dealyedLoadTimeRewardedVideo = 5;
    Max().LoadRewardedAd(unit);
}

bool ApplovinAdapter::IsRewardedVideoReady() {
    std::string unit = RewardedAdUnitId();
    return !unit.empty() && Max().IsRewardedAdReady(unit);
}

// Stores the request, then shows a ready ad, polls for one through WaitRewarded, or answers
// LOAD_FAIL. It starts no load itself: a wait depends on the loads begun after SDK start, after a
// failure or after an ad closes. An empty unit id gives FAIL before anything is stored.
void ApplovinAdapter::ShowRewardedVideo(std::function<void(Code)> callback, const std::string& placement,
                                        bool waitUntilLoaded, float timeOut) {
    std::string unit = RewardedAdUnitId();
    if (unit.empty()) {
        if (callback) callback(Code::FAIL);
        return;
    }
    Log::Info("[ApplovinAdapter.ShowRewardedVideo] placement: " + placement);
    _rewardedPlacement = placement;
    // Cleared for each show, so a reward left from an earlier ad cannot count for this one.
    _isRewarded = false;
    _rewardedVideoCallback = std::move(callback);
    if (Max().IsRewardedAdReady(unit)) {
        AdsAnalytics::RewardedAdOpening(placement);
        Max().ShowRewardedAd(unit, placement);
        return;
    }
    Log::Info(std::string("[ApplovinAdapter.ShowRewardedVideo] not ready. waitUntilLoaded: ") +
              TrueFalse(waitUntilLoaded));
    if (waitUntilLoaded) {
        Log::Info("[ApplovinAdapter.ShowRewardedVideo] wait. timeOut: " + std::to_string(timeOut));
        StartOnHost(WaitRewarded(this, alive_, placement, timeOut));
        return;
    }
    if (auto cb = std::move(_rewardedVideoCallback)) {
        _rewardedVideoCallback = nullptr;
        cb(Code::LOAD_FAIL);
    }
    _rewardedVideoCallback = nullptr;
}

// Polls on each step of the routine until an ad is ready or the time runs out. Readiness is tested
// before the timer, so an ad that becomes ready on the last step is still shown. With timeOut 1
// and steps of 0.25 s the timer goes 0.75, 0.5, 0.25, 0, -0.25, and the fifth step cancels, since
// 0 is not yet below zero.
engine::Routine ApplovinAdapter::WaitRewarded(ApplovinAdapter* self, std::shared_ptr<bool> alive,
                                              std::string placement, float timeOut) {
    double timer = timeOut;
    for (;;) {
        // Must come first on every pass, because the adapter may have been destroyed while the
        // routine was suspended.
        if (!*alive) co_return;
        std::string unit = RewardedAdUnitId();
        if (Max().IsRewardedAdReady(unit)) {
            AdsAnalytics::RewardedAdOpening(placement);
            Max().ShowRewardedAd(unit, placement);
            co_return;
        }
        timer -= engine::Time::deltaTime();
        if (timer < 0) {
            self->CancelRewardedVideo();
            co_return;
        }
        co_yield nullptr;
    }
}

// Ends a rewarded wait that ran out of time. The failure is reported with -1, a code supplied here
// rather than by an SDK error, and the caller gets TIME_OUT.
void ApplovinAdapter::CancelRewardedVideo() {
    Log::Info("[ApplovinAdapter.CancelRewardedVideo] time: " + engine::DateTime::Now().ToString());
    AdsAnalytics::RewardedAdFailedToLoad(_rewardedPlacement, -1);
    auto cb = std::move(_rewardedVideoCallback);
    _rewardedVideoCallback = nullptr;
    if (cb) cb(Code::TIME_OUT);
}

// Gives the final answer after an ad closes: REWARED if the reward event came, SUCCESS if the ad
// closed without one, so a caller should grant the prize only on REWARED. The code is worked out
// before _isRewarded is reset, and the state is clear before the callback runs, since it may start
// another show.
void ApplovinAdapter::DispatchRewardedVideo() {
    Log::Info(std::string("DispatchRewardedVideo _isRewarded: ") + TrueFalse(_isRewarded));
    if (_isRewarded) AdsAnalytics::UserEarnedReward(_rewardedPlacement);
    auto cb = std::move(_rewardedVideoCallback);
    _rewardedVideoCallback = nullptr;
    Code code = _isRewarded ? Code::REWARED : Code::SUCCESS;
    _isRewarded = false;
    if (cb) cb(code);
}

// Pauses are reported only while a rewarded request is pending.
void ApplovinAdapter::OnPause(bool pauseStatus) {
    if (_rewardedVideoCallback) AdsAnalytics::RewardedPause(pauseStatus, _rewardedPlacement);
}

/* BANNER */

void ApplovinAdapter::LoadBanner(BannerPosiiton position) {
    Log::Info("[ApplovinAdapter.LoadBanner] BEGIN.");
    std::string unit = BannerAdUnitId();
    if (unit.empty()) {
        Log::Info("[ApplovinAdapter.LoadBanner] STOP. banner ad unit id is null or empty.");
        return;
    }
    // _bannerProcLoading covers the time while a bid is outstanding and no view exists yet. A
    // second call in that time is dropped, along with the position it asked for.
    if (_bannerLoaded || _bannerProcLoading) {
        Log::Info("[ApplovinAdapter.LoadBanner] BEGIN. already loaded banner.");
        return;
    }
    _bannerProcLoading = true;
    _bannerPosition = position;
    if (_initializedAmazon && !AmazonSetting::BannerSlotId().empty()) {
        std::weak_ptr<bool> alive = alive_;
        sdk::HeaderBiddingSdk::Instance().LoadAd(
            320, 50, AmazonSetting::BannerSlotId(), false,
            [this, alive, unit](const std::string& response) {
                Max().SetBannerLocalExtraParameter(unit, "amazon_ad_response", response);
                if (auto a = alive.lock(); a && *a) CreateMaxBanner();
            },
            [this, alive, unit](const sdk::BidError& error) {
                Max().SetBannerLocalExtraParameter(unit, "amazon_ad_error", error.message);
                if (auto a = alive.lock(); a && *a) CreateMaxBanner();
            });
        return;
    }
    CreateMaxBanner();
}

// Reached with or without a bid. _bannerLoaded turns true when the view is created, before an ad
// has arrived, and this must happen before the ShowBanner call below: otherwise ShowBanner would
// reserve again and come back here through LoadBanner.
void ApplovinAdapter::CreateMaxBanner() {
    if (_bannerLoaded) return;
    sdk::AdViewPosition pos = _bannerPosition == BannerPosiiton::TOP ? sdk::AdViewPosition::TopCenter
                                                                     : sdk::AdViewPosition::BottomCenter;
    Log::Info(std::string("[ApplovinAdapter.CreateMaxBanner] PROC. banner pos: ") +
              sdk::AdViewPositionName(pos));
    Max().CreateBanner(BannerAdUnitId(), pos);
    _bannerProcLoading = false;
    _bannerLoaded = true;
    if (_bannerReservedShow) {
        _bannerReservedShow = false;
        ShowBanner();
    }
}

// With no view yet, the wish is kept in _bannerReservedShow and LoadBanner is started;
// CreateMaxBanner then calls this method again once the view exists. The position reused here is
// the one LoadBanner last stored.
void ApplovinAdapter::ShowBanner() {
    Log::Info("[OB.ApplovinAdapter.ShowBanner] BEGIN");
    _bannerShow = true;
    if (_bannerLoaded) {
        Log::Info("[OB.ApplovinAdapter.ShowBanner] is loaded banner");
        Max().SetBannerBackgroundColor(BannerAdUnitId(), engine::Color::black());
        Max().ShowBanner(BannerAdUnitId());
    } else {
        Log::Info("[OB.ApplovinAdapter.ShowBanner] is not loaded banner");
        _bannerReservedShow = true;
        LoadBanner(_bannerPosition);
    }
    Log::Info("[OB.ApplovinAdapter.ShowBanner] END");
}

// Destroys the view as well as hiding it, so the next ShowBanner has to go through LoadBanner
// again. Clearing the reservation keeps a banner whose bid is still outstanding from showing
// itself once it is created.
void ApplovinAdapter::HideBanner() {
    Log::Info("[OB.ApplovinAdapter.HideBanner] BEGIN");
    _bannerReservedShow = false;
    _bannerLoaded = false;
    _bannerShow = false;
    Max().HideBanner(BannerAdUnitId());
    Max().DestroyBanner(BannerAdUnitId());
    Log::Info("[OB.ApplovinAdapter.HideBanner] END");
}

/* MEDIUM RECTANGLE */

void ApplovinAdapter::InitializeMREC() {
    auto& f = *_logPrinter.GetFuncPrinter("InitializeMREC");
    f.Begin("");
    // The set-up runs once, so the handlers below are not added twice. An empty unit id leaves
    // _isInitedMREC false, and ShowMREC and HideMREC then stop as not ready.
    if (_isInitedMREC) {
        f.End("Already initialized");
        return;
    }
    std::string unit = MRECAdUnitId();
    if (unit.empty()) {
        f.End("MREC Uint id is null or empty.");
        return;
    }
    _isInitedMREC = true;
    _isLoadedMREC = false;
    Max().CreateMRec(unit, sdk::AdViewPosition::BottomCenter);
    std::weak_ptr<bool> alive = alive_;
    auto guard = [alive] {
        auto a = alive.lock();
        return a && *a;
    };
    auto& m = Max();
    m.mrecLoaded.Add([this, guard](const std::string& id, const sdk::AdInfo&) {
        if (!guard()) return;
        auto& p = *_logPrinter.GetFuncPrinter("OnMRecAdLoadedEvent");
        p.Begin("adUnitId: " + id);
        _isLoadedMREC = true;
        p.End("");
    });
    m.mrecLoadFailed.Add([this, guard](const std::string& id, const sdk::ErrorInfo& e) {
        if (!guard()) return;
        auto& p = *_logPrinter.GetFuncPrinter("OnMRecAdLoadFailedEvent");
        p.Begin("adUnitId: " + id + ",  errorCode: " + std::to_string(e.code) + ",  errorMsg: " + e.message);
        Max().LoadMRec(id);
        p.End("");
    });
    // Builds handlers that only trace the event. func is kept as a bare pointer, so it must be a
    // string literal or otherwise outlive the subscription.
    auto plain = [this, guard](const char* func) {
        return [this, guard, func](const std::string& id, const sdk::AdInfo&) {
            if (!guard()) return;
            auto& p = *_logPrinter.GetFuncPrinter(func);
            p.Begin("adUnitId: " + id);
            p.End("");
        };
    };
    m.mrecClicked.Add(plain("OnMRecAdClickedEvent"));
    m.mrecRevenuePaid.Add(plain("OnMRecAdRevenuePaidEvent"));
    m.mrecExpanded.Add(plain("OnMRecAdExpandedEvent"));
    m.mrecCollapsed.Add(plain("OnMRecAdCollapsedEvent"));
    f.End("");
}

// Created and loaded are separate states: the view exists once InitializeMREC has run, but it
// counts as ready only after a loaded event.
bool ApplovinAdapter::IsMRECReady() {
    return _isInitedMREC && _isLoadedMREC;
}

void ApplovinAdapter::ShowMREC() {
    auto& f = *_logPrinter.GetFuncPrinter("ShowMREC");
    f.Begin("");
    if (!IsMRECReady()) return f.Stop("is not ready.");
    // _isShowingMREC pairs ShowMREC with HideMREC, so a repeated show or hide stops here and does
    // not reach the SDK.
    if (_isShowingMREC) return f.Stop("Already showing.");
    _isShowingMREC = true;
    Max().ShowMRec(MRECAdUnitId());
    f.End("");
}

void ApplovinAdapter::HideMREC() {
    auto& f = *_logPrinter.GetFuncPrinter("HideMREC");
    f.Begin("");
    if (!IsMRECReady()) return f.Stop("is not ready.");
    if (!_isShowingMREC) return f.Stop("is not showing");
    _isShowingMREC = false;
    Max().HideMRec(MRECAdUnitId());
    f.End("");
}

}  // namespace Orbisk::Ads::Adapter
