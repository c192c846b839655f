/*
 * Builds server-log records as JSON text by hand, which fixes the field order and the form of the
 * numbers. Members joins the common fields without braces; BaseData::ToJson wraps them, and
 * IaaData::ToJson puts its own fields after them first.
 */
#include "framework/analytics/base_data.h"

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "framework/analytics/iaa_data.h"

namespace Orbisk::Analytics::Server::Model {

namespace {
// The json library adds the quotes and escapes. The replace handler swaps invalid UTF-8 for a
// replacement character; the default handler would throw.
std::string Text(const std::string& s) {
    return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The shortest text that reads back as the same 32-bit real.
std::string Real(float v) {
    // For 0.1f the first try, "0.1", already reads back equal, whereas printing the widened double
    // in full would show digits the float never held. Nine significant digits are enough for any
    // finite 32-bit float.
    char buf[64];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    return buf;
}

// The name is not escaped, so it must be plain text; the value must already be JSON.
std::string Member(const char* name, const std::string& jsonValue) {
    return std::string("\"") + name + "\":" + jsonValue;
}
}  // namespace

std::string BaseData::Members() const {
    std::string s;
    s += Member("date", Text(date)) + ",";
    s += Member("install_date", Text(install_date)) + ",";
    s += Member("country", Text(country)) + ",";
    s += Member("cohort", std::to_string(cohort)) + ",";
    s += Member("cohort_play", std::to_string(cohort_play)) + ",";
    s += Member("user_id", Text(user_id)) + ",";
    s += Member("os", Text(os)) + ",";
    s += Member("session_count", std::to_string(session_count)) + ",";
    s += Member("version", Text(version)) + ",";
    s += Member("playtime_user", std::to_string(playtime_user)) + ",";
    s += Member("playtime_device", std::to_string(playtime_device)) + ",";
    s += Member("lv_current", std::to_string(lv_current)) + ",";
    s += Member("lv_max", std::to_string(lv_max)) + ",";
    s += Member("ab_status", Text(ab_status)) + ",";
    s += Member("ab_config", Text(ab_config)) + ",";
    // No comma after the last field: ToJson closes the brace here, and IaaData puts a comma before
    // each field it adds.
    s += Member("dynamic_tier", std::to_string(dynamic_tier));
    return s;
}

std::string BaseData::ToJson() const {
    return "{" + Members() + "}";
}

std::string IaaData::ToJson() const {
    std::string s = Members();
    s += "," + Member("ad_format", Text(ad_format));
    s += "," + Member("placement", Text(placement));
    s += "," + Member("ad_unit_id", Text(ad_unit_id));
    s += "," + Member("idfa", Text(idfa));
    s += "," + Member("idfv", Text(idfv));
    s += "," + Member("network", Text(network));
    s += "," + Member("ad_placement", Text(ad_placement));
    s += "," + Member("waterfall", Text(waterfall));
    s += "," + Member("revenue", Real(revenue));
    return "{" + s + "}";
}

}  // namespace Orbisk::Analytics::Server::Model
