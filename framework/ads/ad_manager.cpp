/*
 * Runs the game's ads through one back-end adapter and keeps the state of running requests in a
 * single process-wide State. Init must come first: until it has created the manager and its
 * adapter, rewarded and interstitial shows are refused and readiness questions answer false. A
 * show parks the caller's callback in State and gives the adapter a relay function; the relay only
 * notes the result, and Update later passes it to the parked callback. Paced interstitials must
 * pass the remote on switch, the start stage, the cooldown and the show window, in that order,
 * before they take the same path.
 */
#include "framework/ads/ad_manager.h"

#include "engine/core/application.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/prefs.h"
#include "engine/core/reset_registry.h"
#include "foundation/util/collection_extensions.h"
#include "framework/ads/ads_analytics.h"
#include "framework/ads/applovin_adapter.h"
#include "framework/profile/user.h"
#include "framework/statics/remote_config_extension.h"
#include "sdk/second_ad_sdk.h"

namespace Orbisk::Ads {

using engine::Log;

const char* CodeName(Code c) {
    switch (c) {
        case Code::NONE:
            return "NONE";
        case Code::REWARED:
            return "REWARED";
        case Code::SUCCESS:
            return "SUCCESS";
        case Code::FAIL:
            return "FAIL";
        case Code::CANCEL:
            return "CANCEL";
        case Code::LOAD_FAIL:
            return "LOAD_FAIL";
        case Code::TIME_OUT:
            return "TIME_OUT";
    }
    // Reached only by a number cast to Code, since the switch returns for each named value.
    return "NONE";
}

namespace {
// Static state shared between calls and frames. Each kind of show has three fields that belong
// together: the waiting callback, the noted result, and the done flag that tells the next
// InvokeCallbacks to deliver it.
struct State {
    engine::Ref<AdManager> singleton;
    bool enable = false;
    bool enablePauseAd = false;
    bool isVisibleBanner = false;
    std::function<void(Code)> callbackRV;
    Code callbackResultRV = Code::NONE;
    bool isCallbackDoneRV = false;
    std::function<void(bool)> callbackIS;
    bool callbackResultIS = false;
    bool isCallbackDoneIS = false;
    engine::DateTime prvTime{};  // the zero date
    int adCounter = 0;
    engine::Ref<engine::Behaviour> host;
};
// Built on first use, so static initialisers elsewhere can reach it in whatever order they run.
State& S() {
    static State s;
    return s;
}

const char* kIsFirstKey = "ob_am_is_ifi";
const char* kStoreDetailsPage = "https://play.google.com/store/apps/details?id=";

// Given to the adapter in place of the caller's callback. It runs no game code and only fills the
// slot; a second result before the next InvokeCallbacks replaces the first.
void RelayRV(Code code) {
    S().callbackResultRV = code;
    S().isCallbackDoneRV = true;
}
void RelayIS(bool result) {
    S().callbackResultIS = result;
    S().isCallbackDoneIS = true;
}

std::string Remote(const std::string& key) {
    return Orbisk::Statics::RemoteConfigExtension::GetRemoteConfigValue(key);
}
// An unreadable row counts as 0. That turns interstitials off for IS_ON, lets stages from 0
// upwards pass for IS_START_LV, and leaves the 5 second floor for IS_INTERVAL.
int RemoteInt(const std::string& key) {
    return Orbisk::Util::CollectionExtensions::IntValue(Remote(key), 0);
}
const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}
}  // namespace

AdManager* AdManager::singleton() {
    return S().singleton.get();
}

bool AdManager::Enable() {
    return S().enable;
}
void AdManager::SetEnable(bool v) {
    S().enable = v;
}
bool AdManager::EnablePauseAd() {
    return S().enablePauseAd;
}
void AdManager::SetEnablePauseAd(bool v) {
    S().enablePauseAd = v;
}
bool AdManager::IsVisibleBanner() {
    return S().isVisibleBanner;
}
void AdManager::SetIsVisibleBanner(bool v) {
    S().isVisibleBanner = v;
}

// A registered host takes precedence over the manager. The result is null when no host is
// registered and Init has not run, so early callers must check it.
engine::Behaviour* AdManager::RoutineHost() {
    if (engine::Behaviour* h = S().host.get()) return h;
    return S().singleton.get();
}
void AdManager::SetRoutineHost(engine::Behaviour* host) {
    S().host = host;
}

// The kIsFirstKey preference lives outside State, so it survives this reset.
void AdManager::ResetForTests() {
    S() = State{};
}

// The callback says that start-up has been requested, not that an ad is loaded: nothing here waits
// for a result from the adapter.
void AdManager::Init(std::function<void()> doneCallback) {
    Log::Info("[Orbisk.Admanager.Init] Begin");
    if (S().singleton)
        Log::Info("[Orbisk.Admanager.Init] Stop. already inited");
    else
        _Init();
    if (doneCallback) doneCallback();
}

void AdManager::_Init() {
    Log::Info("[Orbisk.Admanager._Init] Begin.");
    engine::Object* obj = engine::Object::Create("AdManager");
    AdManager* manager = obj->AddComponent<AdManager>();
    // Set before the adapter is built and started, so code reached from the adapter's Init already
    // finds the manager through singleton().
    S().singleton = manager;
    manager->_adapter = std::make_unique<Adapter::ApplovinAdapter>();
    Log::Info("[Orbisk.Admanager._Init] adapter: Orbisk.Ads.Adapter.ApplovinAdapter");
    sdk::SecondAdSdk::SetAppInfo(kStoreDetailsPage + engine::Application::identifier());
    // Turned on before the back end's Init, so the flag means that ads are permitted, not that the
    // back end is ready.
    S().enable = true;
    manager->_adapter->Init();
    engine::Object::DontDestroyOnLoad(obj);
    Log::Info("[Orbisk.Admanager._Init] End.");
}

void AdManager::Awake() {
    // A second manager removes itself; the first one is set as singleton right after creation.
    if (S().singleton && S().singleton.get() != this) engine::Object::Destroy(gameObject());
}

// The identity test matters when a duplicate is destroyed by Awake: its end must not clear the
// reference to the manager still in use.
void AdManager::OnDestroy() {
    if (S().singleton.get() == this) S().singleton.reset();
}

void AdManager::Update() {
    InvokeCallbacks();
}

// The adapter can be absent here, because the component exists before _Init gives it one and
// SetAdapter accepts an empty pointer.
void AdManager::OnApplicationPause(bool pauseStatus) {
    if (_adapter) _adapter->OnPause(pauseStatus);
}

// Delivers at most one rewarded and one interstitial result per call, the rewarded one first. A
// result without a callback is dropped, but its flag is still cleared.
void AdManager::InvokeCallbacks() {
    State& s = S();
    if (s.isCallbackDoneRV) {
        Code code = s.callbackResultRV;
        Log::Info(std::string("[Orbisk.Admanager.InvokeCallback_ShowRewardedVideo] BEGIN | code: ") +
                  CodeName(code));
        // The slot is emptied before the call, so a request made from inside the callback keeps its own.
        auto cb = std::move(s.callbackRV);
        s.callbackRV = nullptr;
        s.isCallbackDoneRV = false;
        s.callbackResultRV = Code::NONE;
        if (cb) cb(code);
        Log::Info(std::string("[Orbisk.Admanager.InvokeCallback_ShowRewardedVideo] PROC | code: ") +
                  CodeName(code) + ",  proc 3");
    }
    if (s.isCallbackDoneIS) {
        bool result = s.callbackResultIS;
        auto cb = std::move(s.callbackIS);
        // A moved-from std::function has an unspecified value, so the slot is emptied explicitly.
        // ShowInterstitial reads a filled slot as a request in progress and would refuse the next
        // one.
        s.callbackIS = nullptr;
        s.isCallbackDoneIS = false;
        s.callbackResultIS = false;
        if (cb) cb(result);
    }
}

bool AdManager::IsRewardedAdReady() {
    AdManager* m = singleton();
    if (!m) return false;
    return m->_adapter && S().enable && m->_adapter->IsRewardedVideoReady();
}

void AdManager::ShowRewardedVideo(std::function<void(Code)> callback, const std::string& placement,
                                  bool waitUntilLoaded, float timeOut) {
    Log::Info("[Orbisk.Admanager.ShowRewardedVideo] BEGIN | placement: " + placement);
    AdManager* m = singleton();
    if (!m || !m->_adapter) {
        Log::Info("[Orbisk.Admanager.ShowRewardedVideo] STOP | placement: " + placement +
                  ", error singleton");
        if (callback) callback(Code::FAIL);
        return;
    }
    if (!S().enable) {
        Log::Info("[Orbisk.Admanager.ShowRewardedVideo] STOP | placement: " + placement +
                  ", false == enable");
        if (callback) callback(Code::FAIL);
        return;
    }
    S().callbackRV = std::move(callback);
    m->_adapter->ShowRewardedVideo(RelayRV, placement, waitUntilLoaded, timeOut);
    Log::Info("[Orbisk.Admanager.ShowRewardedVideo] END | placement: " + placement);
}

// Asks the back end alone and ignores the enable flag, so true does not promise a show:
// ShowInterstitial still refuses while ads are disabled.
bool AdManager::IsInterstitialReady() {
    AdManager* m = singleton();
    return m && m->_adapter && m->_adapter->IsInterstitialReady();
}

void AdManager::LoadInterstitial() {
    if (AdManager* m = singleton(); m && m->_adapter) m->_adapter->LoadInterstitial();
}

void AdManager::ShowInterstitial(std::function<void(bool)> callback, const std::string& interstitialPlacement,
                                 bool waitUntilLoaded, float timeOut) {
    AdManager* m = singleton();
    if (!m || !m->_adapter || !S().enable) {
        if (callback) callback(false);
        return;
    }
    // One interstitial request at a time: a second one is refused at once, so the waiting caller
    // keeps its callback and every caller is answered exactly once.
    if (S().callbackIS) {
        if (callback) callback(false);
        return;
    }
    // The filled slot doubles as the busy mark tested above, and stays until InvokeCallbacks
    // delivers a result or the state is reset.
    S().callbackIS = std::move(callback);
    m->_adapter->ShowInterstitial(RelayIS, interstitialPlacement, waitUntilLoaded, timeOut);
}

void AdManager::Cancel_Interstitial() {
    if (_adapter) _adapter->CancelInterstitial();
}

void AdManager::CancelInterstitial() {
    if (AdManager* m = singleton()) m->Cancel_Interstitial();
}

void AdManager::HideInterstitial() {
    if (AdManager* m = singleton(); m && m->_adapter) m->_adapter->HideInterstitial();
}

void AdManager::LoadBanner(BannerPosiiton position) {
    AdManager* m = singleton();
    if (S().enable && m && m->_adapter) m->_adapter->LoadBanner(position);
}

// The visible flag records that the banner was requested, not that one is on screen. It keeps
// repeated calls from reaching the back end until HideBanner clears it.
void AdManager::ShowBanner() {
    Log::Info("[OB.AdManager.ShowBanner] BEGIN");
    if (S().enable && !S().isVisibleBanner) {
        S().isVisibleBanner = true;
        if (AdManager* m = singleton(); m && m->_adapter) m->_adapter->ShowBanner();
        Log::Info("[OB.AdManager.ShowBanner] END");
    } else {
        Log::Info(std::string("[OB.AdManager.ShowBanner] STOP | enable: ") + TrueFalse(S().enable) +
                  ",  IsVisibleBanner: " + TrueFalse(S().isVisibleBanner));
    }
}

// Does not look at the enable flag, so a banner shown earlier can still be removed after ads are
// turned off.
void AdManager::HideBanner() {
    Log::Info("[OB.AdManager.HideBanner] BEGIN");
    if (!S().isVisibleBanner) {
        Log::Info("[OB.AdManager.HideBanner] STOP | false == IsVisibleBanner");
        return;
    }
    S().isVisibleBanner = false;
    if (AdManager* m = singleton(); m && m->_adapter) m->_adapter->HideBanner();
    Log::Info("[OB.AdManager.HideBanner] END");
}

bool AdManager::IsMRECReady() {
    AdManager* m = singleton();
    return m && m->_adapter && m->_adapter->IsMRECReady();
}
void AdManager::ShowMREC() {
    if (AdManager* m = singleton(); m && m->_adapter) m->_adapter->ShowMREC();
}
void AdManager::HideMREC() {
    if (AdManager* m = singleton(); m && m->_adapter) m->_adapter->HideMREC();
}

/* PACING */

engine::DateTime AdManager::PrevTime() {
    return S().prvTime;
}
int AdManager::CurrentAdCounter() {
    return S().adCounter;
}
// Only the presence of the key counts, not its value, so the answer holds across launches for as
// long as the preferences are kept.
bool AdManager::IsFirstInterstitial() {
    return !engine::Prefs::HasKey(kIsFirstKey);
}
void AdManager::SetToNotFirstInterstitial() {
    engine::Prefs::SetInt(kIsFirstKey, 1);
    engine::Prefs::Save();
}

// The cooldown is the remote interval but at least 5 seconds. With IS_INTERVAL 30, 12 seconds
// since the last ad is too soon and 30 is enough; with 0, the wait is 5 seconds.
bool AdManager::IsIntervalOver() {
    double t = (engine::DateTime::Now() - Orbisk::Core::User::LastAdTime()).TotalSeconds();
    int i = RemoteInt("IS_INTERVAL");
    if (t < std::max(5, i)) {
        Log::Info("[Orbisk.AdManager.IsIntervalOver] During cooldown. timeSec: " + engine::FormatNumber(t) +
                  ",  interval: " + std::to_string(i));
        return false;
    }
    Log::Info("[Orbisk.AdManager.IsIntervalOver] interval is over. timesec: " + engine::FormatNumber(t) +
              ",  interval: " + std::to_string(i));
    return true;
}

// Not a pure query: it can use up the first-interstitial mark and it changes the show window, so
// call it once per real request. Each funnel name is sent before its gate, so the last one shows
// where a request stopped; a cooldown refusal ends at ADFN_ISC_4_INTER.
bool AdManager::CheckInterstitial(int stage) {
    AdsAnalytics::Funnel("ADFN_ISC_2_ON");
    if (RemoteInt("IS_ON") == 0) {
        Log::Info("[Orbisk.AdManager.CheckInterstitial] Is turned off.");
        return false;
    }
    AdsAnalytics::Funnel("ADFN_ISC_3_LV");
    if (stage < RemoteInt("IS_START_LV")) {
        Log::Info("[Orbisk.AdManager.CheckInterstitial] Failed to reach the exposure start stage. stage: " +
                  std::to_string(Orbisk::Core::User::Stage()));
        return false;
    }
    AdsAnalytics::Funnel("ADFN_ISC_4_INTER");
    // The first interstitial of an installation skips the cooldown but not the window below. The
    // mark is spent here, whether or not an ad follows.
    if (IsFirstInterstitial()) {
        SetToNotFirstInterstitial();
    } else if (!IsIntervalOver()) {
        return false;
    }
    AdsAnalytics::Funnel("ADFN_ISC_5_N_N");
    // "S;N"; unreadable parts read as 0 and a row without ";" allows no further show (N = 0).
    std::string window = Remote("IS_N_SECSHOW");
    auto semi = window.find(';');
    // For "60;2", s is 60 and n is 2. Without a semicolon, find gives npos and substr takes the
    // whole row as S.
    int s = Orbisk::Util::CollectionExtensions::IntValue(window.substr(0, semi), 0);
    int n = semi == std::string::npos
                ? 0
                : Orbisk::Util::CollectionExtensions::IntValue(window.substr(semi + 1), 0);
    engine::DateTime now = engine::DateTime::Now();
    // The window starts at the check that opens it and does not slide. With "60;2" and a check at
    // second 0, checks at 10 and 20 pass with counts 0 and 1, one at 30 is refused with count 2,
    // and one at 61 opens a new window. The zero start date makes the first check open one.
    if ((now - S().prvTime).TotalSeconds() > s) {
        S().prvTime = now;
        S().adCounter = 0;
        return true;
    }
    int c = S().adCounter;
    // Counts checks rather than shown ads, so refused checks raise it too.
    S().adCounter = c + 1;
    if (c < n) return true;
    Log::Info("[Orbisk.AdManager.CheckInterstitial] More than " + std::to_string(n) +
              " impressions were called per " + std::to_string(s) + " seconds.");
    return false;
}

// The callback runs inside the call when ads are disabled or pacing refuses; otherwise it runs
// when the show reports its result.
void AdManager::ShowInterstitialByCondition(std::function<void()> callback, const std::string& placementIn) {
    AdsAnalytics::Funnel("ADFN_ISC_S");
    if (S().enable) {
        AdsAnalytics::Funnel("ADFN_ISC_1_CHECK");
        std::string placement = placementIn.empty() ? "levelend" : placementIn;
        if (CheckInterstitial(Orbisk::Core::User::Stage())) {
            AdsAnalytics::InterstitialEvent(AdEventAction::start, placement);
            AdsAnalytics::Funnel("ADFN_ISC_6_TRY");
            // The lambda holds its own copies of callback and placement, because the result
            // normally arrives after this function has returned.
            ShowInterstitial(
                [callback, placement](bool result) {
                    if (result) AdsAnalytics::Funnel("ADFN_ISC_E");
                    AdsAnalytics::InterstitialEvent(result ? AdEventAction::shown : AdEventAction::dismissed,
                                                    placement);
                    if (callback) callback();
                },
                placement, true, 5);
            return;
        }
        // A request refused by pacing still prepares an ad for a later one.
        if (!IsInterstitialReady()) LoadInterstitial();
    }
    if (callback) callback();
}

namespace {
// Registers the reset under the class name during static initialisation.
const engine::RegisteredReset kReset{"Orbisk::Ads::AdManager", &AdManager::ResetForTests};
}  // namespace

}  // namespace Orbisk::Ads
