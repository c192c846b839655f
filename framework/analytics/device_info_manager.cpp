/*
 * Keeps one set of device values in memory and mirrors it to a JSON file. Initialize stores the
 * callback, loads the file, starts a country lookup if needed, fills the gaps and saves. The
 * lookup's worker and the calling thread both finish through CheckInitializationCompletion, which
 * takes the callback out under the lock so that it runs once. Callbacks run with the lock
 * released.
 */
#include "framework/analytics/device_info_manager.h"

#include <sys/utsname.h>

#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/core/json_input.h"
#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/net/http.h"
#include "foundation/util/development_build.h"
#include "framework/analytics/analytics_settings.h"
#include "framework/analytics/session_data.h"

namespace Orbisk::Analytics::DeviceInfo {

namespace {

// Not recursive: code that holds it must not call the public getters, setters or SaveInfo, which
// take it themselves. SaveLocked exists for such code.
std::mutex deviceLock;
std::function<void()> _onInitialized;
DeviceInfoManager::DeviceInfoData values;

// Text made up of whitespace returns early, since there is no first character to start from. For "
// a\n" both searches find index 1, so the length is 1 - 1 + 1 = 1.
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n\v\f");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r\n\v\f") - b + 1);
}

// The machine id is trimmed because the file normally ends in a newline. The fallback is a new id
// on each call; it stays the same across starts because Initialize saves it and later fills only
// an empty id.
std::string PlatformDeviceId() {
    if (auto id = engine::Files::ReadAll("/etc/machine-id"); id && !Trim(*id).empty()) return Trim(*id);
    return Session::SessionData::NewGuid();
}

std::string PlatformOperatingSystem() {
    // A successful call gives text such as "Linux 6.1.0 x86_64".
    utsname u{};
    if (uname(&u) != 0) return engine::Application::platform();
    return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

// Writes the file from the values; the caller holds the device lock.
void SaveLocked() {
    // ordered_json keeps the fields in the order of insertion; the plain json type would sort them
    // by key.
    nlohmann::ordered_json j;
    j["countryCode"] = values.countryCode;
    j["deviceId"] = values.deviceId;
    j["operatingSystem"] = values.operatingSystem;
    j["buildVersion"] = values.buildVersion;
    j["googleAdId"] = values.googleAdId;
    std::string text;
    // dump throws on text that is not valid UTF-8. Returning here leaves the file on disk as it
    // was.
    try {
        text = j.dump(4);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Failed to save device info: ") + e.what());
        return;
    }
    if (!engine::Files::WriteAtomic(DeviceInfoManager::FilePath(), text))
        engine::Log::Error("Failed to save device info: cannot write " + DeviceInfoManager::FilePath());
}

void FetchCountryCode() {
    engine::HttpRequest request;
    const auto& settings = AnalyticsSettings::Get();
    // Trailing slashes are dropped so that "base//" becomes "base/country". An empty setting keeps
    // the URL empty instead of turning it into "/country".
    std::string base = settings.countryLookupUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    request.url = base.empty() ? "" : base + "/country";
    request.timeoutSeconds = settings.requestTimeoutSeconds;
    engine::Http::SendAsync(
        request,
        [](const engine::HttpResponse& r) {
            // A failed request and a blank body both end up as an empty code and take the error
            // branch.
            std::string code = r.ok() ? Trim(r.body) : "";
            if (!code.empty()) {
                {
                    std::lock_guard<std::mutex> lock(deviceLock);
                    values.countryCode = code;
                    SaveLocked();
                }
                engine::Log::Info("Country code fetched and saved: " + code);
            } else {
                // An empty answer counts as a failure too: the completion waits for a country.
                std::string message = !r.error.empty() ? r.error
                                      : r.ok()         ? std::string("empty answer")
                                                       : "HTTP status " + std::to_string(r.status);
                engine::Log::Error("Error fetching country code: " + message);
                std::lock_guard<std::mutex> lock(deviceLock);
                // "Unknown" is not empty, so the callback still runs after a failed lookup, and
                // the next Initialize treats it as missing and asks again.
                values.countryCode = "Unknown";
            }
            // Called after both branches have released the lock, because it locks the same mutex.
            DeviceInfoManager::CheckInitializationCompletion();
        },
        engine::HttpCompletion::Worker);
}

}  // namespace

std::string DeviceInfoManager::FilePath() {
    return engine::PrivateFolder::File(InfoFileName);
}

void DeviceInfoManager::Initialize(std::function<void()> onInitialized) {
    {
        // Stored before the lookup starts, since the worker may finish before Initialize goes on.
        std::lock_guard<std::mutex> lock(deviceLock);
        _onInitialized = std::move(onInitialized);
    }
    LoadInfo();
    bool lookup;
    {
        std::lock_guard<std::mutex> lock(deviceLock);
        lookup = values.countryCode.empty() || values.countryCode == "Unknown";
    }
    if (lookup) FetchCountryCode();
    {
        std::lock_guard<std::mutex> lock(deviceLock);
        // Only empty values are filled, so what the file held wins. That is how buildVersion keeps
        // the version of the first start after an update.
        if (values.deviceId.empty()) values.deviceId = PlatformDeviceId();
        if (values.operatingSystem.empty()) values.operatingSystem = PlatformOperatingSystem();
        if (values.buildVersion.empty()) values.buildVersion = engine::Application::version();
    }
    // With a lookup running, the worker makes this call. Making it here as well could run the
    // callback early, because a loaded "Unknown" already passes the check for a country.
    if (!lookup) CheckInitializationCompletion();
    SaveInfo();
}

void DeviceInfoManager::LoadInfo() {
    std::string path = FilePath();
    if (!engine::Files::Exists(path)) return;
    auto text = engine::Files::ReadAll(path);
    std::optional<nlohmann::json> parsed;
    if (text) parsed = engine::JsonInput::Parse(*text);
    if (!parsed || !parsed->is_object()) {
        engine::Log::Error("Failed to load device info: " +
                           std::string(text ? "not a JSON object" : "cannot read " + path));
        // Done before returning because Initialize goes on to save to this same path. The values
        // in memory stay as they were.
        engine::Files::KeepAside(path);
        return;
    }
    const nlohmann::json& j = *parsed;
    // A missing or non-string field reads as empty, which Initialize then treats as a value to
    // fill. A successful load replaces all five values, including any set in memory before.
    auto field = [&](const char* key) {
        auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    std::lock_guard<std::mutex> lock(deviceLock);
    values.countryCode = field("countryCode");
    values.deviceId = field("deviceId");
    values.operatingSystem = field("operatingSystem");
    values.buildVersion = field("buildVersion");
    values.googleAdId = field("googleAdId");
}

void DeviceInfoManager::SaveInfo() {
    std::lock_guard<std::mutex> lock(deviceLock);
    SaveLocked();
}

void DeviceInfoManager::CheckInitializationCompletion() {
    std::function<void()> callback;
    {
        std::lock_guard<std::mutex> lock(deviceLock);
        if (values.countryCode.empty() || !_onInitialized) return;
        // Taken out under the lock, so of two threads arriving together one finds it empty and
        // returns. A moved-from std::function has an unspecified state, hence the explicit null.
        callback = std::move(_onInitialized);
        _onInitialized = nullptr;
    }
    // Runs unlocked so that the callback may read or set device values.
    callback();
}

// Splits the version at its dots and wants exactly three parts with "0" in the last two. "3.0.0"
// passes; "3.0" has two parts and "3.0.1" ends in "1", so both fail. The first part may be any
// text, and an empty version gives one empty part and fails.
bool DeviceInfoManager::IsVaildBuildVersion() {
    if (Orbisk::Util::DevelopmentBuild::IsDev()) return true;
    std::string v = BuildVersion();
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t dot = v.find('.', start);
        parts.push_back(v.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts.size() == 3 && parts[1] == "0" && parts[2] == "0";
}

// Each getter returns a copy made under the lock, so the caller's string is unaffected by later
// changes.
#define DEVICE_VALUE(Name, field)                     \
    std::string DeviceInfoManager::Name() {           \
        std::lock_guard<std::mutex> lock(deviceLock); \
        return values.field;                          \
    }
DEVICE_VALUE(CountryCode, countryCode)
DEVICE_VALUE(DeviceId, deviceId)
DEVICE_VALUE(OperatingSystem, operatingSystem)
DEVICE_VALUE(BuildVersion, buildVersion)
DEVICE_VALUE(GoogleAdId, googleAdId)
#undef DEVICE_VALUE

void DeviceInfoManager::SetCountryCode(const std::string& v) {
    // Like the three setters after it, this changes memory only; the value reaches the file with
    // the next save.
    std::lock_guard<std::mutex> lock(deviceLock);
    values.countryCode = v;
}
void DeviceInfoManager::SetDeviceId(const std::string& v) {
    std::lock_guard<std::mutex> lock(deviceLock);
    values.deviceId = v;
}
void DeviceInfoManager::SetOperatingSystem(const std::string& v) {
    std::lock_guard<std::mutex> lock(deviceLock);
    values.operatingSystem = v;
}
void DeviceInfoManager::SetBuildVersion(const std::string& v) {
    std::lock_guard<std::mutex> lock(deviceLock);
    values.buildVersion = v;
}

void DeviceInfoManager::SetGoogleAdId(const std::string& adId) {
    std::lock_guard<std::mutex> lock(deviceLock);
    values.googleAdId = adId;
    // Saved under the same lock hold, so no other change comes between storing and writing.
    SaveLocked();
}

void DeviceInfoManager::ResetForTests() {
    // Waits before locking: the worker's completion needs deviceLock, so waiting with it held
    // would deadlock.
    engine::Http::WaitAll();
    std::lock_guard<std::mutex> lock(deviceLock);
    values = {};
    _onInitialized = nullptr;
}

namespace {
const engine::RegisteredReset kReset{"Orbisk::Analytics::DeviceInfo::DeviceInfoManager",
                                     &DeviceInfoManager::ResetForTests};
}  // namespace

}  // namespace Orbisk::Analytics::DeviceInfo
