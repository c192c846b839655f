#pragma once
// The mobile backend's analytics and crash log: named events with typed parameters, user
// properties, and crash-log lines. Interface, local stand-in (journal) and recording stand-in.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "sdk/analytics_call_recorder.h"

namespace sdk {

// One event parameter: text, integer or real.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;

    AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
    AnalyticsParameter(std::string n, int64_t v) : name(std::move(n)), value(v) {}
    AnalyticsParameter(std::string n, int v) : name(std::move(n)), value(static_cast<int64_t>(v)) {}
    AnalyticsParameter(std::string n, double v) : name(std::move(n)), value(v) {}
};

class BackendAnalytics {
  public:
    // The backend's standard ad-impression event and its parameter names.
    static constexpr const char* EventAdImpression = "ad_impression";
    static constexpr const char* ParameterAdPlatform = "ad_platform";
    static constexpr const char* ParameterAdSource = "ad_source";
    static constexpr const char* ParameterAdUnitName = "ad_unit_name";
    static constexpr const char* ParameterAdFormat = "ad_format";
    static constexpr const char* ParameterCurrency = "currency";
    static constexpr const char* ParameterValue = "value";

    virtual ~BackendAnalytics() = default;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
    void LogEvent(const std::string& name) { LogEvent(name, {}); }
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    // Appends one line to the crash log.
    virtual void CrashLog(const std::string& message) = 0;

    // The installed service; the local stand-in unless a test installed another. Main thread.
    static BackendAnalytics& Instance();
    static void SetInstance(std::shared_ptr<BackendAnalytics> service);

    // Parameters as a JSON object in their order (texts, integers, reals).
    static nlohmann::ordered_json ToJson(const std::vector<AnalyticsParameter>& parameters);
};

// Writes every call to the analytics journal (service "backend").
class LocalBackendAnalytics : public BackendAnalytics {
  public:
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void CrashLog(const std::string& message) override;
};

// Keeps every call in memory: "LogEvent" {name, params}, "SetUserProperty", "CrashLog".
class RecordingBackendAnalytics : public BackendAnalytics, public CallRecorder {
  public:
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void CrashLog(const std::string& message) override;

    // The events in order, and the parameters of the last event of that name (null when none).
    std::vector<std::string> EventNames() const;
    nlohmann::ordered_json LastParams(const std::string& eventName) const;
    // The parameters of that event as ordered name/value pairs, as they would be sent.
    std::vector<std::vector<AnalyticsParameter>> Events(const std::string& eventName) const;
};

}  // namespace sdk
