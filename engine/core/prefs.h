#pragma once
// The key-value preference store: ints, floats and texts under string keys, kept in the file
// "prefs.json" of the private folder. A change is written (atomically) at once, so a killed run
// keeps its markers; Save() writes the whole store again. A file that cannot be read is logged,
// kept aside as "prefs.json.corrupt" and the store starts empty.
#include <string>

namespace engine {

class Prefs {
  public:
    static int GetInt(const std::string& key, int fallback = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float fallback = 0);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the store atomically; false when the write failed.
    static bool Save();
    // Drops the in-memory store so the next access reads the file again (tests, folder changes).
    static void Reload();
};

}  // namespace engine
