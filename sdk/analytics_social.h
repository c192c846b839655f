#pragma once
// The social SDK: initialisation (completes later), app activation, app events and the
// advertiser-tracking flag. Interface, local stand-in (journal) and recording stand-in.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "sdk/analytics_call_recorder.h"

namespace sdk {

class SocialSdk {
  public:
    virtual ~SocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    // Starts initialisation; `onInitComplete` (may be empty) runs on the main thread once done.
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<double> valueToSum = std::nullopt,
                             const std::map<std::string, std::string>& parameters = {}) = 0;
    virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;

    static SocialSdk& Instance();
    static void SetInstance(std::shared_ptr<SocialSdk> service);
};

// Initialisation completes `initDelaySeconds` of real time later, on the main thread.
class LocalSocialSdk : public SocialSdk {
  public:
    explicit LocalSocialSdk(double initDelaySeconds = 0.3) : initDelay_(initDelaySeconds) {}
    bool IsInitialized() const override { return *initialized_; }
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                     const std::map<std::string, std::string>& parameters) override;
    void SetAdvertiserTrackingEnabled(bool enabled) override;

  private:
    double initDelay_;
    std::shared_ptr<bool> initialized_ = std::make_shared<bool>(false);
};

// Initialised only when the test says so (SetInitialized, or CompleteInit after Init).
class RecordingSocialSdk : public SocialSdk, public CallRecorder {
  public:
    bool IsInitialized() const override { return initialized_; }
    void SetInitialized(bool v) { initialized_ = v; }
    void Init(std::function<void()> onInitComplete) override;
    // Finishes a pending Init: initialised, then its completion.
    void CompleteInit();
    void ActivateApp() override;
    void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                     const std::map<std::string, std::string>& parameters) override;
    void SetAdvertiserTrackingEnabled(bool enabled) override;
    // Names of the app events in order.
    std::vector<std::string> AppEvents() const;

  private:
    bool initialized_ = false;
    std::function<void()> pending_;
};

}  // namespace sdk
