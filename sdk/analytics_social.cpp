/*
 * Provides the social SDK behind one shared instance, created on first use as a local version
 * unless another has been set. The local version journals its calls and finishes Init after a
 * delay; the recording version stores them and finishes when CompleteInit is called. Both build
 * event arguments with the same helper, so recorded and journaled events have the same shape.
 */
#include "sdk/analytics_social.h"

#include <mutex>

#include "engine/core/reset_registry.h"
#include "sdk/analytics_delay.h"
#include "sdk/analytics_journal.h"
#include "sdk/analytics_service_settings.h"

namespace sdk {

namespace {
std::mutex gMutex;
std::shared_ptr<SocialSdk> gService;

// The keys are present even without data: a missing sum is null, distinct from 0, and no
// parameters give an empty object.
nlohmann::ordered_json EventArgs(const std::string& name, std::optional<double> valueToSum,
                                 const std::map<std::string, std::string>& parameters) {
    nlohmann::ordered_json args;
    args["name"] = name;
    args["valueToSum"] = valueToSum ? nlohmann::ordered_json(*valueToSum) : nlohmann::ordered_json(nullptr);
    args["params"] = nlohmann::ordered_json::object();
    for (const auto& [k, v] : parameters) args["params"][k] = v;
    return args;
}
}  // namespace

SocialSdk& SocialSdk::Instance() {
    std::lock_guard<std::mutex> lock(gMutex);
    if (!gService)
        gService =
            std::make_shared<LocalSocialSdk>(AnalyticsServiceSettings::Number("socialInitDelaySeconds", 0.3));
    return *gService;
}

// Null makes the next Instance call create a local service again.
void SocialSdk::SetInstance(std::shared_ptr<SocialSdk> service) {
    std::lock_guard<std::mutex> lock(gMutex);
    gService = std::move(service);
}

void LocalSocialSdk::Init(std::function<void()> onInitComplete) {
    AnalyticsJournal::Append("social", "Init", nlohmann::ordered_json::object());
    // The delayed work holds the shared flag instead of this, so it can still run after the
    // service has been destroyed.
    auto flag = initialized_;
    AnalyticsDelay::Run(initDelay_, [flag, done = std::move(onInitComplete)] {
        *flag = true;
        AnalyticsJournal::Append("social", "InitComplete", nlohmann::ordered_json::object());
        // The flag is already set here, so the callback sees IsInitialized as true.
        if (done) done();
    });
}

void LocalSocialSdk::ActivateApp() {
    AnalyticsJournal::Append("social", "ActivateApp", nlohmann::ordered_json::object());
}

void LocalSocialSdk::LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                                 const std::map<std::string, std::string>& parameters) {
    AnalyticsJournal::Append("social", "LogAppEvent", EventArgs(name, valueToSum, parameters));
}

void LocalSocialSdk::SetAdvertiserTrackingEnabled(bool enabled) {
    AnalyticsJournal::Append("social", "SetAdvertiserTrackingEnabled", {{"enabled", enabled}});
}

void RecordingSocialSdk::Init(std::function<void()> onInitComplete) {
    Record("Init", nlohmann::ordered_json::object());
    // Holds one callback; a second Init before CompleteInit replaces the first.
    pending_ = std::move(onInitComplete);
}

void RecordingSocialSdk::CompleteInit() {
    initialized_ = true;
    // Taken out before it runs, so a callback that calls Init again can leave a new pending one,
    // and a second CompleteInit does not repeat the old one.
    auto done = std::move(pending_);
    pending_ = nullptr;
    if (done) done();
}

void RecordingSocialSdk::ActivateApp() {
    Record("ActivateApp", nlohmann::ordered_json::object());
}

void RecordingSocialSdk::LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                                     const std::map<std::string, std::string>& parameters) {
    Record("LogAppEvent", EventArgs(name, valueToSum, parameters));
}

void RecordingSocialSdk::SetAdvertiserTrackingEnabled(bool enabled) {
    Record("SetAdvertiserTrackingEnabled", {{"enabled", enabled}});
}

std::vector<std::string> RecordingSocialSdk::AppEvents() const {
    std::vector<std::string> out;
    // Reads the "name" key written by EventArgs, so the two must agree.
    for (const auto& a : Calls("LogAppEvent")) out.push_back(a["name"].get<std::string>());
    return out;
}

namespace {
const engine::RegisteredReset kReset{"sdk::SocialSdk", [] { SocialSdk::SetInstance(nullptr); }};
}  // namespace

}  // namespace sdk
