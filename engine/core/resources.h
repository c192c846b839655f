#pragma once
// Resources by path: a registry from resource paths ("Orbisk/BuildSetting", "text/statics/Pen")
// to assets. An asset is either registered in memory (object templates, test data) or read
// from the content folder as <root>/<path><extension> by the loader of its type.
// Loads are cached; a missing asset gives nullptr (callers decide what to log).
// A path with "..", a leading "/", a backslash or a NUL is refused with an error line.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/prefab.h"
#include "engine/core/ref.h"

namespace engine {

// Raw text or bytes of a file.
class TextAsset : public Tracked {
  public:
    TextAsset(std::string name, std::string text) : name(std::move(name)), text(std::move(text)) {}
    std::string name;
    std::string text;
};

// A settings asset: a JSON document.
class JsonAsset : public Tracked {
  public:
    JsonAsset(std::string name, nlohmann::json value) : name(std::move(name)), value(std::move(value)) {}
    std::string name;
    nlohmann::json value;
};

class Resources {
  public:
    using RawLoader = std::function<std::shared_ptr<void>(const std::string& bytes, const std::string& path)>;

    static bool IsSafePath(const std::string& path);

    // The content folder: $DRAWGAME_CONTENT_DIR, else the one the build names.
    static void SetContentRoot(const std::string& dir);
    static const std::string& ContentRoot();
    // Folder of the resources loaded by path (<content root>/resources).
    static std::string ResourceRoot();

    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(LoadRaw(std::type_index(typeid(T)), path));
    }
    // Every asset of type T registered or found directly below `folder`.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder);

    template <class T>
    static void Register(const std::string& path, std::shared_ptr<T> asset) {
        RegisterRaw(std::type_index(typeid(T)), path, std::move(asset));
    }
    static void RegisterPrefab(const std::string& path, Prefab::Builder builder);
    static void RegisterText(const std::string& path, std::string text);
    static void RegisterJson(const std::string& path, nlohmann::json value);

    // Teaches the registry to read type T from files with these extensions (".png", ".wav").
    template <class T>
    static void RegisterLoader(std::vector<std::string> extensions,
                               std::function<std::shared_ptr<T>(const std::string&, const std::string&)> fn) {
        RegisterRawLoader(
            std::type_index(typeid(T)), std::move(extensions),
            [fn](const std::string& b, const std::string& p) -> std::shared_ptr<void> { return fn(b, p); });
    }

    // Drops the cached copy of `path` (registered assets stay).
    static void Unload(const std::string& path);
    // Drops every cached file asset that nobody else holds.
    static void UnloadUnusedAssets();
    // Forgets registrations and caches (tests).
    static void Reset();

    static std::shared_ptr<void> LoadRaw(std::type_index type, const std::string& path);
    static void RegisterRaw(std::type_index type, const std::string& path, std::shared_ptr<void> asset);
    static void RegisterRawLoader(std::type_index type, std::vector<std::string> extensions, RawLoader fn);
    static std::vector<std::string> ListFolder(std::type_index type, const std::string& folder);
};

template <class T>
std::vector<std::shared_ptr<T>> Resources::LoadAll(const std::string& folder) {
    std::vector<std::shared_ptr<T>> out;
    for (const std::string& p : ListFolder(std::type_index(typeid(T)), folder))
        if (auto a = Load<T>(p)) out.push_back(std::move(a));
    return out;
}

}  // namespace engine
