#pragma once
// `SimpleResourcePool<T>`: one cache per asset type of assets loaded by resource path. A path
// that failed to load is tried again on the next request. Main thread only.
#include <map>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/type_name.h"

namespace Orbisk::Util {

template <class T>
class SimpleResourcePool {
  public:
    static std::shared_ptr<T> GetResource(const std::string& resourcePath) {
        SimpleResourcePool& pool = Instance();
        if (auto it = pool._loadedResourceSet.find(resourcePath); it != pool._loadedResourceSet.end())
            return it->second;
        auto asset = engine::Resources::Load<T>(resourcePath);
        if (!asset) {
            engine::Log::Error(
                "[SimpleResourcePool<" + engine::ShortTypeName(typeid(T)) +
                ">.GetResource] 해당 경로의 리소스를 로드하지 못했습니다. path: " + resourcePath);
            return nullptr;
        }
        pool._loadedResourceSet[resourcePath] = asset;
        return asset;
    }

  private:
    static SimpleResourcePool& Instance() {
        static SimpleResourcePool instance;
        return instance;
    }
    std::map<std::string, std::shared_ptr<T>> _loadedResourceSet;
};

}  // namespace Orbisk::Util
