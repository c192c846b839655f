#pragma once
// The simulated ad network behind every local ad service: settings (fill, latency, show length,
// forced failures, revenue), a timer queue pumped on the main thread each frame, the full-screen
// presenter, and the record of every call a service was asked.
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "sdk/ad_types.h"

namespace sdk {

struct AdNetworkSettings {
    double loadLatency = 1.0;       // seconds until a load answers
    double fillRate = 1.0;          // share of loads that fill
    double showSeconds = 5.0;       // length of a full-screen ad; a rewarded ad rewards at its end
    double skipAfterSeconds = 3.0;  // the close button of an interstitial appears after this
    int forcedLoadFailures = 0;     // the next N loads fail with no fill
    int forcedShowFailures = 0;     // the next N shows fail to display
    double revenueMin = 0.002, revenueMax = 0.02;
    double clickRate = 0.0;  // share of shows that report a click
    unsigned seed = 7;
    // Consent: the region the device is in ("EEA" requires the form), and scripted failures.
    std::string consentRegion = "";
    std::string consentUpdateError = "";  // the update answers with this error
    std::string consentFormError = "";    // the form fails to load with this error
    std::string consentShowError = "";    // the form loads but fails to show with this error
    bool consentTimesOut = false;         // the update's request times out
    double consentTimeOutSeconds = 10.0;  // ... and answers its error after this
    double consentLatency = 0.2;
    double formSeconds = 2.0;              // headless: the form is answered after this
    std::string consentAnswer = "accept";  // headless answer: "accept" or "refuse"

    // Reads "sdk/AdNetworkSettings" (absent fields keep the defaults above).
    static AdNetworkSettings Load();
};

// What a shown full-screen ad looks like to the presenter.
struct FullScreenAd {
    std::string format;  // "INTER", "REWARDED", "APPOPEN"
    std::string unitId;
    std::string placement;
    double seconds = 5;
    double skipAfter = 0;   // the close button shows after this many seconds
    bool rewarded = false;  // closing before the end gives no reward
};

// Shows the consent form and reports the player's answer. The default (headless) one answers
// `consentAnswer` after `formSeconds`; the window front end installs a dialog the player answers.
class ConsentPresenter {
  public:
    virtual ~ConsentPresenter() = default;
    // `answered(consentGiven)` must be called exactly once, on the main thread.
    virtual void Present(std::function<void(bool consentGiven)> answered) = 0;
};

// Shows full-screen ads. The default presenter (headless) lets each ad run its whole length and
// closes it; the window front end installs one that draws the ad and lets the player close it.
class AdPresenter {
  public:
    virtual ~AdPresenter() = default;
    // Starts showing `ad`; `onFinished(watchedToEnd)` must be called exactly once, on the main thread.
    virtual void Present(const FullScreenAd& ad, std::function<void(bool watchedToEnd)> onFinished) = 0;
    // Draws the banner strip when one is visible (window presenters only).
    virtual void SetBanner(bool visible, bool top) {}
};

class LocalAdNetwork {
  public:
    static LocalAdNetwork& Instance();
    // Fresh network with these settings (tests); also clears the record and pending timers.
    static void Reset(const AdNetworkSettings& settings);

    AdNetworkSettings& settings() { return settings_; }

    // Runs `fn` after `seconds` of unscaled time, on the main thread, from the frame loop.
    void After(double seconds, std::function<void()> fn);
    // Runs due timers (the World hook calls it every frame; tests may call it).
    void Pump();
    size_t PendingTimers() const { return timers_.size(); }

    // Decides a load: true when it fills (forced failures first, then the fill rate).
    bool RollFill();
    bool RollShowFailure();
    bool RollClick();
    double RollRevenue();

    void SetPresenter(std::shared_ptr<AdPresenter> p) { presenter_ = std::move(p); }
    AdPresenter& presenter();
    void SetConsentPresenter(std::shared_ptr<ConsentPresenter> p) { consentPresenter_ = std::move(p); }
    ConsentPresenter& consentPresenter();
    bool IsShowingFullScreen() const { return showing_; }
    void SetShowingFullScreen(bool v) { showing_ = v; }

    // Every call the services were asked, as "Service.Method args".
    void Record(const std::string& line);
    const std::vector<std::string>& calls() const { return calls_; }
    bool WasCalled(const std::string& prefix) const;
    void ClearCalls() { calls_.clear(); }

    // Installs the frame hook that pumps the timers (call after World::Init).
    static void Install();

  private:
    struct Timer {
        double due;
        uint64_t seq;
        std::function<void()> fn;
    };
    AdNetworkSettings settings_;
    std::vector<Timer> timers_;
    uint64_t seq_ = 0;
    std::mt19937 rng_{7};
    std::shared_ptr<AdPresenter> presenter_;
    std::shared_ptr<ConsentPresenter> consentPresenter_;
    bool showing_ = false;
    std::vector<std::string> calls_;
};

}  // namespace sdk
