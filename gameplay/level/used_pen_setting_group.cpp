/*
 * Answers index and pen-type lookups on a group's entries; the type is read from the template's
 * peeked copy, so no live pen is started.
 */
#include "gameplay/level/used_pen_setting_group.h"

#include "gameplay/level/pen_typed.h"

namespace Script {

UsedPenSettings UsedPenSettingGroup::Item(int index) const {
    if (list.empty()) return UsedPenSettings{};
    if (index < 0) return list.front();
    if (index >= Count()) return list.back();
    return list[static_cast<size_t>(index)];
}

DrawingPenType UsedPenSettingGroup::PenType() const {
    // Entries whose template cannot be loaded are passed over.
    for (const auto& entry : list)
        if (entry.Pen) return PenTypeOf(entry.Pen.Peek());
    return DrawingPenType::Unknown;
}

}  // namespace Script
