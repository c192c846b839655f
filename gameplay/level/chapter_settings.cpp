/*
 * Resolves a 1-based level number to an ordinary, special or wrapped-round level.
 */
#include "gameplay/level/chapter_settings.h"

namespace Script {

std::shared_ptr<LevelSettings> ChapterSettings::GetLevelSettings(int level) const {
    if (!levelList) return nullptr;
    const int n = LevelCount();
    if (n == 0) return level == 1 ? specialLevel : nullptr;
    const int index = (level - 1) % n;  // truncating: its sign follows level - 1
    if (index < 0) return nullptr;
    // With 3 levels, 4 gives the special level and 5 the second entry.
    if (level == n + 1) return specialLevel;
    return (*levelList)[static_cast<size_t>(index)];
}

}  // namespace Script
