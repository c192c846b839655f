#include "engine/core/prefs.h"

#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// Each value keeps its kind: {"i": 1} / {"f": 1.5} / {"s": "text"}.
struct Store {
    std::mutex mutex;
    bool loaded = false;
    nlohmann::json values = nlohmann::json::object();
};
Store& S() {
    static Store s;
    return s;
}
std::string FilePath() {
    return PrivateFolder::File("prefs.json");
}

void EnsureLoaded(Store& s) {
    if (s.loaded) return;
    s.loaded = true;
    s.values = nlohmann::json::object();
    auto text = Files::ReadAll(FilePath());
    if (!text) return;
    try {
        auto j = nlohmann::json::parse(*text);
        if (!j.is_object()) throw std::runtime_error("not an object");
        s.values = std::move(j);
    } catch (const std::exception& e) {
        Log::Error("Prefs: cannot read " + FilePath() + " (" + e.what() + "); starting empty");
    }
}

const nlohmann::json* Find(Store& s, const std::string& key, const char* kind) {
    auto it = s.values.find(key);
    if (it == s.values.end() || !it->is_object()) return nullptr;
    auto v = it->find(kind);
    return v == it->end() ? nullptr : &*v;
}
}  // namespace

int Prefs::GetInt(const std::string& key, int fallback) {
    auto& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    EnsureLoaded(s);
    auto* v = Find(s, key, "i");
    return v && v->is_number_integer() ? v->get<int>() : fallback;
}

void Prefs::SetInt(const std::string& key, int value) {
    auto& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    EnsureLoaded(s);
    s.values[key] = {{"i", value}};
}

float Prefs::GetFloat(const std::string& key, float fallback) {
    auto& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    EnsureLoaded(s);
    auto* v = Find(s, key, "f");
    return v && v->is_number() ? v->get<float>() : fallback;
}

void Prefs::SetFloat(const std::string& key, float value) {
    auto& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    EnsureLoaded(s);
    s.values[key] = {{"f", value}};
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) {
    auto& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    EnsureLoaded(s);
    auto* v = Find(s, key, "s");
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    auto& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    EnsureLoaded(s);
    s.values[key] = {{"s", value}};
}

bool Prefs::HasKey(const std::string& key) {
    auto& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    EnsureLoaded(s);
    return s.values.contains(key);
}

void Prefs::DeleteKey(const std::string& key) {
    auto& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    EnsureLoaded(s);
    s.values.erase(key);
}

void Prefs::DeleteAll() {
    auto& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.loaded = true;
    s.values = nlohmann::json::object();
}

bool Prefs::Save() {
    auto& s = S();
    std::string text;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        EnsureLoaded(s);
        text = s.values.dump();
    }
    return Files::WriteAtomic(FilePath(), text);
}

void Prefs::Reload() {
    auto& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.loaded = false;
    s.values = nlohmann::json::object();
}

}  // namespace engine
