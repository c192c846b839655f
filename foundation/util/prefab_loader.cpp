/*
 * Turns a component type and an integer id into a loaded template. A path format must be
 * registered for the type through AddResourcePathes before GetPrefab can load anything for it.
 * GetPrefab answers from its stored templates first, and otherwise fills the id into the format,
 * loads that path and keeps the result for the next request.
 */
#include "foundation/util/prefab_loader.h"

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/core/resources.h"

namespace Orbisk::Util {
namespace {

// Composite format with "{0}" standing for the id.
std::string FormatPath(const std::string& format, int id) {
    // Replaces each "{0}" and copies other characters one at a time; inserted digits are not
    // scanned again. With id 12, "UI/{0}/Item{0}" becomes "UI/12/Item12".
    std::string out;
    const std::string idText = std::to_string(id);
    for (size_t i = 0; i < format.size();) {
        if (format.compare(i, 3, "{0}") == 0) {
            out += idText;
            i += 3;
        } else {
            out += format[i++];
        }
    }
    return out;
}

}  // namespace

PrefabLoader& PrefabLoader::Instance() {
    static PrefabLoader instance;
    // Registered once, on the first call. The reset assigns into the same static object, so
    // references to it stay valid while formats and templates are dropped.
    static const engine::RegisteredReset reset{"Orbisk::Util::PrefabLoader",
                                               [] { instance = PrefabLoader(); }};
    return instance;
}

void PrefabLoader::AddResourcePathes(const std::vector<std::type_index>& types,
                                     const std::vector<std::string>& pathFormats) {
    if (types.empty() || pathFormats.empty() || types.size() != pathFormats.size()) {
        engine::Log::Error("[PrefabLoader.AddResourcePathes] 매개변수가 정상적이지 않습니다.");
        return;
    }
    for (size_t i = 0; i < types.size(); ++i) _resourcePathSet[types[i]] = pathFormats[i];
}

std::shared_ptr<engine::Prefab> PrefabLoader::GetPrefab(std::type_index type, const std::string& typeName,
                                                        int id) {
    auto& ids = _resourceSetSet[type];
    // Stored templates win before the format is consulted, so a newly registered format does not
    // affect ids already loaded until ClearAllPrefabs drops them.
    if (auto it = ids.find(id); it != ids.end() && it->second) return it->second;
    auto fmt = _resourcePathSet.find(type);
    if (fmt == _resourcePathSet.end()) {
        engine::Log::Error(
            "[PrefabLoader.GetPrefab] pathFormat 이 지정되지 않은 리소스를 로드하려 합니다. type: " +
            typeName);
        return nullptr;
    }
    const std::string path = FormatPath(fmt->second, id);
    auto prefab = engine::Resources::Load<engine::Prefab>(path);
    if (!prefab) {
        engine::Log::Error("[PrefabLoader.GetPrefab] 프리팹 로드에 실패했습니다. type: " + typeName +
                           ",  path: " + path);
        return nullptr;
    }
    ids[id] = prefab;
    return prefab;
}

}  // namespace Orbisk::Util
