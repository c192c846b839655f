/*
 * Provides the play analytics service behind one shared instance, built from settings as the local
 * version on first use unless another has been set. The local version writes the events and
 * commands it receives to the journal, while the recording one keeps them in memory; both use the
 * same argument builders, so an event has the same shape in either. Remote configurations arrive
 * some time after Initialize in the local version, or through DeliverRemoteConfigs in the
 * recording one. Both store the content before raising the update event.
 */
#include "sdk/analytics_play.h"

#include <cmath>
#include <mutex>

#include "engine/core/application.h"
#include "engine/core/reset_registry.h"
#include "engine/core/time.h"
#include "sdk/analytics_delay.h"
#include "sdk/analytics_journal.h"
#include "sdk/analytics_service_settings.h"

namespace sdk {

namespace {
// Guards the gService pointer, not the state inside the service.
std::mutex gMutex;
std::shared_ptr<PlayAnalytics> gService;

// Unused progression levels stay in the object as empty strings, and a missing score becomes null,
// which keeps it distinct from a real score of 0.
nlohmann::ordered_json ProgressionArgs(ProgressionStatus status, const std::string& p1, const std::string& p2,
                                       const std::string& p3, std::optional<int> score) {
    return {{"status", ToString(status)},
            {"progression01", p1},
            {"progression02", p2},
            {"progression03", p3},
            {"score", score ? nlohmann::ordered_json(*score) : nlohmann::ordered_json(nullptr)}};
}

nlohmann::ordered_json ResourceArgs(ResourceFlowType flow, const std::string& currency, float amount,
                                    const std::string& itemType, const std::string& itemId) {
    return {{"flow", ToString(flow)},
            {"currency", currency},
            {"amount", amount},
            {"itemType", itemType},
            {"itemId", itemId}};
}

// Unlike the null score of a progression event, an absent error or duration leaves its key out. A
// failed show with NoFill and no timing gets "error": "NoFill" and no "durationMs".
nlohmann::ordered_json AdArgs(const AdEvent& e) {
    nlohmann::ordered_json a = {{"action", ToString(e.action)},
                                {"type", ToString(e.type)},
                                {"network", e.network},
                                {"placement", e.placement}};
    if (e.error) a["error"] = ToString(*e.error);
    if (e.durationMs) a["durationMs"] = *e.durationMs;
    return a;
}

// A null value counts as missing. Strings come back without JSON quotes and other values as their
// JSON text, so "abc" gives abc, 5 gives 5 and true gives true.
std::optional<std::string> ValueOf(const nlohmann::json& remote, const std::string& key) {
    if (!remote.is_object()) return std::nullopt;
    auto it = remote.find(key);
    if (it == remote.end() || it->is_null()) return std::nullopt;
    return it->is_string() ? it->get<std::string>() : it->dump();
}
}  // namespace

const char* ToString(ProgressionStatus v) {
    switch (v) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    return "";
}

const char* ToString(ResourceFlowType v) {
    return v == ResourceFlowType::Source ? "Source" : "Sink";
}

const char* ToString(AdAction v) {
    // Indexed by the enum's numeric value, so the names must keep the order of AdAction:
    // FailedShow is 2 and picks the third entry. A new enumerator needs its name at the same
    // position, or the read goes past the array.
    static const char* names[] = {"Clicked", "Show", "FailedShow", "RewardReceived", "Request", "Loaded"};
    return names[static_cast<int>(v)];
}

const char* ToString(AdType v) {
    // Must stay in the order of AdType, since the enum value is the index.
    static const char* names[] = {"Video",        "RewardedVideo", "Playable",
                                  "Interstitial", "OfferWall",     "Banner"};
    return names[static_cast<int>(v)];
}

const char* ToString(AdError v) {
    // Must stay in the order of AdError, since the enum value is the index.
    static const char* names[] = {"Undefined",     "Unknown",        "Offline",         "NoFill",
                                  "InternalError", "InvalidRequest", "UnableToPrecache"};
    return names[static_cast<int>(v)];
}

/* TIMERS */

void GameTimers::Start(const std::string& key) {
    // Starting a key that already exists replaces its timer, dropping the time counted so far.
    timers_[key] = Timer{0, engine::Time::time(), true};
}

// Moves the current running stretch into counted. An unknown or already paused timer is left
// alone, so pausing twice does not add the same stretch twice.
void GameTimers::Pause(const std::string& key) {
    auto it = timers_.find(key);
    if (it == timers_.end() || !it->second.running) return;
    it->second.counted += engine::Time::time() - it->second.startedAt;
    it->second.running = false;
}

// Restarts the stretch from now, which leaves the paused time out of the total. A running timer
// keeps its start, and an unknown key does not create a timer.
void GameTimers::Resume(const std::string& key) {
    auto it = timers_.find(key);
    if (it == timers_.end() || it->second.running) return;
    it->second.startedAt = engine::Time::time();
    it->second.running = true;
}

int64_t GameTimers::Stop(const std::string& key) {
    auto it = timers_.find(key);
    if (it == timers_.end()) return 0;
    // Adds the open stretch only if the timer is running. Started at 10.0, paused at 12.5, resumed
    // at 20.0 and stopped at 21.25, it has 2.5 + 1.25 = 3.75 seconds, returned as 3750.
    double s = it->second.counted + (it->second.running ? engine::Time::time() - it->second.startedAt : 0);
    // Once erased, the key is unknown again, so a second Stop returns 0.
    timers_.erase(it);
    return static_cast<int64_t>(std::llround(s * 1000.0));
}

/* SERVICE */

PlayAnalytics& PlayAnalytics::Instance() {
    // Held through creation, so two threads making the first call cannot each build a service.
    std::lock_guard<std::mutex> lock(gMutex);
    if (!gService)
        gService = std::make_shared<LocalPlayAnalytics>(
            AnalyticsServiceSettings::Number("playInitDelaySeconds", 0.5),
            AnalyticsServiceSettings::Object("playRemoteConfigs"));
    return *gService;
}

// Passing null makes the next Instance call build a fresh local service. References obtained
// earlier from Instance do not keep the replaced service alive.
void PlayAnalytics::SetInstance(std::shared_ptr<PlayAnalytics> service) {
    std::lock_guard<std::mutex> lock(gMutex);
    gService = std::move(service);
}

/* LOCAL */

LocalPlayAnalytics::LocalPlayAnalytics(double initDelaySeconds, nlohmann::json remoteConfigs)
    : initDelay_(initDelaySeconds), pendingRemote_(std::move(remoteConfigs)) {}

LocalPlayAnalytics::~LocalPlayAnalytics() {
    // Delayed work from Initialize shares this state and checks the flag before it uses its raw
    // pointer to the service.
    state_->alive = false;
}

void LocalPlayAnalytics::UseApplicationVersionAsBuild() {
    AnalyticsJournal::Append("play", "SetBuild", {{"build", engine::Application::version()}});
}

// Schedules the arrival of the configurations and returns at once. IsInitialized and
// IsRemoteConfigsReady stay false until the delayed work has run.
void LocalPlayAnalytics::Initialize() {
    AnalyticsJournal::Append("play", "Initialize", nlohmann::ordered_json::object());
    // The shared state outlives the service if the work is still waiting, so alive can be read
    // even after destruction; self may be used only once that check has passed.
    auto state = state_;
    auto* self = this;
    AnalyticsDelay::Run(initDelay_, [state, self, remote = pendingRemote_] {
        // Repeated Initialize calls each schedule work, but only the first to run delivers the
        // configurations and raises the event.
        if (!state->alive || state->initialized) return;
        // The flags and content are set before the event, so handlers that query the service
        // already see the new values.
        state->initialized = true;
        state->remote = remote;
        state->remoteReady = true;
        AnalyticsJournal::Append("play", "RemoteConfigsUpdated", {{"content", remote}});
        self->OnRemoteConfigsUpdated().Invoke();
    });
}

void LocalPlayAnalytics::SubscribeMediationImpressions() {
    AnalyticsJournal::Append("play", "SubscribeMediationImpressions", nlohmann::ordered_json::object());
}

void LocalPlayAnalytics::AddProgressionEvent(ProgressionStatus status, const std::string& p1,
                                             const std::string& p2, const std::string& p3,
                                             std::optional<int> score) {
    AnalyticsJournal::Append("play", "AddProgressionEvent", ProgressionArgs(status, p1, p2, p3, score));
}

void LocalPlayAnalytics::AddDesignEvent(const std::string& eventId) {
    AnalyticsJournal::Append("play", "AddDesignEvent", {{"eventId", eventId}});
}

void LocalPlayAnalytics::AddResourceEvent(ResourceFlowType flow, const std::string& currency, float amount,
                                          const std::string& itemType, const std::string& itemId) {
    AnalyticsJournal::Append("play", "AddResourceEvent",
                             ResourceArgs(flow, currency, amount, itemType, itemId));
}

void LocalPlayAnalytics::AddAdEvent(const AdEvent& event) {
    AnalyticsJournal::Append("play", "AddAdEvent", AdArgs(event));
}

void LocalPlayAnalytics::StartTimer(const std::string& key) {
    timers_.Start(key);
    AnalyticsJournal::Append("play", "StartTimer", {{"key", key}});
}

void LocalPlayAnalytics::PauseTimer(const std::string& key) {
    timers_.Pause(key);
    AnalyticsJournal::Append("play", "PauseTimer", {{"key", key}});
}

void LocalPlayAnalytics::ResumeTimer(const std::string& key) {
    timers_.Resume(key);
    AnalyticsJournal::Append("play", "ResumeTimer", {{"key", key}});
}

int64_t LocalPlayAnalytics::StopTimer(const std::string& key) {
    // Stopping comes first because the journal entry includes the measured time. An unknown key is
    // still journaled, with 0 ms.
    int64_t ms = timers_.Stop(key);
    AnalyticsJournal::Append("play", "StopTimer", {{"key", key}, {"ms", ms}});
    return ms;
}

void LocalPlayAnalytics::SetCustomDimension01(const std::string& value) {
    AnalyticsJournal::Append("play", "SetCustomDimension01", {{"value", value}});
}

std::string LocalPlayAnalytics::GetRemoteConfigsContentAsString() const {
    return state_->remote.dump();
}

std::optional<std::string> LocalPlayAnalytics::GetRemoteConfigsValueAsString(const std::string& key) const {
    return ValueOf(state_->remote, key);
}

/* RECORDING */

void RecordingPlayAnalytics::UseApplicationVersionAsBuild() {
    Record("SetBuild", {{"build", engine::Application::version()}});
}
// Only records the call; IsInitialized follows the public initialized field, which this leaves
// unchanged.
void RecordingPlayAnalytics::Initialize() {
    Record("Initialize", nlohmann::ordered_json::object());
}
void RecordingPlayAnalytics::SubscribeMediationImpressions() {
    Record("SubscribeMediationImpressions", nlohmann::ordered_json::object());
}
void RecordingPlayAnalytics::AddProgressionEvent(ProgressionStatus status, const std::string& p1,
                                                 const std::string& p2, const std::string& p3,
                                                 std::optional<int> score) {
    Record("AddProgressionEvent", ProgressionArgs(status, p1, p2, p3, score));
}
void RecordingPlayAnalytics::AddDesignEvent(const std::string& eventId) {
    Record("AddDesignEvent", {{"eventId", eventId}});
}
void RecordingPlayAnalytics::AddResourceEvent(ResourceFlowType flow, const std::string& currency,
                                              float amount, const std::string& itemType,
                                              const std::string& itemId) {
    Record("AddResourceEvent", ResourceArgs(flow, currency, amount, itemType, itemId));
}
void RecordingPlayAnalytics::AddAdEvent(const AdEvent& event) {
    Record("AddAdEvent", AdArgs(event));
}
void RecordingPlayAnalytics::StartTimer(const std::string& key) {
    timers_.Start(key);
    Record("StartTimer", {{"key", key}});
}
void RecordingPlayAnalytics::PauseTimer(const std::string& key) {
    timers_.Pause(key);
    Record("PauseTimer", {{"key", key}});
}
void RecordingPlayAnalytics::ResumeTimer(const std::string& key) {
    timers_.Resume(key);
    Record("ResumeTimer", {{"key", key}});
}
int64_t RecordingPlayAnalytics::StopTimer(const std::string& key) {
    // Uses the same game-clock timers as the local service, so the recorded and returned
    // milliseconds are really measured.
    int64_t ms = timers_.Stop(key);
    Record("StopTimer", {{"key", key}, {"ms", ms}});
    return ms;
}
void RecordingPlayAnalytics::SetCustomDimension01(const std::string& value) {
    Record("SetCustomDimension01", {{"value", value}});
}
std::optional<std::string> RecordingPlayAnalytics::GetRemoteConfigsValueAsString(
    const std::string& key) const {
    return ValueOf(remote_, key);
}
// Runs the handlers before returning, on the calling thread. It works without a prior Initialize
// and does not change initialized; each further call replaces the whole content and raises the
// event again.
void RecordingPlayAnalytics::DeliverRemoteConfigs(const nlohmann::json& content) {
    remote_ = content;
    remoteReady_ = true;
    onRemoteConfigsUpdated_.Invoke();
}
std::vector<std::string> RecordingPlayAnalytics::DesignEvents() const {
    std::vector<std::string> out;
    // Relies on the "eventId" key that AddDesignEvent writes; renaming it there means renaming it
    // here.
    for (const auto& a : Calls("AddDesignEvent")) out.push_back(a["eventId"].get<std::string>());
    return out;
}

namespace {
// Dropping the service also drops its timers and configurations; the next Instance call reads the
// settings again.
const engine::RegisteredReset kReset{"sdk::PlayAnalytics", [] { PlayAnalytics::SetInstance(nullptr); }};
}  // namespace

}  // namespace sdk
