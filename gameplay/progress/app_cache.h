#pragma once
// `AppCache`: the progress store holding the three save groups (cleared levels, inventory,
// miscellaneous settings). The groups are nullptr until `LoadFromFile` has run. Main thread only.
#include <memory>

#include "gameplay/progress/clear_level_data_group.h"
#include "gameplay/progress/etc_data_group.h"
#include "gameplay/progress/inventory_data_group.h"

namespace Script::Cache {

class AppCache {
  public:
    // The store, created on first use.
    static AppCache& Instance();

    // Builds the three groups from their files (clear records, inventory, ETC), replacing any
    // groups held before.
    static void LoadFromFile();

    ClearLevelDataGroup* LevelInfo() const { return levelInfo.get(); }
    InventoryDataGroup* InventoryInfo() const { return inventoryInfo.get(); }
    ETCDataGroup* ETCInfo() const { return etcInfo.get(); }

    // Drops the groups, as at process start (tests).
    static void Reset();

  private:
    AppCache() = default;
    std::unique_ptr<ClearLevelDataGroup> levelInfo;
    std::unique_ptr<InventoryDataGroup> inventoryInfo;
    std::unique_ptr<ETCDataGroup> etcInfo;
};

}  // namespace Script::Cache
