#pragma once
// `CacheGroup`: one save group, stored as the Base64 text of its tagged binary JSON tree in the
// private folder under the Base64 (UTF-16LE) form of its name. `ICache`: one stored record.
#include <optional>
#include <string>

#include "gameplay/progress/json_node.h"

namespace Script::Cache {

class ICache {
  public:
    virtual ~ICache() = default;
    virtual JsonNode Save() const = 0;
    virtual void Load(const JsonNode& node) = 0;
};

class CacheGroup {
  public:
    virtual ~CacheGroup() = default;

    // The group's file name before encoding.
    virtual std::string FileName() const = 0;
    // Fills the group from a tree; nullptr means there is no (readable) file.
    virtual void LoadFromNode(const JsonNode* node) = 0;
    // The group as a tree, or nothing when there is nothing to save.
    virtual std::optional<JsonNode> SaveToNode() const = 0;

    // Reads the file and hands its tree (or nullptr) to LoadFromNode. A file that does not
    // decode is logged as an exception and kept aside, and the group loads as if it had none.
    void LoadFromFile();
    // Writes the whole file (replaced atomically). False when SaveToNode gave nothing or the
    // write failed (the group then stays changed in memory).
    bool SaveToFile();
};

}  // namespace Script::Cache
