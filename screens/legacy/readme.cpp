/*
 * Builds a note from JSON, tolerating absent or mistyped fields instead of throwing.
 */
#include "screens/legacy/readme.h"

#include <nlohmann/json.hpp>

namespace Legacy {

namespace {

std::string Str(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    // The type check matters because get<std::string> throws on a value that is not a string.
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

Readme Readme::FromJson(const nlohmann::json& j) {
    Readme r;
    if (!j.is_object()) return r;
    r.title = Str(j, "title");
    if (auto it = j.find("loadedLayout"); it != j.end() && it->is_boolean()) r.loadedLayout = it->get<bool>();
    if (auto it = j.find("sections"); it != j.end() && it->is_array())
        for (const auto& s : *it)
            if (s.is_object())
                r.sections.push_back({Str(s, "heading"), Str(s, "text"), Str(s, "linkText"), Str(s, "url")});
    return r;
}

}  // namespace Legacy
