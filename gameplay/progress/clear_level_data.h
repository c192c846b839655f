#pragma once
// `ClearLevelData`: the stored clear of one level, identified by its level key, with the best
// star count it was finished with.
#include "gameplay/progress/cache_group.h"

namespace Script::Cache {

class ClearLevelData : public ICache {
  public:
    static constexpr const char* KEY_CHAPTER = "c";
    static constexpr const char* KEY_LEVEL = "l";
    static constexpr const char* KEY_LEVEL_KEY = "lk";
    static constexpr const char* KEY_STAR_COUNT = "s";

    int Chapter = 0;
    int Level = 0;         // the special level is the chapter's ordinary level count plus one
    int LevelKey = -1;     // -1: no key, never stored
    double StarCount = 0;  // 0, 1, 1.5, 2, 2.5 or 3

    // An object with "c", "l", "lk", "s" in that order.
    JsonNode Save() const override;
    // Missing members read 0.
    void Load(const JsonNode& node) override;
};

}  // namespace Script::Cache
