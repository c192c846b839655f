#include "gameplay/level/game_settings.h"

#include "engine/core/log.h"
#include "foundation/util/collection_extensions.h"
#include "framework/statics/data_base.h"
#include "framework/statics/remote_config.h"
#include "gameplay/level/pen_typed.h"

namespace Script {

const std::vector<std::shared_ptr<ChapterSettings>>& GameSettings::FlowList() const {
    if (flow == 2) return chapterList_B;
    if (flow == 3) return chapterList_C;
    return chapterList;
}

std::shared_ptr<ChapterSettings> GameSettings::GetChapterSettings(int chapter) const {
    if (chapter > BONUS_CHAPTER_CONDITION - 1) return bonusLevel;
    const auto& list = FlowList();
    if (list.empty()) return nullptr;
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
    return l ? l->key : -1;
}

ObjectTemplate GameSettings::GetDrawingSpace(DrawingPenType penType) const {
    for (const auto& t : drawingSpaceList)
        if (t && PenTypeOf(t.Peek()) == penType) return t;
    return ObjectTemplate{};
}

}  // namespace Script
