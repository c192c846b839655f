/*
 * Reads single values from an optional JSON settings asset, falling back when a value is missing
 * or has the wrong type. The asset is requested anew for each lookup.
 */
#include "sdk/analytics_service_settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/resources.h"

namespace sdk {

namespace {
nlohmann::json Value(const std::string& key) {
    auto asset = engine::Resources::Load<engine::JsonAsset>("sdk/AnalyticsServices");
    // Null stands for a missing asset, a non-object root or an absent key. It fails the type
    // checks in the callers, which then use their defaults.
    if (!asset || !asset->value.is_object() || !asset->value.contains(key)) return nullptr;
    return asset->value[key];
}
}  // namespace

double AnalyticsServiceSettings::Number(const std::string& key, double fallback) {
    auto v = Value(key);
    // No text is converted: a setting of "0.5" in quotes yields the fallback.
    return v.is_number() ? v.get<double>() : fallback;
}

std::string AnalyticsServiceSettings::Text(const std::string& key, const std::string& fallback) {
    auto v = Value(key);
    return v.is_string() ? v.get<std::string>() : fallback;
}

nlohmann::json AnalyticsServiceSettings::Object(const std::string& key) {
    auto v = Value(key);
    return v.is_object() ? v : nlohmann::json::object();
}

}  // namespace sdk
