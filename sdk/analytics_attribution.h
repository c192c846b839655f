#pragma once
// The attribution SDK: start with an app token (and optional secret), events by token, ad revenue,
// the advertising id and the attribution callback. Interface, local and recording stand-ins.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/analytics_call_recorder.h"

namespace sdk {

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Suppress };

// What the service knows of where the install came from.
struct Attribution {
    std::string network;
    std::string campaign;
    std::string adgroup;
    std::string creative;
};

struct AttributionConfig {
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Production;
    AttributionLogLevel logLevel = AttributionLogLevel::Error;
    bool sendInBackground = false;
    // Secret id and four secret numbers; none when the build has no secret.
    std::optional<std::array<int64_t, 5>> secret;
    // Main thread; the attribution is null when the service has none.
    std::function<void(const Attribution*)> attributionChanged;
};

struct AdRevenue {
    std::string source;  // for example the mediation SDK's name
    double revenue = 0;
    std::string currency;
    std::string network;
    std::string adUnit;
    std::string placement;
};

class AttributionSdk {
  public:
    virtual ~AttributionSdk() = default;
    virtual void Start(const AttributionConfig& config) = 0;
    virtual bool IsStarted() const = 0;
    virtual void TrackEvent(const std::string& eventToken) = 0;
    virtual void TrackAdRevenue(const AdRevenue& revenue) = 0;
    // Asks for the advertising id; `answer` runs later on the main thread.
    virtual void GetAdId(std::function<void(const std::string&)> answer) = 0;
    // The vendor identifier; "" where the platform has none.
    virtual std::string GetIdfv() const = 0;

    static AttributionSdk& Instance();
    static void SetInstance(std::shared_ptr<AttributionSdk> service);
};

// The local service answers after `latencySeconds` of real time with its configured attribution
// and advertising id (the all-zero id, as a device that limits ad tracking reports).
class LocalAttributionSdk : public AttributionSdk {
  public:
    struct Options {
        double latencySeconds = 0.5;
        Attribution attribution{"Organic", "", "", ""};
        std::string adId = "00000000-0000-0000-0000-000000000000";
    };
    LocalAttributionSdk() = default;
    explicit LocalAttributionSdk(Options options) : options_(std::move(options)) {}
    void Start(const AttributionConfig& config) override;
    bool IsStarted() const override { return started_; }
    void TrackEvent(const std::string& eventToken) override;
    void TrackAdRevenue(const AdRevenue& revenue) override;
    void GetAdId(std::function<void(const std::string&)> answer) override;
    std::string GetIdfv() const override { return ""; }

  private:
    Options options_;
    bool started_ = false;
};

// Keeps every call; answers only when the test says so.
class RecordingAttributionSdk : public AttributionSdk, public CallRecorder {
  public:
    void Start(const AttributionConfig& config) override;
    bool IsStarted() const override { return started_; }
    void TrackEvent(const std::string& eventToken) override;
    void TrackAdRevenue(const AdRevenue& revenue) override;
    void GetAdId(std::function<void(const std::string&)> answer) override;
    std::string GetIdfv() const override { return idfv; }

    // Runs the started configuration's attribution callback (null for "no attribution").
    void SendAttribution(const Attribution* attribution);
    // Answers every pending advertising-id request.
    void AnswerAdId(const std::string& adId);
    std::vector<std::string> Tokens() const;
    const AttributionConfig& config() const { return config_; }

    std::string idfv;

  private:
    bool started_ = false;
    AttributionConfig config_;
    std::vector<std::function<void(const std::string&)>> pendingAdId_;
};

}  // namespace sdk
