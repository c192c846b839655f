#pragma once
// The second analytics SDK: progression, design, resource and ad events, timers keyed by a
// placement (measured in game time), custom dimension 01 and remote configurations.
// Interface, local stand-in (journal) and recording stand-in.
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "sdk/analytics_call_recorder.h"

namespace sdk {

enum class ProgressionStatus { Start, Complete, Fail };
enum class ResourceFlowType { Source, Sink };
enum class AdAction { Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class AdType { Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };
enum class AdError { Undefined, Unknown, Offline, NoFill, InternalError, InvalidRequest, UnableToPrecache };

const char* ToString(ProgressionStatus v);
const char* ToString(ResourceFlowType v);
const char* ToString(AdAction v);
const char* ToString(AdType v);
const char* ToString(AdError v);

struct AdEvent {
    AdAction action = AdAction::Show;
    AdType type = AdType::Interstitial;
    std::string network;
    std::string placement;
    std::optional<AdError> error;       // for failed shows
    std::optional<int64_t> durationMs;  // for shows that were timed
};

// Timers keyed by text on the game clock (engine::Time::time); stopped timers report milliseconds.
class GameTimers {
  public:
    void Start(const std::string& key);
    void Pause(const std::string& key);
    void Resume(const std::string& key);
    // Milliseconds counted while running; 0 for an unknown key. The timer is removed.
    int64_t Stop(const std::string& key);

  private:
    struct Timer {
        double counted = 0;
        double startedAt = 0;
        bool running = false;
    };
    std::map<std::string, Timer> timers_;
};

class PlayAnalytics {
  public:
    virtual ~PlayAnalytics() = default;
    // The build number is the application's version.
    virtual void UseApplicationVersionAsBuild() = 0;
    // Starts the SDK; initialisation and the first remote configurations come later.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    // Lets the SDK report the mediation SDK's impression data itself.
    virtual void SubscribeMediationImpressions() = 0;

    virtual void AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                     const std::string& progression02 = "",
                                     const std::string& progression03 = "",
                                     std::optional<int> score = std::nullopt) = 0;
    virtual void AddDesignEvent(const std::string& eventId) = 0;
    virtual void AddResourceEvent(ResourceFlowType flow, const std::string& currency, float amount,
                                  const std::string& itemType, const std::string& itemId) = 0;
    virtual void AddAdEvent(const AdEvent& event) = 0;

    virtual void StartTimer(const std::string& key) = 0;
    virtual void PauseTimer(const std::string& key) = 0;
    virtual void ResumeTimer(const std::string& key) = 0;
    virtual int64_t StopTimer(const std::string& key) = 0;

    virtual void SetCustomDimension01(const std::string& value) = 0;

    /* REMOTE CONFIGURATIONS */
    virtual bool IsRemoteConfigsReady() const = 0;
    // The whole content as a JSON object text ("{}" before any arrived).
    virtual std::string GetRemoteConfigsContentAsString() const = 0;
    virtual std::optional<std::string> GetRemoteConfigsValueAsString(const std::string& key) const = 0;
    // Raised on the main thread each time remote configurations arrive.
    engine::Event<>& OnRemoteConfigsUpdated() { return onRemoteConfigsUpdated_; }

    static PlayAnalytics& Instance();
    static void SetInstance(std::shared_ptr<PlayAnalytics> service);

  protected:
    engine::Event<> onRemoteConfigsUpdated_;
};

// Initialisation completes `initDelaySeconds` of real time later; then the remote configurations
// (a JSON object of texts, given at construction, "{}" by default) arrive and the event is raised.
class LocalPlayAnalytics : public PlayAnalytics {
  public:
    explicit LocalPlayAnalytics(double initDelaySeconds = 0.5,
                                nlohmann::json remoteConfigs = nlohmann::json::object());
    ~LocalPlayAnalytics() override;
    void UseApplicationVersionAsBuild() override;
    void Initialize() override;
    bool IsInitialized() const override { return state_->initialized; }
    void SubscribeMediationImpressions() override;
    void AddProgressionEvent(ProgressionStatus status, const std::string& p1, const std::string& p2,
                             const std::string& p3, std::optional<int> score) override;
    void AddDesignEvent(const std::string& eventId) override;
    void AddResourceEvent(ResourceFlowType flow, const std::string& currency, float amount,
                          const std::string& itemType, const std::string& itemId) override;
    void AddAdEvent(const AdEvent& event) override;
    void StartTimer(const std::string& key) override;
    void PauseTimer(const std::string& key) override;
    void ResumeTimer(const std::string& key) override;
    int64_t StopTimer(const std::string& key) override;
    void SetCustomDimension01(const std::string& value) override;
    bool IsRemoteConfigsReady() const override { return state_->remoteReady; }
    std::string GetRemoteConfigsContentAsString() const override;
    std::optional<std::string> GetRemoteConfigsValueAsString(const std::string& key) const override;

  private:
    struct State {
        bool initialized = false;
        bool remoteReady = false;
        bool alive = true;
        nlohmann::json remote = nlohmann::json::object();
    };
    double initDelay_;
    nlohmann::json pendingRemote_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
    GameTimers timers_;
};

// Keeps every call; remote configurations arrive when the test delivers them.
class RecordingPlayAnalytics : public PlayAnalytics, public CallRecorder {
  public:
    void UseApplicationVersionAsBuild() override;
    void Initialize() override;
    bool IsInitialized() const override { return initialized; }
    void SubscribeMediationImpressions() override;
    void AddProgressionEvent(ProgressionStatus status, const std::string& p1, const std::string& p2,
                             const std::string& p3, std::optional<int> score) override;
    void AddDesignEvent(const std::string& eventId) override;
    void AddResourceEvent(ResourceFlowType flow, const std::string& currency, float amount,
                          const std::string& itemType, const std::string& itemId) override;
    void AddAdEvent(const AdEvent& event) override;
    void StartTimer(const std::string& key) override;
    void PauseTimer(const std::string& key) override;
    void ResumeTimer(const std::string& key) override;
    int64_t StopTimer(const std::string& key) override;
    void SetCustomDimension01(const std::string& value) override;
    bool IsRemoteConfigsReady() const override { return remoteReady_; }
    std::string GetRemoteConfigsContentAsString() const override { return remote_.dump(); }
    std::optional<std::string> GetRemoteConfigsValueAsString(const std::string& key) const override;

    // Stores the content and raises the updated event.
    void DeliverRemoteConfigs(const nlohmann::json& content);
    std::vector<std::string> DesignEvents() const;

    bool initialized = false;

  private:
    bool remoteReady_ = false;
    nlohmann::json remote_ = nlohmann::json::object();
    GameTimers timers_;
};

}  // namespace sdk
