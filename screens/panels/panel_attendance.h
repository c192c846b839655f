#pragma once
// `Script::PanelAttendance`: the older attendance panel, kept beside the live daily panel and
// opened by nothing: a row of `AttendanceBtn` cells that take their costs on the first frame.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "screens/panels/attendance_btn.h"

namespace Script {

class PanelAttendance : public engine::Behaviour {
  public:
    /* AUTHORED */
    std::vector<engine::Ref<AttendanceBtn>> attandanceBtn;
    engine::Ref<engine::Object> contents;

    void Show();
    void Hide();
    void UpdateAttandanceButtonSprite();
    // The first d cells claimed and cell d claimable (d = the attendance counter, held inside
    // the row), then every cell redrawn.
    void RefreshAttandanceButtonState();
    // After a full row, unless today's reward is already taken: every cell locked, the first
    // claimable, the counter 0 in memory.
    void RefreshAll();

    void Start() override;
};

}  // namespace Script
