#pragma once
// `ClearLevelDataGroup`: the save group of cleared levels ("ClearLevelDataGroup"): one record
// per level key, in first-insertion order, stored as an array of record objects.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "gameplay/progress/cache_group.h"
#include "gameplay/progress/clear_level_data.h"

namespace Script::Cache {

class ClearLevelDataGroup : public CacheGroup {
  public:
    static std::unique_ptr<ClearLevelDataGroup> ConstructFromFile();

    std::string FileName() const override { return "ClearLevelDataGroup"; }
    // Empties the records, then adds every element of the array in order.
    void LoadFromNode(const JsonNode* node) override;
    std::optional<JsonNode> SaveToNode() const override;

    // Stores a copy under its key (a record with the same key is replaced in its place).
    // False for nullptr or a key of -1.
    bool Add(const ClearLevelData* record);
    // The record of that key, or nullptr (also for -1). Valid until the record is replaced.
    ClearLevelData* Get(int levelKey);
    const ClearLevelData* Get(int levelKey) const;
    int GetClearCount() const { return static_cast<int>(order_.size()); }
    // Level keys in first-insertion order.
    const std::vector<int>& LevelKeys() const { return order_; }

  private:
    std::vector<int> order_;
    std::unordered_map<int, ClearLevelData> dict_Levelkey;
};

}  // namespace Script::Cache
