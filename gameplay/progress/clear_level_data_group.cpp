/*
 * Keeps one record per level key in a map, with a vector beside it that holds the keys in
 * insertion order, and turns the pair into a JSON array and back. Loading passes each element
 * through Add, the one place that grows the two containers, so they stay in step. Saving walks the
 * vector, because the map has no order of its own.
 */
#include "gameplay/progress/clear_level_data_group.h"

namespace Script::Cache {

std::unique_ptr<ClearLevelDataGroup> ClearLevelDataGroup::ConstructFromFile() {
    auto group = std::make_unique<ClearLevelDataGroup>();
    group->LoadFromFile();
    return group;
}

void ClearLevelDataGroup::LoadFromNode(const JsonNode* node) {
    // Emptied before the check, so a null or non-array node leaves no old records behind.
    order_.clear();
    dict_Levelkey.clear();
    if (!node || !node->IsArray()) return;
    for (const JsonNode& element : node->Children()) {
        ClearLevelData record;
        record.Load(element);
        Add(&record);
    }
}

std::optional<JsonNode> ClearLevelDataGroup::SaveToNode() const {
    JsonNode array = JsonNode::MakeArray();
    for (int key : order_) array.Add(dict_Levelkey.at(key).Save());
    return array;
}

bool ClearLevelDataGroup::Add(const ClearLevelData* record) {
    if (!record || record->LevelKey == -1) return false;
    // Adding keys 5, 9, 5 leaves order_ at 5, 9 with the later record under 5; pushing a replaced
    // key again would save that level twice.
    auto [it, inserted] = dict_Levelkey.insert_or_assign(record->LevelKey, *record);
    if (inserted) order_.push_back(record->LevelKey);
    return true;
}

ClearLevelData* ClearLevelDataGroup::Get(int levelKey) {
    if (levelKey == -1) return nullptr;
    auto it = dict_Levelkey.find(levelKey);
    return it == dict_Levelkey.end() ? nullptr : &it->second;
}

const ClearLevelData* ClearLevelDataGroup::Get(int levelKey) const {
    return const_cast<ClearLevelDataGroup*>(this)->Get(levelKey);
}

}  // namespace Script::Cache
