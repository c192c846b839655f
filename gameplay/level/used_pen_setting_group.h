#pragma once
// `UsedPenSettings` and `UsedPenSettingGroup`: the pens of a level. A group stands for one pen
// offered in the level, with further entries for pens taken up from later edges.
#include <vector>

#include "gameplay/level/object_template.h"
#include "gameplay/progress/drawing_pen_type.h"

namespace Script {

struct UsedPenSettings {
    int EdgeIndex = 0;   // the map edge from which this entry's pen is in use
    ObjectTemplate Pen;  // a pen template (its root carries the pen component)
};

class UsedPenSettingGroup {
  public:
    bool isRecommended = false;
    std::vector<UsedPenSettings> list;

    bool IsRecommended() const { return isRecommended; }
    int Count() const { return static_cast<int>(list.size()); }
    // The entry at the index, clamped to the list; an empty list gives edge 0 and no pen.
    UsedPenSettings Item(int index) const;
    // The pen type of the first entry that has a pen; Unknown when none has.
    DrawingPenType PenType() const;
};

}  // namespace Script
