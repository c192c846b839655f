/*
 * Fills a settings struct field by field from a JSON object. A missing asset, a root that is not
 * an object, or a field of the wrong type leaves the struct's default in place.
 */
#include "sdk/services_settings.h"

#include "engine/core/resources.h"

namespace sdk {

ServicesSettings ServicesSettings::Load() {
    ServicesSettings s;
    auto asset = engine::Resources::Load<engine::JsonAsset>(kPath);
    if (!asset || !asset->value.is_object()) return s;
    const auto& j = asset->value;
    // Accepts whole numbers too, so a latency written as 1 is read as 1.0.
    auto num = [&](const char* k, double& out) {
        if (auto it = j.find(k); it != j.end() && it->is_number()) out = it->get<double>();
    };
    // Stricter than num: a value written as 1.0 is a float to the JSON library, so the default
    // stays.
    auto integer = [&](const char* k, int& out) {
        if (auto it = j.find(k); it != j.end() && it->is_number_integer()) out = it->get<int>();
    };
    auto flag = [&](const char* k, bool& out) {
        if (auto it = j.find(k); it != j.end() && it->is_boolean()) out = it->get<bool>();
    };
    num("reviewLatencySeconds", s.reviewLatencySeconds);
    integer("reviewRequestError", s.reviewRequestError);
    integer("reviewLaunchError", s.reviewLaunchError);
    flag("notificationPermissionGranted", s.notificationPermissionGranted);
    flag("notificationPermissionAnswer", s.notificationPermissionAnswer);
    return s;
}

}  // namespace sdk
