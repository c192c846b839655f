// The application object's remote-configuration steps: the mobile-backend start routine with
// its defaults, fetch and activation, the per-key update, and the second analytics service's
// handler.
#include <atomic>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/json_input.h"
#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/core/time.h"
#include "framework/analytics/ob_analytic_helper.h"
#include "framework/app/app.h"
#include "framework/statics/data_base.h"
#include "framework/statics/remote_config.h"
#include "sdk/analytics_play.h"
#include "sdk/backend_remote_config.h"

namespace Orbisk::Core {

using engine::Log;
using Orbisk::Statics::DataBase;
using Orbisk::Statics::RemoteConfig;

namespace {
// Longer remote values are refused: no switch holds more than a short list.
constexpr size_t kMaxRemoteValueBytes = 64 * 1024;

// Shared with the dependency check's worker thread.
struct BackendFlags {
    // Set only when the dependency check reports Available, and not lowered again; a reset swaps
    // in a new object instead.
    std::atomic<bool> ready{false};
    std::atomic<bool> wait{false};
};
std::shared_ptr<BackendFlags>& Flags() {
    static std::shared_ptr<BackendFlags> f = std::make_shared<BackendFlags>();
    return f;
}

// The match is case-sensitive and finds the two letters anywhere in the key, so AOA_ENABLE, which
// the loader reads, is reported too because ENABLE contains them.
void ReportAb(const std::string& key, const std::string& value) {
    if (key.find("AB") != std::string::npos) AnalyticsV2::Handlers::ObAnalyticHelper::SetAbStatus(key, value);
}

void OnFetched(sdk::FetchOutcome outcome) {
    auto& rc = sdk::BackendRemoteConfig::Instance();
    if (outcome == sdk::FetchOutcome::Canceled)
        Log::Info("Fetch canceled.");
    else if (outcome == sdk::FetchOutcome::Faulted)
        Log::Info("Fetch encountered an error.");
    else
        Log::Info("Fetch completed successfully!");
    switch (rc.lastFetchStatus()) {
        case sdk::LastFetchStatus::Success:
            // The rows are updated from the activation callback, so UpdateRemoteConfig reads its
            // values only after Activate has answered. The callback's bool is ignored, so the
            // update runs either way.
            rc.Activate([](bool) {
                Log::Info("Remote data loaded and ready (last fetch time " +
                          sdk::BackendRemoteConfig::Instance().fetchTime().ToString() + ").");
                App::UpdateRemoteConfig();
            });
            break;
        case sdk::LastFetchStatus::Failure:
            if (rc.lastFetchFailureReason() == sdk::FetchFailureReason::Throttled)
                Log::Info("Fetch throttled until " + rc.throttledEndTime().ToString());
            else if (rc.lastFetchFailureReason() == sdk::FetchFailureReason::Error)
                Log::Info("Fetch failed for unknown reason");
            break;
        case sdk::LastFetchStatus::Pending:
            Log::Info("Latest Fetch call still pending.");
            break;
    }
}

// The statics rows serve as the service's defaults. The fetch starts from SetDefaults' completion
// callback, so the defaults step is finished before a fetch begins, and OnFetched carries on from
// there.
void SetDefaultsStep() {
    std::vector<std::pair<std::string, std::string>> defaults;
    for (RemoteConfig* row : DataBase::GetValues<RemoteConfig>(DataBase::TYPE_BY::KEY))
        defaults.emplace_back(row->key, row->value);
    sdk::BackendRemoteConfig::Instance().SetDefaults(
        defaults, [] { sdk::BackendRemoteConfig::Instance().Fetch(0, OnFetched); });
}
}  // namespace

bool AppBackendReady() {
    return Flags()->ready;
}
// Swaps in a new object rather than clearing the old one: a check still running holds its own
// pointer and then writes only to the discarded flags.
void ResetBackendFlagsForTests() {
    Flags() = std::make_shared<BackendFlags>();
}

engine::Routine App::CO_InitBackend() {
    // This copy, also captured by the callback, keeps the flags alive if the check answers after
    // the routine has ended or after a reset.
    std::shared_ptr<BackendFlags> flags = Flags();
    flags->wait = true;
    double budget = 15;
    sdk::BackendRemoteConfig::Instance().CheckAndFixDependencies([flags](sdk::DependencyStatus status) {
        if (status == sdk::DependencyStatus::Available)
            flags->ready = true;
        else
            Log::Error(std::string("Could not resolve all Firebase dependencies ") +
                       sdk::DependencyStatusName(status));
        // Must stay after the write to ready: the routine leaves its loop when this flag drops and
        // then reads ready, so the other order could make a successful check look failed.
        flags->wait = false;
    });
    while (flags->wait) {
        budget -= engine::Time::deltaTime();
        // After about 15 seconds of frame time the routine gives up without setting defaults or
        // fetching. A late answer can still set ready but does not restart these steps.
        if (budget < 0) co_return;
        co_yield nullptr;
    }
    if (flags->ready) {
        co_yield std::make_unique<engine::WaitForSeconds>(0.1);
        SetDefaultsStep();
        co_yield nullptr;
    } else {
        co_yield nullptr;
    }
}

void App::UpdateRemoteConfig() {
    auto& rc = sdk::BackendRemoteConfig::Instance();
    for (const std::string& key : rc.Keys()) {
        // The try sits inside the loop, so a key with no row or an oversized value is logged and
        // the remaining keys are still updated.
        try {
            std::optional<std::string> value = rc.GetValue(key);
            RemoteConfig* row = DataBase::Get<RemoteConfig>(key);
            if (!row) throw std::runtime_error("has no RemoteConfig row");
            std::string old = row->value;
            if (value && value->size() > kMaxRemoteValueBytes)
                throw std::runtime_error("value of " + std::to_string(value->size()) + " bytes is too long");
            Log::Info("Update Remote " + key + " : " + Log::Cut(value.value_or("")));
            // A key without a remote value keeps the row's current text, which ReportAb still
            // receives.
            row->value = value ? *value : old;
            ReportAb(key, row->value);
        } catch (const std::exception& e) {
            Log::Error("key [" + Log::Cut(key) + "] " + e.what());
        }
    }
}

void App::OnPlayRemoteConfigsUpdated() {
    auto& play = sdk::PlayAnalytics::Instance();
    bool changed = false;
    // Here the try encloses the whole loop, so the first missing row or oversized value ends the
    // handler before the per-key pass and the event; rows written earlier keep their new values.
    try {
        std::string why;
        auto content = engine::JsonInput::ParseObject(play.GetRemoteConfigsContentAsString(), &why);
        if (!content) throw std::runtime_error("remote configuration content: " + why);
        for (auto& [key, v] : *content) {
            RemoteConfig* row = DataBase::Get<RemoteConfig>(key);
            if (!row) throw std::runtime_error("no RemoteConfig row for key " + Log::Cut(key));
            // A JSON string is taken without its quotes and other types as their JSON text, so the
            // number 3 is stored as the text 3 and a boolean as true or false.
            std::string text = v.is_string() ? v.get<std::string>() : v.dump();
            if (text.size() > kMaxRemoteValueBytes)
                throw std::runtime_error("value of key " + key + " is too long (" +
                                         std::to_string(text.size()) + " bytes)");
            row->value = std::move(text);
            changed = true;
            ReportAb(key, row->value);
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("[Orbisk.App.OnRemoteConfigsUpdated] ") + e.what());
        return;
    }
    // The second pass asks for each known row's key, so a value found here replaces one written
    // from the content above.
    for (const std::string& key : DataBase::GetKeys<RemoteConfig>()) {
        std::optional<std::string> v = play.GetRemoteConfigsValueAsString(key);
        if (!v) continue;
        if (RemoteConfig* row = DataBase::Get<RemoteConfig>(key)) {
            row->value = *v;
            ReportAb(key, *v);
            changed = true;
        }
    }
    // Raised once after both passes, so listeners see the finished rows. The flag records writes,
    // not differences: storing the same text again also counts.
    if (changed && !OnChangedRemoteConfig().Empty()) OnChangedRemoteConfig().Invoke();
}

namespace {
const engine::RegisteredReset kReset{"Orbisk::Core::BackendFlags", &ResetBackendFlagsForTests};
}  // namespace

}  // namespace Orbisk::Core
