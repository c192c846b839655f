#pragma once
// `CachedAsset<T>`: assets of one type loaded by resource path under an optional base path and
// cached under the path as asked. Assets that are not objects, components or object templates
// can be unloaded one by one. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"

namespace Orbisk::Util {

template <class T>
class CachedAsset {
  public:
    static constexpr bool isUnloadable = !std::is_base_of_v<engine::Component, T> &&
                                         !std::is_same_v<T, engine::Object> &&
                                         !std::is_same_v<T, engine::Prefab>;

    CachedAsset() = default;
    explicit CachedAsset(std::string pathBase) : PathBase(std::move(pathBase)) {}

    std::string PathBase;

    bool IsCached(const std::string& path) const { return assets.count(path) > 0; }

    // The asset at PathBase/path (cached under `path`), or null with an error line.
    std::shared_ptr<T> Get(const std::string& path) {
        if (path.empty()) {
            engine::Log::Error("Get : " + path + "가 Empty 입니다.");
            return nullptr;
        }
        if (auto it = assets.find(path); it != assets.end()) return it->second.asset;
        const std::string full = FullPath(path);
        auto asset = engine::Resources::Load<T>(full);
        if (!asset) {
            engine::Log::Error("Get : " + full + "는 존재하지 않는 Asset 입니다.");
            return nullptr;
        }
        assets[path] = Entry{asset, full};
        return asset;
    }
    void Caching(const std::string& path) { Get(path); }
    void Caching(const std::vector<std::string>* paths) {
        if (!paths) {
            engine::Log::Error("Caching : paths가 null 입니다.");
            return;
        }
        for (const auto& p : *paths) Get(p);
    }
    void Caching(const std::vector<std::string>& paths) { Caching(&paths); }

    bool Remove(const std::string& path) {
        if (path.empty()) {
            engine::Log::Warning("Remove : path가 Empty 입니다.");
            return false;
        }
        auto it = assets.find(path);
        if (it == assets.end()) return false;
        if constexpr (isUnloadable) engine::Resources::Unload(it->second.fullPath);
        assets.erase(it);
        return true;
    }

    void Clear() {
        if constexpr (isUnloadable)
            for (auto& [path, entry] : assets) engine::Resources::Unload(entry.fullPath);
        assets.clear();
        engine::Resources::UnloadUnusedAssets();
    }

  private:
    struct Entry {
        std::shared_ptr<T> asset;
        std::string fullPath;
    };

    // Joined as file-system paths: one separator between them; an absolute path replaces the base.
    std::string FullPath(const std::string& path) const {
        if (PathBase.empty()) return path;
        if (!path.empty() && path.front() == '/') return path;
        if (PathBase.back() == '/') return PathBase + path;
        return PathBase + "/" + path;
    }

    std::map<std::string, Entry> assets;
};

}  // namespace Orbisk::Util
