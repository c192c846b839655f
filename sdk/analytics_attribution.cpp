/*
 * Supplies the shared attribution service and its two implementations. Instance() builds the local
 * one from settings on first use; SetInstance replaces it, and the registered reset installs null
 * so that the next use builds a new one. The local service writes requests to the journal and
 * answers callbacks after a delay, whereas the recording one stores them and answers when told to.
 * Both build their start and revenue arguments with the same helpers, so the two records have the
 * same shape.
 */
#include "sdk/analytics_attribution.h"

#include <mutex>

#include "engine/core/reset_registry.h"
#include "sdk/analytics_delay.h"
#include "sdk/analytics_journal.h"
#include "sdk/analytics_service_settings.h"

namespace sdk {

namespace {
std::mutex gMutex;
std::shared_ptr<AttributionSdk> gService;

const char* EnvironmentName(AttributionEnvironment e) {
    return e == AttributionEnvironment::Sandbox ? "sandbox" : "production";
}

// The log level is written as its enumerator's position, so the default Error becomes 4.
nlohmann::ordered_json StartArgs(const AttributionConfig& c) {
    // The app token and the secret are credentials: only whether they are set is written.
    return {{"hasAppToken", !c.appToken.empty()},
            {"environment", EnvironmentName(c.environment)},
            {"logLevel", static_cast<int>(c.logLevel)},
            {"sendInBackground", c.sendInBackground},
            {"hasSecret", c.secret.has_value()}};
}

nlohmann::ordered_json RevenueArgs(const AdRevenue& r) {
    return {{"source", r.source},   {"revenue", r.revenue}, {"currency", r.currency},
            {"network", r.network}, {"adUnit", r.adUnit},   {"placement", r.placement}};
}
}  // namespace

// The lock covers creating and replacing the service, not later use of the reference. That
// reference stays valid only while the service is installed or another shared_ptr holds it, so
// fetch it again after SetInstance.
AttributionSdk& AttributionSdk::Instance() {
    std::lock_guard<std::mutex> lock(gMutex);
    if (!gService) {
        // The options are filled once, when the service is built; a changed setting can take
        // effect only after the instance has been cleared.
        LocalAttributionSdk::Options o;
        o.latencySeconds = AnalyticsServiceSettings::Number("attributionLatencySeconds", o.latencySeconds);
        o.attribution.network = AnalyticsServiceSettings::Text("attributionNetwork", o.attribution.network);
        o.attribution.campaign =
            AnalyticsServiceSettings::Text("attributionCampaign", o.attribution.campaign);
        o.adId = AnalyticsServiceSettings::Text("advertisingId", o.adId);
        gService = std::make_shared<LocalAttributionSdk>(o);
    }
    return *gService;
}

void AttributionSdk::SetInstance(std::shared_ptr<AttributionSdk> service) {
    std::lock_guard<std::mutex> lock(gMutex);
    gService = std::move(service);
}

void LocalAttributionSdk::Start(const AttributionConfig& config) {
    AnalyticsJournal::Append("attribution", "Start", StartArgs(config));
    started_ = true;
    if (config.attributionChanged) {
        Attribution a = options_.attribution;
        // The callback and the attribution are captured by value, so the delayed call does not
        // depend on this object or the caller's config still existing.
        AnalyticsDelay::Run(options_.latencySeconds, [cb = config.attributionChanged, a] {
            AnalyticsJournal::Append("attribution", "AttributionChanged",
                                     {{"network", a.network}, {"campaign", a.campaign}});
            // The pointer refers to the lambda's own copy; a handler that needs the data later
            // must copy it.
            cb(&a);
        });
    }
}

void LocalAttributionSdk::TrackEvent(const std::string& eventToken) {
    AnalyticsJournal::Append("attribution", "TrackEvent", {{"token", eventToken}});
}

void LocalAttributionSdk::TrackAdRevenue(const AdRevenue& revenue) {
    AnalyticsJournal::Append("attribution", "TrackAdRevenue", RevenueArgs(revenue));
}

void LocalAttributionSdk::GetAdId(std::function<void(const std::string&)> answer) {
    AnalyticsJournal::Append("attribution", "GetAdId", nlohmann::ordered_json::object());
    // A request without a callback is still journalled, but nothing is scheduled for it.
    if (!answer) return;
    AnalyticsDelay::Run(options_.latencySeconds,
                        [answer = std::move(answer), id = options_.adId] { answer(id); });
}

void RecordingAttributionSdk::Start(const AttributionConfig& config) {
    Record("Start", StartArgs(config));
    // Kept so that SendAttribution can run this configuration's callback later; a second Start
    // replaces it.
    config_ = config;
    started_ = true;
}

void RecordingAttributionSdk::TrackEvent(const std::string& eventToken) {
    Record("TrackEvent", {{"token", eventToken}});
}

void RecordingAttributionSdk::TrackAdRevenue(const AdRevenue& revenue) {
    Record("TrackAdRevenue", RevenueArgs(revenue));
}

void RecordingAttributionSdk::GetAdId(std::function<void(const std::string&)> answer) {
    Record("GetAdId", nlohmann::ordered_json::object());
    if (answer) pendingAdId_.push_back(std::move(answer));
}

void RecordingAttributionSdk::SendAttribution(const Attribution* attribution) {
    if (config_.attributionChanged) config_.attributionChanged(attribution);
}

void RecordingAttributionSdk::AnswerAdId(const std::string& adId) {
    // Taking the list out first lets a callback call GetAdId again: the new request lands in the
    // emptied member and waits for the next answer, without disturbing the loop.
    auto pending = std::move(pendingAdId_);
    pendingAdId_.clear();
    for (auto& fn : pending) fn(adId);
}

std::vector<std::string> RecordingAttributionSdk::Tokens() const {
    std::vector<std::string> out;
    for (const auto& a : Calls("TrackEvent")) out.push_back(a["token"].get<std::string>());
    return out;
}

namespace {
const engine::RegisteredReset kReset{"sdk::AttributionSdk", [] { AttributionSdk::SetInstance(nullptr); }};
}  // namespace

}  // namespace sdk
