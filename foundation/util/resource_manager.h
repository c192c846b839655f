#pragma once
// `Common::Res::ResourceManager`: the registry of managed resources by path, with an active list
// (referenced) and an inactive list (not referenced). Resources are matched by identity, so a
// different object under a managed path is never taken for the managed one. Main thread only.
#include <list>
#include <map>
#include <memory>
#include <string>

#include "foundation/util/managed_resource.h"

namespace Common::Res {

class ResourceManager {
  public:
    // Registers (the manager shares ownership); false with a warning for a missing resource, an
    // empty path or a path already managed.
    static bool Regist(const std::shared_ptr<ManagedResource>& resource);
    static bool Unregist(const ManagedResource* resource);
    static std::shared_ptr<ManagedResource> Get(const std::string& path);
    static bool ActiveResource(const ManagedResource* resource);
    static bool DeactiveResource(const ManagedResource* resource);
    // Frees every loaded resource of the inactive list.
    static void UnloadUnusedResources();

    static bool IsActive(const ManagedResource* resource);
    static bool IsDeactive(const ManagedResource* resource);

  private:
    static ResourceManager& Instance();
    std::map<std::string, std::shared_ptr<ManagedResource>> dict;
    std::list<std::shared_ptr<ManagedResource>> activeList;
    std::list<std::shared_ptr<ManagedResource>> deactiveList;
};

}  // namespace Common::Res
