/*
 * Looks up a setting in three places, in falling priority: an in-memory override, an environment
 * variable, then a JSON file in the private folder. What is found outside the overrides is not
 * stored here, so each lookup starts afresh. The mutex guards just the override map and is
 * released before the slower sources are tried.
 */
#include "engine/core/secrets.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/reset_registry.h"

namespace engine {

namespace {
std::mutex gMutex;
std::map<std::string, std::string>& Overrides() {
    static std::map<std::string, std::string> m;
    return m;
}
}  // namespace

std::string Secrets::Get(const std::string& name) {
    {
        std::lock_guard<std::mutex> lock(gMutex);
        auto it = Overrides().find(name);
        if (it != Overrides().end()) return it->second;
    }
    // Characters other than letters and digits become '_', so "ad.key" is looked up as
    // DRAWGAME_AD_KEY.
    std::string env = "DRAWGAME_";
    for (char c : name)
        env += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::toupper(c)) : '_';
    // A variable that is set but empty counts as missing and falls through to the file.
    if (const char* v = std::getenv(env.c_str()); v && *v) return v;
    auto text = Files::ReadAll(PrivateFolder::File("secrets.json"));
    if (!text) return "";
    // With exceptions turned off, malformed text gives a discarded value, which fails the
    // is_object test and ends as "".
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) return "";
    auto it = j.find(name);
    return it != j.end() && it->is_string() ? it->get<std::string>() : "";
}

void Secrets::Set(const std::string& name, const std::string& value) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (value.empty())
        Overrides().erase(name);
    else
        Overrides()[name] = value;
}

void Secrets::Reset() {
    std::lock_guard<std::mutex> lock(gMutex);
    Overrides().clear();
}

namespace {
const RegisteredReset kReset{"engine::Secrets", &Secrets::Reset};
}  // namespace

}  // namespace engine
