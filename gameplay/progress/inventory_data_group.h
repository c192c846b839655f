#pragma once
// `InventoryDataGroup`: the save group "UnlockItemDataGroup": pens unlocked, pens not yet shown
// as new, and the equipped photo frame.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/progress/cache_group.h"

namespace Script::Cache {

class InventoryDataGroup : public CacheGroup {
  public:
    static constexpr const char* KEY_UNLOCKED_PEN_LIST = "upl";
    static constexpr const char* KEY_NEW_PEN_LIST = "npl";
    static constexpr const char* KEY_EQUIPPED_FRAME_ID = "efi";

    static std::unique_ptr<InventoryDataGroup> ConstructFromFile();

    std::string FileName() const override { return "UnlockItemDataGroup"; }
    // Empties both lists and sets the frame to -1, then reads the tree (a missing "efi" reads 0).
    void LoadFromNode(const JsonNode* node) override;
    std::optional<JsonNode> SaveToNode() const override;

    // Pen types (`DrawingPenType` values).
    bool IsUnlocked(int penType) const;
    // Adds a pen not unlocked yet; false when it already was.
    bool AddUnlocked(int penType);

    std::vector<int> unlockedPenList;  // a set, in first-insertion order
    std::vector<int> newPenList;
    int equippedFrameId = -1;  // skin id; -1 none
};

}  // namespace Script::Cache
