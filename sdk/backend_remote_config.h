#pragma once
// The mobile backend's dependency check and remote configuration: defaults, fetch, activate, the
// key set and a key's value. The local service fetches its values from a JSON file (an object of
// key -> text; "--remote-config FILE" on the game's command line), so a player can try the
// game's variants; with no file the fetch succeeds with no changes.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/date_time.h"

namespace sdk {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailableOther
};
const char* DependencyStatusName(DependencyStatus s);

enum class FetchOutcome { Completed, Faulted, Canceled };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

class BackendRemoteConfig {
  public:
    virtual ~BackendRemoteConfig() = default;
    static BackendRemoteConfig& Instance();
    static void SetInstance(std::unique_ptr<BackendRemoteConfig> s);

    // Completes on a worker thread with the status.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    // Each completes later on the main thread.
    virtual void SetDefaults(const std::vector<std::pair<std::string, std::string>>& defaults,
                             std::function<void()> done) = 0;
    virtual void Fetch(double cacheAgeSeconds, std::function<void(FetchOutcome)> done) = 0;
    virtual void Activate(std::function<void(bool)> done) = 0;

    virtual LastFetchStatus lastFetchStatus() const = 0;
    virtual FetchFailureReason lastFetchFailureReason() const = 0;
    virtual engine::DateTime throttledEndTime() const = 0;
    virtual engine::DateTime fetchTime() const = 0;
    // Keys of the defaults and of the activated values.
    virtual std::vector<std::string> Keys() const = 0;
    // The active value of a key as text; nothing when the service has none.
    virtual std::optional<std::string> GetValue(const std::string& key) const = 0;
};

struct BackendRemoteConfigSettings {
    DependencyStatus dependency = DependencyStatus::Available;
    double dependencyLatency = 0.3;  // seconds of wall time on the worker thread
    std::string fetchFile;           // JSON object of key -> value; empty: no changes
    double fetchLatency = 0.5;       // frames of the main loop measured in unscaled seconds
};

class LocalBackendRemoteConfig : public BackendRemoteConfig {
  public:
    explicit LocalBackendRemoteConfig(BackendRemoteConfigSettings settings = Current());
    ~LocalBackendRemoteConfig() override;
    // Settings used by the next local service (the app sets the fetch file from its command line).
    static BackendRemoteConfigSettings& Current();

    // Reads a fetch file: a JSON object whose values are texts, numbers or true/false, at most
    // kMaxValueBytes each (a number or true/false becomes its JSON text). On a fault `values` is
    // left empty and `why` says what is wrong, naming the key when one value is at fault.
    static constexpr size_t kMaxFileBytes = size_t{4} << 20;
    static constexpr size_t kMaxValueBytes = 64 * 1024;
    static bool ReadFetchFile(const std::string& path,
                              std::vector<std::pair<std::string, std::string>>& values, std::string& why);

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void SetDefaults(const std::vector<std::pair<std::string, std::string>>& defaults,
                     std::function<void()> done) override;
    void Fetch(double cacheAgeSeconds, std::function<void(FetchOutcome)> done) override;
    void Activate(std::function<void(bool)> done) override;
    LastFetchStatus lastFetchStatus() const override { return lastStatus_; }
    FetchFailureReason lastFetchFailureReason() const override { return failure_; }
    engine::DateTime throttledEndTime() const override { return {}; }
    engine::DateTime fetchTime() const override { return fetchTime_; }
    std::vector<std::string> Keys() const override;
    std::optional<std::string> GetValue(const std::string& key) const override;

  private:
    void Later(double seconds, std::function<void()> fn);
    BackendRemoteConfigSettings settings_;
    std::vector<std::pair<std::string, std::string>> defaults_;
    std::map<std::string, std::string> fetched_, active_;
    std::vector<std::string> fetchedOrder_;
    LastFetchStatus lastStatus_ = LastFetchStatus::Pending;
    FetchFailureReason failure_ = FetchFailureReason::Invalid;
    engine::DateTime fetchTime_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace sdk
