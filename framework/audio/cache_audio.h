#pragma once
// `CacheAudio`: clips loaded by resource path, trimmed by start count when the cache fills up.
#include <memory>
#include <string>
#include <unordered_map>

#include "framework/audio/clip_info.h"

namespace Orbisk::Core::Audio {

class CacheAudio {
  public:
    // Limits are at least 16 (condition) and 8 (target).
    CacheAudio(int autoClearCondition, int autoClearTargetCount);

    // Loads the clip into the cache (a hit changes nothing); false when there is no clip.
    bool Cache(const std::string& resourcePath, bool preloadData);
    // The path's entry after `Cache`, or nullptr (with a warning).
    std::shared_ptr<ClipInfo> GetClipInfo(const std::string& resourcePath, bool preloadData);
    // Finalizes every entry and empties the cache.
    void ClearAudio_All();
    // Removes idle entries, least started first, until `targetRemaingCount` are left; an entry
    // whose clip still plays stops the trimming.
    void ClearAudio_BasedOnPriority(int targetRemaingCount);

    size_t Count() const { return _dict.size(); }
    bool Contains(const std::string& path) const { return _dict.count(path) != 0; }
    int AutoClearCondition() const { return _autoClearCondition; }
    int AutoClearTargetCount() const { return _autoClearTargetCount; }

  private:
    std::unordered_map<std::string, std::shared_ptr<ClipInfo>> _dict;
    int _autoClearCondition;
    int _autoClearTargetCount;
};

}  // namespace Orbisk::Core::Audio
