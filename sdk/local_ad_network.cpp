/*
 * Simulates an ad network with a settings object, a seeded random generator and a queue of timed
 * callbacks. Services queue their delayed answers with After, and Pump, run by the frame hook,
 * calls those that are due. The Roll methods decide outcomes from forced counters or random draws,
 * and the two fallback presenters finish ads and consent forms through the same queue. All of this
 * state belongs to one object held in Slot, so replacing that object starts everything over.
 */
#include "sdk/local_ad_network.h"

#include <algorithm>

#include "engine/core/reset_registry.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace sdk {

const char* ErrorCodeName(int code) {
    switch (code) {
        case 204:
            return "NoFill";
        case -1:
            return "Unspecified";
        case -1009:
            return "NoNetwork";
        case -23:
            return "FullscreenAdAlreadyShowing";
        case -24:
            return "FullscreenAdNotReady";
        case -5001:
            return "AdLoadFailed";
        default:
            return "Unknown";
    }
}

const char* AdViewPositionName(AdViewPosition p) {
    switch (p) {
        case AdViewPosition::TopCenter:
            return "TopCenter";
        case AdViewPosition::BottomCenter:
            return "BottomCenter";
        case AdViewPosition::Centered:
            return "Centered";
    }
    return "?";
}

// A missing asset, a root that is not an object, or a field of the wrong type is no error: the
// defaults stay in place, field by field.
AdNetworkSettings AdNetworkSettings::Load() {
    AdNetworkSettings s;
    auto asset = engine::Resources::Load<engine::JsonAsset>("sdk/AdNetworkSettings");
    if (!asset || !asset->value.is_object()) return s;
    const auto& j = asset->value;
    auto num = [&](const char* k, double& out) {
        if (auto it = j.find(k); it != j.end() && it->is_number()) out = it->get<double>();
    };
    // Accepts whole JSON numbers only: 3 is taken, while 3.0 is stored as floating point and
    // leaves the default. The reader above takes both.
    auto integer = [&](const char* k, int& out) {
        if (auto it = j.find(k); it != j.end() && it->is_number_integer()) out = it->get<int>();
    };
    auto str = [&](const char* k, std::string& out) {
        if (auto it = j.find(k); it != j.end() && it->is_string()) out = it->get<std::string>();
    };
    num("loadLatency", s.loadLatency);
    num("fillRate", s.fillRate);
    num("showSeconds", s.showSeconds);
    num("skipAfterSeconds", s.skipAfterSeconds);
    integer("forcedLoadFailures", s.forcedLoadFailures);
    integer("forcedShowFailures", s.forcedShowFailures);
    num("revenueMin", s.revenueMin);
    num("revenueMax", s.revenueMax);
    num("clickRate", s.clickRate);
    // Needs an unsigned number, so a negative seed is ignored and the default stays.
    if (auto it = j.find("seed"); it != j.end() && it->is_number_unsigned()) s.seed = it->get<unsigned>();
    str("consentRegion", s.consentRegion);
    str("consentUpdateError", s.consentUpdateError);
    str("consentFormError", s.consentFormError);
    str("consentShowError", s.consentShowError);
    if (auto it = j.find("consentTimesOut"); it != j.end() && it->is_boolean())
        s.consentTimesOut = it->get<bool>();
    num("consentTimeOutSeconds", s.consentTimeOutSeconds);
    num("consentLatency", s.consentLatency);
    num("formSeconds", s.formSeconds);
    str("consentAnswer", s.consentAnswer);
    return s;
}

namespace {
// Headless: every ad runs its whole length, then closes by itself.
class AutoClosePresenter : public AdPresenter {
  public:
    // Returns at once. An ad of 5 seconds presented at unscaled time 12 finishes in the first Pump
    // at or after 17.
    void Present(const FullScreenAd& ad, std::function<void(bool)> onFinished) override {
        LocalAdNetwork::Instance().After(ad.seconds, [onFinished] { onFinished(true); });
    }
};

// Headless: the form is answered as the settings say, after `formSeconds`.
class ScriptedConsentPresenter : public ConsentPresenter {
  public:
    void Present(std::function<void(bool)> answered) override {
        auto& net = LocalAdNetwork::Instance();
        // Anything but "refuse" counts as consent, an empty string included. The answer is fixed
        // here, so changing the setting while the form is pending has no effect on it.
        bool consent = net.settings().consentAnswer != "refuse";
        net.After(net.settings().formSeconds, [answered, consent] { answered(consent); });
    }
};

std::unique_ptr<LocalAdNetwork>& Slot() {
    static std::unique_ptr<LocalAdNetwork> s;
    return s;
}
}  // namespace

// Creates the network on first use. The generator is seeded after the settings are loaded, since
// the member initializer knows nothing of the configured seed.
LocalAdNetwork& LocalAdNetwork::Instance() {
    auto& s = Slot();
    if (!s) {
        s = std::make_unique<LocalAdNetwork>();
        s->settings_ = AdNetworkSettings::Load();
        s->rng_.seed(s->settings_.seed);
    }
    return *s;
}

// Replaces the whole object, so presenters and the showing flag go too. References obtained from
// Instance() earlier are no longer valid; fetch it again.
void LocalAdNetwork::Reset(const AdNetworkSettings& settings) {
    auto& s = Slot();
    s = std::make_unique<LocalAdNetwork>();
    s->settings_ = settings;
    s->rng_.seed(settings.seed);
}

void LocalAdNetwork::After(double seconds, std::function<void()> fn) {
    // A negative delay counts as zero. The rising sequence number makes timers with the same due
    // time run in the order they were queued.
    timers_.push_back({engine::Time::unscaledTime() + std::max(0.0, seconds), ++seq_, std::move(fn)});
}

void LocalAdNetwork::Pump() {
    // Read once per call. A callback that queues more work with zero delay can have it run in this
    // same loop, so it must not requeue itself that way without end.
    double now = engine::Time::unscaledTime();
    for (;;) {
        auto it = std::min_element(timers_.begin(), timers_.end(), [](const Timer& a, const Timer& b) {
            return a.due != b.due ? a.due < b.due : a.seq < b.seq;
        });
        // The end test comes first because the queue may be empty. The tolerance absorbs rounding:
        // a timer due at 0.30000000000000004 still runs when now is 0.3.
        if (it == timers_.end() || it->due > now + 1e-9) break;
        // Taken out of the queue before it runs, because the callback may call After, which can
        // reallocate timers_ and invalidate the iterator.
        auto fn = std::move(it->fn);
        timers_.erase(it);
        fn();
    }
}

// Forced failures use no random number. With forcedLoadFailures at 2, two calls return false and
// the third is the first to draw.
bool LocalAdNetwork::RollFill() {
    if (settings_.forcedLoadFailures > 0) {
        --settings_.forcedLoadFailures;
        return false;
    }
    // The draw is at least 0 and below 1, so with the strict comparison a rate of 1 fills and a
    // rate of 0 does not.
    return std::uniform_real_distribution<double>(0, 1)(rng_) < settings_.fillRate;
}

bool LocalAdNetwork::RollShowFailure() {
    if (settings_.forcedShowFailures > 0) {
        --settings_.forcedShowFailures;
        return true;
    }
    return false;
}

bool LocalAdNetwork::RollClick() {
    return std::uniform_real_distribution<double>(0, 1)(rng_) < settings_.clickRate;
}

// The distribution requires revenueMin not to exceed revenueMax. Draws come from the same
// generator as fills and clicks, so the order of calls affects each result.
double LocalAdNetwork::RollRevenue() {
    return std::uniform_real_distribution<double>(settings_.revenueMin, settings_.revenueMax)(rng_);
}

// Created on demand, so setting a null presenter brings the headless one back at the next call.
AdPresenter& LocalAdNetwork::presenter() {
    if (!presenter_) presenter_ = std::make_shared<AutoClosePresenter>();
    return *presenter_;
}

ConsentPresenter& LocalAdNetwork::consentPresenter() {
    if (!consentPresenter_) consentPresenter_ = std::make_shared<ScriptedConsentPresenter>();
    return *consentPresenter_;
}

void LocalAdNetwork::Record(const std::string& line) {
    calls_.push_back(line);
}

bool LocalAdNetwork::WasCalled(const std::string& prefix) const {
    // Matches only at the start of a line; an empty prefix matches any recorded call.
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
}

void LocalAdNetwork::Install() {
    // The hook looks up Instance() on every run instead of keeping a reference, so it goes on
    // working after Reset replaces the object.
    engine::World::AddHook(
        engine::FramePhase::Update, [] { LocalAdNetwork::Instance().Pump(); }, -100);
}

namespace {
// Pending timers are dropped without running, and the next Instance() reads the settings asset
// again.
const engine::RegisteredReset kReset{"sdk::LocalAdNetwork", [] { Slot().reset(); }};
}  // namespace

}  // namespace sdk
