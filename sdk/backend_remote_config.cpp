#include "sdk/backend_remote_config.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/reset_registry.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "sdk/local_ad_network.h"

namespace sdk {

namespace {
std::unique_ptr<BackendRemoteConfig>& Slot() {
    static std::unique_ptr<BackendRemoteConfig> s;
    return s;
}
void Rec(const std::string& s) {
    LocalAdNetwork::Instance().Record("Backend." + s);
}
}  // namespace

const char* DependencyStatusName(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

BackendRemoteConfig& BackendRemoteConfig::Instance() {
    if (!Slot()) Slot() = std::make_unique<LocalBackendRemoteConfig>();
    return *Slot();
}
void BackendRemoteConfig::SetInstance(std::unique_ptr<BackendRemoteConfig> s) {
    Slot() = std::move(s);
}

BackendRemoteConfigSettings& LocalBackendRemoteConfig::Current() {
    static BackendRemoteConfigSettings s;
    return s;
}

LocalBackendRemoteConfig::LocalBackendRemoteConfig(BackendRemoteConfigSettings settings)
    : settings_(std::move(settings)) {}

LocalBackendRemoteConfig::~LocalBackendRemoteConfig() {
    *alive_ = false;
}

void LocalBackendRemoteConfig::Later(double seconds, std::function<void()> fn) {
    // Main-thread completions ride on the ad network's timer queue (pumped every frame).
    std::weak_ptr<bool> alive = alive_;
    LocalAdNetwork::Instance().After(seconds, [alive, fn] {
        if (auto a = alive.lock(); a && *a) fn();
    });
}

void LocalBackendRemoteConfig::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    Rec("CheckAndFixDependencies");
    DependencyStatus status = settings_.dependency;
    auto delay = std::chrono::duration<double>(settings_.dependencyLatency);
    // A detached worker, as the real check completes on a task thread.
    std::thread([status, delay, done] {
        std::this_thread::sleep_for(delay);
        if (done) done(status);
    }).detach();
}

void LocalBackendRemoteConfig::SetDefaults(const std::vector<std::pair<std::string, std::string>>& defaults,
                                           std::function<void()> done) {
    Rec("SetDefaults " + std::to_string(defaults.size()));
    defaults_ = defaults;
    Later(0, [done] {
        if (done) done();
    });
}

void LocalBackendRemoteConfig::Fetch(double cacheAgeSeconds, std::function<void(FetchOutcome)> done) {
    Rec("Fetch " + std::to_string(static_cast<int>(cacheAgeSeconds)));
    lastStatus_ = LastFetchStatus::Pending;
    Later(settings_.fetchLatency, [this, done] {
        fetched_.clear();
        fetchedOrder_.clear();
        FetchOutcome outcome = FetchOutcome::Completed;
        if (!settings_.fetchFile.empty()) {
            auto text = engine::Files::ReadAll(settings_.fetchFile);
            auto j = text ? nlohmann::ordered_json::parse(*text, nullptr, false) : nlohmann::ordered_json();
            if (!text || !j.is_object()) {
                engine::Log::Warning("Remote configuration file cannot be read: " + settings_.fetchFile);
                outcome = FetchOutcome::Faulted;
            } else {
                for (auto& [k, v] : j.items()) {
                    fetched_[k] = v.is_string() ? v.get<std::string>() : v.dump();
                    fetchedOrder_.push_back(k);
                }
            }
        }
        lastStatus_ =
            outcome == FetchOutcome::Completed ? LastFetchStatus::Success : LastFetchStatus::Failure;
        failure_ =
            outcome == FetchOutcome::Completed ? FetchFailureReason::Invalid : FetchFailureReason::Error;
        fetchTime_ = engine::DateTime::Now();
        if (done) done(outcome);
    });
}

void LocalBackendRemoteConfig::Activate(std::function<void(bool)> done) {
    Rec("Activate");
    Later(0, [this, done] {
        for (auto& [k, v] : fetched_) active_[k] = v;
        if (done) done(true);
    });
}

std::vector<std::string> LocalBackendRemoteConfig::Keys() const {
    std::vector<std::string> keys;
    for (auto& [k, v] : defaults_) keys.push_back(k);
    for (auto& k : fetchedOrder_)
        if (active_.count(k) && std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
    return keys;
}

std::optional<std::string> LocalBackendRemoteConfig::GetValue(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    for (auto& [k, v] : defaults_)
        if (k == key) return v;
    return std::nullopt;
}

namespace {
void ResetState() {
    Slot().reset();
    LocalBackendRemoteConfig::Current() = BackendRemoteConfigSettings{};
}
const engine::RegisteredReset kReset{"sdk::BackendRemoteConfig", &ResetState};
}  // namespace

}  // namespace sdk
