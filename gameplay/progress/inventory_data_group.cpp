/*
 * Converts the pen lists and the equipped frame id to and from a JSON tree. Loading replaces the
 * whole state, and saving writes the same three keys, so both sides have to change together.
 * Loaded unlocks pass the same duplicate check as new ones.
 */
#include "gameplay/progress/inventory_data_group.h"

#include <algorithm>

namespace Script::Cache {

std::unique_ptr<InventoryDataGroup> InventoryDataGroup::ConstructFromFile() {
    auto group = std::make_unique<InventoryDataGroup>();
    group->LoadFromFile();
    return group;
}

void InventoryDataGroup::LoadFromNode(const JsonNode* node) {
    unlockedPenList.clear();
    newPenList.clear();
    equippedFrameId = -1;
    // Without a tree the group stays at the empty state set above, with frame -1 rather than 0.
    if (!node) return;
    // Going through AddUnlocked drops repeats: a stored 3, 5, 3 loads as 3, 5. The new-pen list
    // below is taken as it stands.
    for (const JsonNode& e : (*node)[KEY_UNLOCKED_PEN_LIST].Children()) AddUnlocked(e.AsInt());
    for (const JsonNode& e : (*node)[KEY_NEW_PEN_LIST].Children()) newPenList.push_back(e.AsInt());
    equippedFrameId = (*node)[KEY_EQUIPPED_FRAME_ID].AsInt();
}

std::optional<JsonNode> InventoryDataGroup::SaveToNode() const {
    JsonNode upl = JsonNode::MakeArray();
    for (int pen : unlockedPenList) upl.Add(JsonNode::Int(pen));
    JsonNode npl = JsonNode::MakeArray();
    for (int pen : newPenList) npl.Add(JsonNode::Int(pen));
    JsonNode n = JsonNode::MakeObject();
    n.Add(KEY_UNLOCKED_PEN_LIST, std::move(upl));
    n.Add(KEY_NEW_PEN_LIST, std::move(npl));
    n.Add(KEY_EQUIPPED_FRAME_ID, JsonNode::Int(equippedFrameId));
    return n;
}

bool InventoryDataGroup::IsUnlocked(int penType) const {
    return std::find(unlockedPenList.begin(), unlockedPenList.end(), penType) != unlockedPenList.end();
}

bool InventoryDataGroup::AddUnlocked(int penType) {
    if (IsUnlocked(penType)) return false;
    unlockedPenList.push_back(penType);
    return true;
}

}  // namespace Script::Cache
