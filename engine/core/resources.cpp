/*
 * Finds assets by type and path: first those registered from code, then the cache, then files
 * under the content root, read by the type's loader. One mutex-guarded Registry holds all of this,
 * and the mutex is released while a file is read and parsed. The built-in loaders are installed by
 * the first call that needs the loader table. Assets are stored as shared_ptr<void>, so the type
 * in the key is the only record of what a pointer really is.
 */
#include "engine/core/resources.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/reset_registry.h"

#ifndef DRAWGAME_DEFAULT_CONTENT_DIR
#define DRAWGAME_DEFAULT_CONTENT_DIR "content"
#endif

namespace engine {

namespace {
struct LoaderEntry {
    std::vector<std::string> extensions;
    Resources::RawLoader fn;
};
// Ordered by type and then path, so one path can hold a TextAsset and a JsonAsset side by side.
struct Key {
    std::type_index type;
    std::string path;
    bool operator<(const Key& o) const { return type != o.type ? type < o.type : path < o.path; }
};
struct Registry {
    std::mutex mutex;
    // Empty means not chosen yet; ContentRoot fills it in.
    std::string root;
    // Kept apart from `cache` because these cannot be read again from disk: Unload and
    // SetContentRoot leave them alone.
    std::map<Key, std::shared_ptr<void>> registered;
    std::map<Key, std::shared_ptr<void>> cache;
    std::map<std::type_index, LoaderEntry> loaders;
};
Registry& R() {
    static Registry r;
    return r;
}
void EnsureBuiltinLoaders(Registry& r) {
    // The two built-ins go in together, so finding the first one answers for both.
    if (r.loaders.count(typeid(TextAsset))) return;
    // Tried in this order: "notes" looks for notes.json, notes.txt, notes.bytes and finally plain
    // notes. The empty entry also lets a path carry its own extension.
    r.loaders[typeid(TextAsset)] = {{".json", ".txt", ".bytes", ""},
                                    [](const std::string& b, const std::string& p) -> std::shared_ptr<void> {
                                        return std::make_shared<TextAsset>(p, b);
                                    }};
    r.loaders[typeid(JsonAsset)] = {
        {".json"}, [](const std::string& b, const std::string& p) -> std::shared_ptr<void> {
            try {
                return std::make_shared<JsonAsset>(p, nlohmann::json::parse(b));
            } catch (const std::exception& e) {
                Log::Error("Resources: '" + p + "' is not valid JSON: " + e.what());
                // The exception ends here as a null asset, which LoadRaw returns without caching.
                return nullptr;
            }
        }};
}
}  // namespace

bool Resources::IsSafePath(const std::string& path) {
    if (path.empty() || path[0] == '/') return false;
    if (path.find('\\') != std::string::npos) return false;
    if (path.find('\0') != std::string::npos) return false;
    size_t start = 0;
    // The bound includes the end, so a path with a trailing slash gets its empty last part checked
    // and then stops. Only a part that is exactly ".." is refused: "a/../b" fails, "a/..b" passes.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

void Resources::SetContentRoot(const std::string& dir) {
    std::lock_guard<std::mutex> lock(R().mutex);
    R().root = dir;
    // Cached assets came from the old root and would otherwise hide the files of the new one.
    R().cache.clear();
}

const std::string& Resources::ContentRoot() {
    Registry& r = R();
    // Resolved on first use: a non-empty environment variable wins over the compiled-in default.
    // Passing "" to SetContentRoot brings this choice back.
    if (r.root.empty()) {
        const char* env = std::getenv("DRAWGAME_CONTENT_DIR");
        r.root = env && *env ? env : DRAWGAME_DEFAULT_CONTENT_DIR;
    }
    return r.root;
}

std::string Resources::ResourceRoot() {
    return Files::Join(ContentRoot(), "resources");
}

std::shared_ptr<void> Resources::LoadRaw(std::type_index type, const std::string& path) {
    if (!IsSafePath(path)) {
        Log::Error("Resources.Load: refused path '" + path + "'");
        return nullptr;
    }
    Registry& r = R();
    LoaderEntry loader;
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        EnsureBuiltinLoaders(r);
        Key k{type, path};
        // Checked before the cache and the disk, so a registered asset hides a file of the same
        // path.
        if (auto it = r.registered.find(k); it != r.registered.end()) return it->second;
        if (auto it = r.cache.find(k); it != r.cache.end()) return it->second;
        auto lit = r.loaders.find(type);
        // A type without a loader can only come from registration, so this is a quiet miss.
        if (lit == r.loaders.end()) return nullptr;
        // Copied out so the loader runs without the mutex and may load further assets itself.
        loader = lit->second;
    }
    std::string base = Files::Join(ResourceRoot(), path);
    for (const std::string& ext : loader.extensions) {
        std::string file = base + ext;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        auto bytes = Files::ReadAll(file);
        if (!bytes) {
            Log::Error("Resources.Load: cannot read '" + file + "'");
            // The first file that exists decides: if it cannot be read or parsed, later extensions
            // are not tried.
            return nullptr;
        }
        std::shared_ptr<void> asset = loader.fn(*bytes, path);
        if (!asset) return nullptr;
        std::lock_guard<std::mutex> lock(r.mutex);
        r.cache[{type, path}] = asset;
        return asset;
    }
    // Misses are not cached, so a file added later is found by the next call.
    return nullptr;
}

void Resources::RegisterRaw(std::type_index type, const std::string& path, std::shared_ptr<void> asset) {
    if (!IsSafePath(path)) {
        Log::Error("Resources.Register: refused path '" + path + "'");
        return;
    }
    std::lock_guard<std::mutex> lock(R().mutex);
    // Replaces an earlier registration; callers that hold the old asset keep it alive.
    R().registered[{type, path}] = std::move(asset);
}

void Resources::RegisterRawLoader(std::type_index type, std::vector<std::string> extensions, RawLoader fn) {
    std::lock_guard<std::mutex> lock(R().mutex);
    // Must come first: a custom TextAsset loader put into an empty table would make the built-ins
    // look installed, and JsonAsset would get no loader.
    EnsureBuiltinLoaders(R());
    R().loaders[type] = {std::move(extensions), std::move(fn)};
}

void Resources::RegisterPrefab(const std::string& path, Prefab::Builder builder) {
    auto slash = path.rfind('/');
    // The whole path is the key, but the prefab is named after its last part: "ui/Panel" is named
    // "Panel".
    Register<Prefab>(path,
                     std::make_shared<Prefab>(slash == std::string::npos ? path : path.substr(slash + 1),
                                              std::move(builder)));
}

void Resources::RegisterText(const std::string& path, std::string text) {
    Register<TextAsset>(path, std::make_shared<TextAsset>(path, std::move(text)));
}

void Resources::RegisterJson(const std::string& path, nlohmann::json value) {
    Register<JsonAsset>(path, std::make_shared<JsonAsset>(path, std::move(value)));
}

std::vector<std::string> Resources::ListFolder(std::type_index type, const std::string& folder) {
    // A set gives sorted names and merges an asset that is both registered and on disk.
    std::set<std::string> out;
    // "ui" and "ui/" both become "ui/", so "uikit/x" does not match.
    std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    Registry& r = R();
    LoaderEntry loader;
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        EnsureBuiltinLoaders(r);
        // Takes only direct children: for "ui/", the path "ui/a" is listed and "ui/b/c" is not.
        for (auto& [k, v] : r.registered)
            if (k.type == type && k.path.rfind(prefix, 0) == 0 &&
                k.path.find('/', prefix.size()) == std::string::npos)
                out.insert(k.path);
        if (auto it = r.loaders.find(type); it != r.loaders.end()) loader = it->second;
    }
    // A refused folder skips only the disk search; an empty one is let through and lists the
    // resource root.
    if (!folder.empty() && !IsSafePath(folder)) return {out.begin(), out.end()};
    std::error_code ec;
    std::string dir = Files::Join(ResourceRoot(), folder);
    // With the error code, a missing folder yields no entries instead of throwing.
    for (auto& e : std::filesystem::directory_iterator(dir, ec)) {
        if (!e.is_regular_file()) continue;
        std::string file = e.path().filename().string();
        for (const std::string& ext : loader.extensions) {
            // An empty extension would match every file, and a file named just ".json" would give
            // an empty name. Otherwise "a.json" in "ui" is listed as "ui/a".
            if (ext.empty() || file.size() <= ext.size() ||
                file.compare(file.size() - ext.size(), ext.size(), ext) != 0)
                continue;
            out.insert(prefix + file.substr(0, file.size() - ext.size()));
            break;
        }
    }
    return {out.begin(), out.end()};
}

void Resources::Unload(const std::string& path) {
    std::lock_guard<std::mutex> lock(R().mutex);
    // Drops the path for every type; assets still held by callers live on.
    for (auto it = R().cache.begin(); it != R().cache.end();)
        it = it->first.path == path ? R().cache.erase(it) : std::next(it);
}

void Resources::UnloadUnusedAssets() {
    std::lock_guard<std::mutex> lock(R().mutex);
    // A count of 1 means the cache is the sole owner.
    for (auto it = R().cache.begin(); it != R().cache.end();)
        it = it->second.use_count() == 1 ? R().cache.erase(it) : std::next(it);
}

void Resources::Reset() {
    std::lock_guard<std::mutex> lock(R().mutex);
    R().registered.clear();
    R().cache.clear();
}

namespace {
// Also forgets the loaders that modules installed, as at start-up.
void ResetState() {
    Resources::Reset();
    Resources::SetContentRoot("");
    // Taken only now, because the two calls above lock the same non-recursive mutex. The built-in
    // loaders return at the next use.
    std::lock_guard<std::mutex> lock(R().mutex);
    R().loaders.clear();
}
const RegisteredReset kReset{"engine::Resources", &ResetState};
}  // namespace

}  // namespace engine
