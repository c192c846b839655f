/*
 * Converts one cleared-level record to and from a JSON object. Save and Load share four keys, so a
 * key or number type changed in one must change in the other.
 */
#include "gameplay/progress/clear_level_data.h"

namespace Script::Cache {

JsonNode ClearLevelData::Save() const {
    JsonNode n = JsonNode::MakeObject();
    n.Add(KEY_CHAPTER, JsonNode::Int(Chapter));
    n.Add(KEY_LEVEL, JsonNode::Int(Level));
    n.Add(KEY_LEVEL_KEY, JsonNode::Int(LevelKey));
    n.Add(KEY_STAR_COUNT, JsonNode::Double(StarCount));
    return n;
}

void ClearLevelData::Load(const JsonNode& node) {
    Chapter = node[KEY_CHAPTER].AsInt();
    Level = node[KEY_LEVEL].AsInt();
    LevelKey = node[KEY_LEVEL_KEY].AsInt();
    StarCount = node[KEY_STAR_COUNT].AsDouble();
}

}  // namespace Script::Cache
