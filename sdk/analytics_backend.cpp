/*
 * Holds the shared analytics backend and turns calls into journal entries or in-memory records.
 * Instance() creates the local implementation on first use; after SetInstance(nullptr), which the
 * registered reset performs, the next call creates a new one. Both implementations serialise event
 * parameters through ToJson. The recording one answers its queries from the stored JSON, so the
 * keys "name" and "params" written by its LogEvent must match those read further down.
 */
#include "sdk/analytics_backend.h"

#include <mutex>

#include "engine/core/reset_registry.h"
#include "sdk/analytics_journal.h"

namespace sdk {

namespace {
std::mutex gMutex;
std::shared_ptr<BackendAnalytics> gService;
}  // namespace

BackendAnalytics& BackendAnalytics::Instance() {
    std::lock_guard<std::mutex> lock(gMutex);
    if (!gService) gService = std::make_shared<LocalBackendAnalytics>();
    return *gService;
}

void BackendAnalytics::SetInstance(std::shared_ptr<BackendAnalytics> service) {
    std::lock_guard<std::mutex> lock(gMutex);
    gService = std::move(service);
}

// The visit stores the variant's active type, so an integer 3 stays an integer and 3.0 stays a
// real. Starting from an object makes an empty list come out as {} instead of null. A repeated
// name keeps its first position and takes the last value.
nlohmann::ordered_json BackendAnalytics::ToJson(const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& p : parameters) std::visit([&](const auto& v) { out[p.name] = v; }, p.value);
    return out;
}

void LocalBackendAnalytics::LogEvent(const std::string& name,
                                     const std::vector<AnalyticsParameter>& parameters) {
    AnalyticsJournal::Append("backend", "LogEvent", {{"name", name}, {"params", ToJson(parameters)}});
}

void LocalBackendAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    AnalyticsJournal::Append("backend", "SetUserProperty", {{"name", name}, {"value", value}});
}

void LocalBackendAnalytics::CrashLog(const std::string& message) {
    AnalyticsJournal::Append("backend", "CrashLog", {{"message", message}});
}

void RecordingBackendAnalytics::LogEvent(const std::string& name,
                                         const std::vector<AnalyticsParameter>& parameters) {
    Record("LogEvent", {{"name", name}, {"params", ToJson(parameters)}});
}

void RecordingBackendAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    Record("SetUserProperty", {{"name", name}, {"value", value}});
}

void RecordingBackendAnalytics::CrashLog(const std::string& message) {
    Record("CrashLog", {{"message", message}});
}

std::vector<std::string> RecordingBackendAnalytics::EventNames() const {
    std::vector<std::string> out;
    for (const auto& e : Calls("LogEvent")) out.push_back(e["name"].get<std::string>());
    return out;
}

nlohmann::ordered_json RecordingBackendAnalytics::LastParams(const std::string& eventName) const {
    auto calls = Calls("LogEvent");
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if ((*it)["name"] == eventName) return (*it)["params"];
    // Null means that no such event was logged; an event logged without parameters gives {}
    // instead.
    return nullptr;
}

std::vector<std::vector<AnalyticsParameter>> RecordingBackendAnalytics::Events(
    const std::string& eventName) const {
    std::vector<std::vector<AnalyticsParameter>> out;
    for (const auto& e : Calls("LogEvent")) {
        if (e["name"] != eventName) continue;
        std::vector<AnalyticsParameter> params;
        for (const auto& [k, v] : e["params"].items()) {
            if (v.is_string())
                params.emplace_back(k, v.get<std::string>());
            else if (v.is_number_integer())
                params.emplace_back(k, v.get<int64_t>());
            else
                params.emplace_back(k, v.get<double>());
        }
        out.push_back(std::move(params));
    }
    return out;
}

namespace {
const engine::RegisteredReset kReset{"sdk::BackendAnalytics", [] { BackendAnalytics::SetInstance(nullptr); }};
}  // namespace

}  // namespace sdk
