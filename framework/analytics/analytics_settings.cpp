/*
 * Holds one process-wide copy of the analytics HTTP settings, filled on the first Get and kept
 * until Set or Reset changes it. A single mutex guards that copy in all three methods. Reset is
 * also registered under the class name with the engine's reset registry.
 */
#include "framework/analytics/analytics_settings.h"

#include <cstdlib>
#include <mutex>
#include <optional>

#include "engine/core/reset_registry.h"
#include "engine/core/resources.h"

namespace Orbisk::Analytics {

namespace {
std::mutex gMutex;
std::optional<AnalyticsSettings> gSettings;

AnalyticsSettings Read() {
    AnalyticsSettings s;
    if (auto asset = engine::Resources::Load<engine::JsonAsset>("Orbisk/AnalyticsSettings")) {
        const auto& v = asset->value;
        if (v.is_object()) {
            // A missing or wrongly typed key keeps its default: a timeout written as the text "10"
            // is ignored and stays 30.
            if (v.contains("countryLookupUrl") && v["countryLookupUrl"].is_string())
                s.countryLookupUrl = v["countryLookupUrl"].get<std::string>();
            if (v.contains("serverLogUrl") && v["serverLogUrl"].is_string())
                s.serverLogUrl = v["serverLogUrl"].get<std::string>();
            if (v.contains("requestTimeoutSeconds") && v["requestTimeoutSeconds"].is_number())
                s.requestTimeoutSeconds = v["requestTimeoutSeconds"].get<double>();
        }
    }
    // A variable that is set but empty still replaces the asset's address.
    if (const char* e = std::getenv("DRAWGAME_COUNTRY_LOOKUP_URL")) s.countryLookupUrl = e;
    if (const char* e = std::getenv("DRAWGAME_SERVER_LOG_URL")) s.serverLogUrl = e;
    return s;
}
}  // namespace

AnalyticsSettings AnalyticsSettings::Get() {
    std::lock_guard<std::mutex> lock(gMutex);
    // Reading under the lock means threads racing on the first Get load the settings once.
    if (!gSettings) gSettings = Read();
    return *gSettings;
}

void AnalyticsSettings::Set(const AnalyticsSettings& settings) {
    std::lock_guard<std::mutex> lock(gMutex);
    gSettings = settings;
}

void AnalyticsSettings::Reset() {
    std::lock_guard<std::mutex> lock(gMutex);
    gSettings.reset();
}

namespace {
const engine::RegisteredReset kReset{"Orbisk::Analytics::AnalyticsSettings", &AnalyticsSettings::Reset};
}  // namespace

}  // namespace Orbisk::Analytics
