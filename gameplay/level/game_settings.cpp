/*
 * Chooses the chapter list for the current flow and looks up chapters, level keys and drawing
 * spaces. The chapter count and the chapter lookup go through the same choice, so a new flow value
 * changes both at once.
 */
#include "gameplay/level/game_settings.h"

#include "engine/core/log.h"
#include "foundation/util/collection_extensions.h"
#include "framework/statics/data_base.h"
#include "framework/statics/remote_config.h"
#include "gameplay/level/pen_typed.h"

namespace Script {

// An empty list B or C falls back to list A, so no remote flow value leaves the game without levels.
const std::vector<std::shared_ptr<ChapterSettings>>& GameSettings::FlowList() const {
    const auto& chosen = flow == 2 ? chapterList_B : flow == 3 ? chapterList_C : chapterList;
    return chosen.empty() ? chapterList : chosen;
}

std::shared_ptr<ChapterSettings> GameSettings::GetChapterSettings(int chapter) const {
    // Tested before the lists, so the bonus chapter is found even when they are empty.
    if (chapter > BONUS_CHAPTER_CONDITION - 1) return bonusLevel;
    const auto& list = FlowList();
    if (list.empty()) return nullptr;
    // With 5 chapters, 6 gives index 0 and wraps to the first; chapter 0 gives -1, which the next
    // line turns into null.
    const int index = (chapter - 1) % static_cast<int>(list.size());
    if (index < 0) return nullptr;
    return list[static_cast<size_t>(index)];
}

int GameSettings::ChapterCount() const {
    return static_cast<int>(FlowList().size());
}

void GameSettings::UpdateFlow() {
    auto* row = Orbisk::Statics::DataBase::Get<Orbisk::Statics::RemoteConfig>(
        std::string(Orbisk::Statics::RemoteConfig::GAME_FLOW));
    if (!row) return;
    flow = Orbisk::Util::CollectionExtensions::IntValue(row->value, 0);
    engine::Log::Info("[GameSetting - UpdateFlow] GAME FLOW TEST Game_Flow_Value = " + std::to_string(flow));
}

int GameSettings::GetLevelKey(int chapter, int level) const {
    auto c = GetChapterSettings(chapter);
    if (!c) return -1;
    auto l = c->GetLevelSettings(level);
    // -1 is also the default key, so the result does not tell a missing level from one without a
    // key.
    return l ? l->key : -1;
}

ObjectTemplate GameSettings::GetDrawingSpace(DrawingPenType penType) const {
    for (const auto& t : drawingSpaceList)
        if (t && PenTypeOf(t.Peek()) == penType) return t;
    return ObjectTemplate{};
}

}  // namespace Script
