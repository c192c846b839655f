#pragma once
// `PrefabLoader`: object templates per component type and integer id, loaded by resource path
// through a path format registered per type ("{0}" is the id). Templates that loaded are kept;
// failed ones are tried again on the next request. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/prefab.h"
#include "engine/core/type_name.h"

namespace Orbisk::Util {

class PrefabLoader {
  public:
    static PrefabLoader& Instance();

    // One format per type, paired by index; a type registered again takes the new format.
    void AddResourcePathes(const std::vector<std::type_index>& types,
                           const std::vector<std::string>& pathFormats);

    // The template of component type T under `id`, or null (error logged).
    template <class T>
    std::shared_ptr<engine::Prefab> GetPrefab(int id) {
        return GetPrefab(std::type_index(typeid(T)), engine::ShortTypeName(typeid(T)), id);
    }
    // Forgets the stored templates of T (nothing is unloaded).
    template <class T>
    void ClearAllPrefabs() {
        _resourceSetSet.erase(std::type_index(typeid(T)));
    }

    std::shared_ptr<engine::Prefab> GetPrefab(std::type_index type, const std::string& typeName, int id);

  private:
    std::map<std::type_index, std::map<int, std::shared_ptr<engine::Prefab>>> _resourceSetSet;
    std::map<std::type_index, std::string> _resourcePathSet;
};

}  // namespace Orbisk::Util
