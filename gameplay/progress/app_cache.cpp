/*
 * Keeps the save groups in one process-wide store. LoadFromFile replaces them and Reset drops
 * them, so pointers taken from the getters are invalid after either call.
 */
#include "gameplay/progress/app_cache.h"
#include "engine/core/reset_registry.h"

namespace Script::Cache {

AppCache& AppCache::Instance() {
    // Never deleted, so the store outlives static destruction.
    static AppCache* instance = new AppCache();
    return *instance;
}

void AppCache::LoadFromFile() {
    AppCache& cache = Instance();
    cache.levelInfo = ClearLevelDataGroup::ConstructFromFile();
    cache.inventoryInfo = InventoryDataGroup::ConstructFromFile();
    cache.etcInfo = ETCDataGroup::ConstructFromFile();
}

void AppCache::Reset() {
    AppCache& cache = Instance();
    cache.levelInfo.reset();
    cache.inventoryInfo.reset();
    cache.etcInfo.reset();
}

namespace {
const engine::RegisteredReset kReset{"Script::Cache::AppCache", &AppCache::Reset};
}  // namespace

}  // namespace Script::Cache
