/*
 * Counts the references to one asset and tells the manager only when the count leaves or reaches
 * zero.
 */
#include "foundation/util/managed_resource.h"

#include "engine/core/log.h"
#include "engine/core/type_name.h"
#include "foundation/util/resource_manager.h"

namespace Common::Res {

std::shared_ptr<void> ManagedResource::Load() {
    // OnLoad runs on each call, even when already loaded, so an override should hand back its
    // cached asset.
    std::shared_ptr<void> asset = OnLoad();
    if (!asset) {
        engine::Log::Warning("[" + engine::ShortTypeName(typeid(*this)) + " - Load] Failed to load(" + path +
                             ")...");
        return nullptr;
    }
    if (refCount == 0) ResourceManager::ActiveResource(this);
    currentState = State::Loaded;
    ++refCount;
    return asset;
}

void ManagedResource::Unload() {
    if (refCount <= 0) return;
    if (--refCount == 0) ResourceManager::DeactiveResource(this);
}

void ManagedResource::DestroyResource() {
    currentState = State::Resting;
    refCount = 0;
    OnDestroyResource();
}

void ManagedResource::Dispose() {
    // Unregister before clearing the path, because the manager keys resources by it.
    ResourceManager::Unregist(this);
    path.clear();
    currentState = State::Dispose;
    refCount = 0;
    OnDestroyResource();
}

}  // namespace Common::Res
