/*
 * Derives the state of a row of cells from one stored counter, the number of days claimed, and has
 * the cells redraw themselves. A full row starts over once the date of the last claim has passed.
 */
#include "screens/panels/panel_attendance.h"

#include <algorithm>

#include "engine/core/date_time.h"
#include "gameplay/progress/etc_helper.h"

namespace Script {

using Helper::ETCHelper;
using EState = AttendanceBtn::EState;

void PanelAttendance::Start() {
    for (size_t i = 0; i < attandanceBtn.size(); ++i)
        if (attandanceBtn[i]) attandanceBtn[i]->SetAttendanceCost(static_cast<int>(i));
}

void PanelAttendance::Show() {
    if (contents) contents->SetActive(true);
}

void PanelAttendance::Hide() {
    if (contents) contents->SetActive(false);
}

void PanelAttendance::UpdateAttandanceButtonSprite() {
    for (auto& b : attandanceBtn)
        if (b) b->ChangeButtonSprite();
}

void PanelAttendance::RefreshAttandanceButtonState() {
    const int n = static_cast<int>(attandanceBtn.size());
    if (n == 0) return;
    // A counter past the row (a full row, or a stored value from elsewhere) marks every cell
    // claimed instead of reaching past the last one.
    const int d = std::clamp(ETCHelper::UserDailyValue(), 0, n);
    // With 7 cells and a counter of 3, cells 0 to 2 become claimed and cell 3 claimable, while 4
    // to 6 keep the state they had. A counter of 7 leaves no claimable cell.
    for (int i = 0; i < n; ++i) {
        if (!attandanceBtn[i]) continue;
        if (i < d)
            attandanceBtn[i]->state = EState::Acheive;
        else if (i == d)
            attandanceBtn[i]->state = EState::Unlock;
    }
    UpdateAttandanceButtonSprite();
}

void PanelAttendance::RefreshAll() {
    const int n = static_cast<int>(attandanceBtn.size());
    if (n == 0 || ETCHelper::UserDailyValue() < n) return;
    const engine::DateTime last = ETCHelper::ReturnDailyDate();
    const engine::DateTime now = engine::DateTime::Now();
    // Compares calendar dates, not 24 hours: a claim at 23:59 lets the row restart at midnight.
    if (last.Year() == now.Year() && last.Month() == now.Month() && last.Day() == now.Day()) return;
    for (auto& b : attandanceBtn)
        if (b) b->state = EState::Lock;
    // Index 0 exists because an empty row returned above. Only states change here; the faces
    // follow at the next redraw.
    if (attandanceBtn[0]) attandanceBtn[0]->state = EState::Unlock;
    ETCHelper::SetUserDailyValue(0);
}

}  // namespace Script
