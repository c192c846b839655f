/*
 * Keeps typed preferences in one in-memory JSON object and mirrors it to a file. Each public
 * method takes the store's mutex, and all but DeleteAll and Reload then call EnsureLoaded, so the
 * file is read on first use. Getters look values up with Find; setters go through Put, which
 * writes the whole store before the lock is released. The helpers do not lock, so their callers
 * must hold the mutex.
 */
#include "engine/core/prefs.h"

#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/files.h"
#include "engine/core/json_input.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// Each value keeps its kind: {"i": 1} / {"f": 1.5} / {"s": "text"}.
struct Store {
    // Not recursive: a Prefs method must not call another one while holding it.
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
    // Set before reading, so a missing or unreadable file is tried once and not on every access.
    s.loaded = true;
    s.values = nlohmann::json::object();
    const std::string path = FilePath();
    if (!Files::Exists(path)) return;
    std::string why;
    auto text = Files::ReadAll(path, Files::kDefaultReadCap, &why);
    std::optional<nlohmann::json> j;
    if (text) j = JsonInput::Parse(*text, &why);
    // Text such as [1, 2] parses without an error, so the reason has to be supplied here.
    if (j && !j->is_object()) why = "not a JSON object";
    if (j && j->is_object()) {
        s.values = std::move(*j);
        return;
    }
    Log::Error("Prefs: cannot read " + path + " (" + why + "); starting empty");
    // The next change writes to this same path, so the unreadable file is put aside first.
    Files::KeepAside(path);
}

// Writes the store; called with the lock held so writes land in the order of the changes.
bool WriteLocked(Store& s) {
    // Written compactly; the replace handler substitutes invalid UTF-8 in a text, where the
    // default would throw.
    return Files::WriteAtomic(FilePath(),
                              s.values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// Stores `entry` under `key`; a change is written at once, so a killed run keeps it.
void Put(Store& s, const std::string& key, nlohmann::json entry) {
    auto it = s.values.find(key);
    // Setting the same value again costs no disk write.
    if (it != s.values.end() && *it == entry) return;
    // Replaces the whole entry, kind included: after SetFloat on a key that held an int, GetInt
    // returns its fallback.
    s.values[key] = std::move(entry);
    WriteLocked(s);
}

// The result points into the store, so use it only under the lock and before the next change. It
// is null when the key is absent or holds another kind.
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
    // The file may hold anything under "i": a 1.5 there gives the fallback instead of being cut to
    // 1.
    return v && v->is_number_integer() ? v->get<int>() : fallback;
}

void Prefs::SetInt(const std::string& key, int value) {
    auto& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    EnsureLoaded(s);
    Put(s, key, {{"i", value}});
}

float Prefs::GetFloat(const std::string& key, float fallback) {
    auto& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    EnsureLoaded(s);
    auto* v = Find(s, key, "f");
    // Any number is accepted, so a whole 2 in the file reads as 2.0.
    return v && v->is_number() ? v->get<float>() : fallback;
}

void Prefs::SetFloat(const std::string& key, float value) {
    auto& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    EnsureLoaded(s);
    Put(s, key, {{"f", value}});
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
    Put(s, key, {{"s", value}});
}

bool Prefs::HasKey(const std::string& key) {
    auto& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    EnsureLoaded(s);
    // True for an entry of any kind, even one the getter in use would answer with its fallback.
    return s.values.contains(key);
}

void Prefs::DeleteKey(const std::string& key) {
    auto& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    EnsureLoaded(s);
    if (s.values.erase(key) > 0) WriteLocked(s);
}

void Prefs::DeleteAll() {
    auto& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    // A store not yet loaded counts as filled, since the file may hold values; it is overwritten
    // without being read.
    bool had = !s.loaded || !s.values.empty();
    s.loaded = true;
    s.values = nlohmann::json::object();
    if (had) WriteLocked(s);
}

bool Prefs::Save() {
    auto& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Without this, a Save before any other access would replace the file with an empty store.
    EnsureLoaded(s);
    return WriteLocked(s);
}

void Prefs::Reload() {
    auto& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.loaded = false;
    s.values = nlohmann::json::object();
}

}  // namespace engine
