/*
 * Tracks when the game was installed, on which days it was opened and where the user came from.
 * Most public calls take the lock and run Prepare, which on first use loads the file and, if no
 * installation date is known, sets it to now and saves. Changes are written at once, so the file
 * follows the state. LoadInfo, SaveInfo and ResetForTests skip Prepare.
 */
#include "framework/analytics/device_installation_info.h"

#include <algorithm>
#include <mutex>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "engine/core/files.h"
#include "engine/core/json_input.h"
#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "framework/analytics/time_text.h"

namespace Orbisk::Analytics::DeviceInfo {

namespace {

struct State {
    bool prepared = false;
    std::vector<std::string> accessedDates;  // in order of first insertion, no repeats
    // MinValue means "not known yet"; Prepare tests for it to recognise a first start.
    engine::DateTime installationDate = engine::DateTime::MinValue();
    // Kept in memory only; SaveLocked does not write it.
    engine::DateTime lastCheckedDate;
    std::string channel;
};

std::recursive_mutex installationLock;
State state;

void SaveLocked() {
    nlohmann::ordered_json j;
    j["userAcquisitionChannel"] = state.channel;
    j["installationDate"] = TimeText::RoundTrip(state.installationDate);
    j["accessedDates"] = state.accessedDates;
    if (!engine::Files::WriteAtomic(DeviceInstallationInfo::FilePath(), j.dump(4)))
        engine::Log::Error("Failed to save device installation info: cannot write " +
                           DeviceInstallationInfo::FilePath());
}

// Merges the file into the state. The caller holds the lock. Without a readable installation date
// the whole file is rejected, while the access dates and the channel are optional.
void LoadLocked() {
    std::string path = DeviceInstallationInfo::FilePath();
    if (!engine::Files::Exists(path)) return;
    auto text = engine::Files::ReadAll(path);
    std::optional<nlohmann::json> parsed;
    if (text) parsed = engine::JsonInput::Parse(*text);
    // Failed parsing leaves a null value here, which is not an object and so takes the "not a JSON
    // object" branch.
    nlohmann::json j = parsed ? std::move(*parsed) : nlohmann::json();
    std::string error;
    std::optional<engine::DateTime> date;
    if (!text)
        error = "cannot read " + path;
    else if (!j.is_object())
        error = "not a JSON object";
    else if (!j.contains("installationDate") || !j["installationDate"].is_string() ||
             !(date = TimeText::ParseRoundTrip(j["installationDate"].get<std::string>())))
        error = "invalid installationDate";
    if (!error.empty()) {
        engine::Log::Error("Failed to load device installation info: " + error);
        // Set aside before Prepare saves a fresh installation date to the same path.
        engine::Files::KeepAside(path);
        return;
    }
    state.installationDate = *date;
    if (j.contains("accessedDates") && j["accessedDates"].is_array()) {
        // Seeded with the dates already held, so loading again adds no repeats: with d1 in memory
        // and d1, d2, d2 in the file, the result is d1, d2.
        std::unordered_set<std::string> seen(state.accessedDates.begin(), state.accessedDates.end());
        for (const auto& d : j["accessedDates"])
            if (d.is_string() && seen.insert(d.get<std::string>()).second)
                state.accessedDates.push_back(d.get<std::string>());
    }
    if (j.contains("userAcquisitionChannel") && j["userAcquisitionChannel"].is_string())
        state.channel = j["userAcquisitionChannel"].get<std::string>();
}

// The caller holds the lock. The flag makes later calls return at once, so the file is read here
// once until a reset.
void Prepare() {
    if (state.prepared) return;
    state.prepared = true;
    state.accessedDates.clear();
    LoadLocked();
    if (state.installationDate == engine::DateTime::MinValue()) {
        // Saved right away so that the next start finds this date and does not count as a new
        // installation.
        state.installationDate = DeviceInstallationInfo::Now();
        SaveLocked();
    }
    state.lastCheckedDate = DeviceInstallationInfo::Now().Date();
}

}  // namespace

std::string DeviceInstallationInfo::FilePath() {
    return engine::PrivateFolder::File(InfoFileName);
}

void DeviceInstallationInfo::RecordAccessDate() {
    std::lock_guard<std::recursive_mutex> lock(installationLock);
    Prepare();
    std::string today = TimeText::Day(Now());
    // Searches the whole list, not just its last entry, so a clock moved back to a recorded day
    // adds nothing.
    if (std::find(state.accessedDates.begin(), state.accessedDates.end(), today) != state.accessedDates.end())
        return;
    state.accessedDates.push_back(today);
    SaveLocked();
}

int DeviceInstallationInfo::GetDaysSinceInstallation() {
    std::lock_guard<std::recursive_mutex> lock(installationLock);
    Prepare();
    engine::DateTime today = Now().Date();
    if (today > state.lastCheckedDate) {
        state.lastCheckedDate = today;
        SaveLocked();
    }
    // Both times are cut to their day first: installed at 23:50 and asked at 00:10 the next day
    // gives 1, not 0. A clock set before the installation day gives a negative number.
    return (today - state.installationDate.Date()).Days();
}

int DeviceInstallationInfo::GetActiveDaysCount() {
    std::lock_guard<std::recursive_mutex> lock(installationLock);
    Prepare();
    // Counts on RecordAccessDate having run: three recorded days give 2, but an empty list gives
    // -1.
    return static_cast<int>(state.accessedDates.size()) - 1;
}

void DeviceInstallationInfo::SetUserAcquisitionChannel(const std::string& channel) {
    std::lock_guard<std::recursive_mutex> lock(installationLock);
    Prepare();
    // The first real channel stays for good; later calls return without saving.
    if (!state.channel.empty() && state.channel != "Unknown") return;
    state.channel = channel;
    SaveLocked();
}

void DeviceInstallationInfo::LoadInfo() {
    // Does not set the prepared flag, so a first use after this still clears the dates and loads
    // again.
    std::lock_guard<std::recursive_mutex> lock(installationLock);
    LoadLocked();
}

void DeviceInstallationInfo::SaveInfo() {
    std::lock_guard<std::recursive_mutex> lock(installationLock);
    SaveLocked();
}

engine::DateTime DeviceInstallationInfo::InstallationDate() {
    std::lock_guard<std::recursive_mutex> lock(installationLock);
    Prepare();
    return state.installationDate;
}

std::string DeviceInstallationInfo::UserAcquisitionChannel() {
    std::lock_guard<std::recursive_mutex> lock(installationLock);
    Prepare();
    return state.channel;
}

std::vector<std::string> DeviceInstallationInfo::AccessedDates() {
    std::lock_guard<std::recursive_mutex> lock(installationLock);
    Prepare();
    return state.accessedDates;
}

void DeviceInstallationInfo::ResetForTests() {
    std::lock_guard<std::recursive_mutex> lock(installationLock);
    // A fresh State also clears the prepared flag, which makes the next use read the file again.
    state = State{};
}

namespace {
const engine::RegisteredReset kReset{"Orbisk::Analytics::DeviceInfo::DeviceInstallationInfo",
                                     &DeviceInstallationInfo::ResetForTests};
}  // namespace

}  // namespace Orbisk::Analytics::DeviceInfo
