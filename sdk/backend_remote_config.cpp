/*
 * Serves remote configuration in layers: the defaults as given, the values of the last fetch, and
 * the active values, which lookups prefer over the defaults. A fetched value stays invisible until
 * Activate copies it, so a caller runs Fetch, waits for its callback and then calls Activate.
 * Completions ride on the ad network's timer queue, except the dependency check, which answers on
 * its own thread. The service is built on first use from a copy of the shared settings, so those
 * must be filled in before the first Instance() call.
 */
#include "sdk/backend_remote_config.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <string_view>
#include <thread>
#include <unordered_set>

#include "engine/core/files.h"
#include "engine/core/json_input.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/reset_registry.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "sdk/local_ad_network.h"

namespace sdk {

namespace {
// A function-local static is built on first use, so the slot is ready even if a static initialiser
// in another file asks for it.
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
    // Reached only by a number outside the enumerators, such as one cast from an int. With no
    // default case, the compiler can warn when a new enumerator is left out above.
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

// Queues `fn` behind a liveness check, because the queue belongs to the ad network and can outlive
// this service. Once the destructor has run, the flag is false or gone and `fn`, which may use
// `this`, is skipped; the caller's `done` is then not called.
void LocalBackendRemoteConfig::Later(double seconds, std::function<void()> fn) {
    // Main-thread completions ride on the ad network's timer queue (pumped every frame).
    std::weak_ptr<bool> alive = alive_;
    LocalAdNetwork::Instance().After(seconds, [alive, fn] {
        if (auto a = alive.lock(); a && *a) fn();
    });
}

// The thread gets copies of the status and delay and no `this`, so the check still finishes if the
// service is replaced meanwhile. `done` has to hand over to the main thread itself before it
// touches main-thread state.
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

// The new list replaces the old one at once and only `done` waits for the queue, so GetValue can
// answer from the defaults as soon as this returns.
void LocalBackendRemoteConfig::SetDefaults(const std::vector<std::pair<std::string, std::string>>& defaults,
                                           std::function<void()> done) {
    Rec("SetDefaults " + std::to_string(defaults.size()));
    defaults_ = defaults;
    Later(0, [done] {
        if (done) done();
    });
}

// The cache age is only recorded, cut to whole seconds (3600.9 gives 3600); it does not stop the
// file from being read again.
void LocalBackendRemoteConfig::Fetch(double cacheAgeSeconds, std::function<void(FetchOutcome)> done) {
    Rec("Fetch " + std::to_string(static_cast<int>(cacheAgeSeconds)));
    lastStatus_ = LastFetchStatus::Pending;
    Later(settings_.fetchLatency, [this, done] {
        // Dropping the previous fetch first means a failed read leaves nothing for Activate to
        // copy. Values already active stay as they are.
        fetched_.clear();
        fetchedOrder_.clear();
        FetchOutcome outcome = FetchOutcome::Completed;
        if (!settings_.fetchFile.empty()) {
            std::vector<std::pair<std::string, std::string>> values;
            std::string why;
            if (!ReadFetchFile(settings_.fetchFile, values, why)) {
                engine::Log::Warning("Remote configuration file " + settings_.fetchFile + ": " + why);
                outcome = FetchOutcome::Faulted;
            } else {
                for (auto& [k, v] : values) {
                    // A repeated key keeps its first position and its last value: a=1, b=2, a=3
                    // gives the order a, b with a=3.
                    if (!fetched_.count(k)) fetchedOrder_.push_back(k);
                    fetched_[k] = std::move(v);
                }
            }
        }
        // Status, reason and time are set before `done`, so the callback can read them. After a
        // success the reason is Invalid, and the time is stamped after a failure too.
        lastStatus_ =
            outcome == FetchOutcome::Completed ? LastFetchStatus::Success : LastFetchStatus::Failure;
        failure_ =
            outcome == FetchOutcome::Completed ? FetchFailureReason::Invalid : FetchFailureReason::Error;
        fetchTime_ = engine::DateTime::Now();
        if (done) done(outcome);
    });
}

// Merges rather than replaces: active a=1, b=2 and fetched b=3 give a=1, b=3. The copy is made
// when the queued step runs, and `done` gets true even if nothing was fetched.
void LocalBackendRemoteConfig::Activate(std::function<void(bool)> done) {
    Rec("Activate");
    Later(0, [this, done] {
        for (auto& [k, v] : fetched_) active_[k] = v;
        if (done) done(true);
    });
}

bool LocalBackendRemoteConfig::ReadFetchFile(const std::string& path,
                                             std::vector<std::pair<std::string, std::string>>& values,
                                             std::string& why) {
    values.clear();
    auto text = engine::Files::ReadAll(path, kMaxFileBytes, &why);
    if (!text) return false;
    auto members = engine::JsonInput::ParseObject(*text, &why);
    if (!members) return false;
    // Collected apart and moved to `values` only at the end, so a bad value halfway through cannot
    // hand the caller half a file.
    std::vector<std::pair<std::string, std::string>> out;
    out.reserve(members->size());
    for (auto& [k, v] : *members) {
        std::string value;
        // Strings are taken without their quotes; 1.5 and true go through dump() and become the
        // texts 1.5 and true. A null, array or object rejects the whole file.
        if (v.is_string())
            value = v.get<std::string>();
        else if (v.is_number() || v.is_boolean())
            value = v.dump();
        else {
            why = "key \"" + engine::Log::Cut(k, 80) +
                  "\": " + (v.is_null() ? "null" : std::string("an ") + v.type_name()) +
                  " is not a text, a number or true/false";
            return false;
        }
        // The limit counts bytes, not characters, and is inclusive: 65536 passes, 65537 fails.
        if (value.size() > kMaxValueBytes) {
            why = "key \"" + engine::Log::Cut(k, 80) + "\": a value of " + std::to_string(value.size()) +
                  " bytes is longer than " + std::to_string(kMaxValueBytes);
            return false;
        }
        out.emplace_back(k, std::move(value));
    }
    values = std::move(out);
    return true;
}

// Default keys come first in their given order, then fetched keys that are active. Defaults a, b
// with fetched and activated b, c give a, b, c. The set holds views into defaults_ and
// fetchedOrder_, which must not change while it is in use.
std::vector<std::string> LocalBackendRemoteConfig::Keys() const {
    std::vector<std::string> keys;
    std::unordered_set<std::string_view> seen;
    for (auto& [k, v] : defaults_)
        if (seen.insert(k).second) keys.push_back(k);
    for (auto& k : fetchedOrder_)
        if (active_.count(k) && seen.insert(k).second) keys.push_back(k);
    return keys;
}

// An active value wins even when it is an empty text. If the defaults repeat a key, the first
// entry answers.
std::optional<std::string> LocalBackendRemoteConfig::GetValue(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    for (auto& [k, v] : defaults_)
        if (k == key) return v;
    return std::nullopt;
}

namespace {
// The shared settings go back to their defaults together with the service, so a fetch file set
// earlier does not carry over to the next one.
void ResetState() {
    Slot().reset();
    LocalBackendRemoteConfig::Current() = BackendRemoteConfigSettings{};
}
const engine::RegisteredReset kReset{"sdk::BackendRemoteConfig", &ResetState};
}  // namespace

}  // namespace sdk
