/*
 * Keeps shared ownership of resources in a map by path and sorts the same resources into an active
 * and an inactive list. Regist puts a resource into the map and one of the lists, ActiveResource
 * and DeactiveResource move it between them, and Unregist takes it out of everything.
 * UnloadUnusedResources then works on the inactive list alone and leaves its entries registered.
 * The static methods share the one object that Instance returns.
 */
#include "foundation/util/resource_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"

namespace Common::Res {
namespace {

using List = std::list<std::shared_ptr<ManagedResource>>;

// Compares addresses, not paths. Regist rejects null, so a null argument matches no entry and
// gives end().
List::iterator FindIn(List& list, const ManagedResource* r) {
    return std::find_if(list.begin(), list.end(), [r](const auto& p) { return p.get() == r; });
}

}  // namespace

ResourceManager& ResourceManager::Instance() {
    static ResourceManager instance;
    // The reset replaces the contents of the static object in place, which releases the manager's
    // share of every registered resource.
    static const engine::RegisteredReset reset{"Orbisk::Util::ResourceManager",
                                               [] { instance = ResourceManager(); }};
    return instance;
}

// The reference count is read once, here, to choose the starting list: a count of 1 or more goes
// to the active list, 0 to the inactive one. Later changes of the count move nothing by
// themselves; that takes ActiveResource or DeactiveResource.
bool ResourceManager::Regist(const std::shared_ptr<ManagedResource>& resource) {
    ResourceManager& m = Instance();
    if (!resource) {
        engine::Log::Warning("[ResourceManager - Regist] ManagedResource is null !");
        return false;
    }
    if (resource->Path().empty()) {
        engine::Log::Warning("[ResourceManager - Regist] ManagedResource's path is empty !");
        return false;
    }
    // The first resource under a path keeps it. This check comes before either list is touched, so
    // a refused resource leaves no trace in them.
    if (m.dict.count(resource->Path()) > 0) {
        engine::Log::Warning("[ResourceManager - Regist] Path(" + resource->Path() +
                             ") is already managed !");
        return false;
    }
    (resource->RefCount() >= 1 ? m.activeList : m.deactiveList).push_back(resource);
    m.dict[resource->Path()] = resource;
    return true;
}

bool ResourceManager::Unregist(const ManagedResource* resource) {
    ResourceManager& m = Instance();
    if (!resource) {
        engine::Log::Warning("[ResourceManager - Unregist] ManagedResource is null !");
        return false;
    }
    if (resource->Path().empty()) {
        engine::Log::Warning("[ResourceManager - Unregist] ManagedResource's path is empty !");
        return false;
    }
    // The lookup uses the path the resource reports now, so it must still be the one it was
    // registered under. An unknown path or another object under that path returns false without a
    // warning.
    auto it = m.dict.find(resource->Path());
    if (it == m.dict.end() || it->second.get() != resource) return false;
    // Keep the resource alive until the book-keeping is done (the caller may be inside it).
    std::shared_ptr<ManagedResource> keep = it->second;
    // Both lists are searched because the map does not record which one holds the resource.
    if (auto a = FindIn(m.activeList, resource); a != m.activeList.end()) m.activeList.erase(a);
    if (auto d = FindIn(m.deactiveList, resource); d != m.deactiveList.end()) m.deactiveList.erase(d);
    m.dict.erase(it);
    return true;
}

std::shared_ptr<ManagedResource> ResourceManager::Get(const std::string& path) {
    ResourceManager& m = Instance();
    if (path.empty()) {
        engine::Log::Warning("[ResourceManager - Get] ManagedResource's path is empty !");
        return nullptr;
    }
    auto it = m.dict.find(path);
    if (it == m.dict.end()) {
        engine::Log::Warning("[ResourceManager - Get] Path(" + path + ") is not managed !");
        return nullptr;
    }
    return it->second;
}

// Moves a managed resource to the active list. It neither reads nor changes the reference count,
// and a second call in a row returns false with a warning.
bool ResourceManager::ActiveResource(const ManagedResource* resource) {
    ResourceManager& m = Instance();
    if (!resource) {
        engine::Log::Warning("[ResourceManager - ActiveResource] ManagedResource is null !");
        return false;
    }
    auto it = m.dict.find(resource->Path());
    if (it == m.dict.end() || it->second.get() != resource) {
        engine::Log::Warning("[ResourceManager - ActiveResource] ManagedResource(" + resource->Path() +
                             ") is not managed !");
        return false;
    }
    if (FindIn(m.activeList, resource) != m.activeList.end()) {
        engine::Log::Warning("[ResourceManager - ActiveResource] ManagedResource(" + resource->Path() +
                             ") is already activated !");
        return false;
    }
    // The lists hold shared pointers, so the entry is taken from the map; the raw pointer passed
    // in cannot provide shared ownership.
    m.activeList.push_back(it->second);
    if (auto d = FindIn(m.deactiveList, resource); d != m.deactiveList.end()) m.deactiveList.erase(d);
    return true;
}

// The mirror of ActiveResource. The resource only becomes eligible for UnloadUnusedResources;
// nothing is freed here.
bool ResourceManager::DeactiveResource(const ManagedResource* resource) {
    ResourceManager& m = Instance();
    if (!resource) {
        engine::Log::Warning("[ResourceManager - DeactiveResource] ManagedResource is null !");
        return false;
    }
    auto it = m.dict.find(resource->Path());
    if (it == m.dict.end() || it->second.get() != resource) {
        engine::Log::Warning("[ResourceManager - DeactiveResource] ManagedResource(" + resource->Path() +
                             ") is not managed !");
        return false;
    }
    if (FindIn(m.deactiveList, resource) != m.deactiveList.end()) {
        engine::Log::Warning("[ResourceManager - DeactiveResource] ManagedResource(" + resource->Path() +
                             ") is already deactivated !");
        return false;
    }
    if (auto a = FindIn(m.activeList, resource); a != m.activeList.end()) m.activeList.erase(a);
    m.deactiveList.push_back(it->second);
    return true;
}

void ResourceManager::UnloadUnusedResources() {
    // The copy also holds a share of each resource, so none is deleted during the loop even if it
    // gets unregistered meanwhile.
    List inactive = Instance().deactiveList;  // DestroyResource may not change the list, but be safe
    for (const auto& r : inactive)
        if (r->IsLoaded()) r->DestroyResource();
}

// Looks only at the list, so an unregistered resource gives false here and in IsDeactive alike;
// false from one does not imply true from the other.
bool ResourceManager::IsActive(const ManagedResource* resource) {
    return FindIn(Instance().activeList, resource) != Instance().activeList.end();
}

bool ResourceManager::IsDeactive(const ManagedResource* resource) {
    return FindIn(Instance().deactiveList, resource) != Instance().deactiveList.end();
}

}  // namespace Common::Res
