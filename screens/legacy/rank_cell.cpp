/*
 * Keeps a cloned row's references pointing at its own elements; its start routine ends at once.
 */
#include "screens/legacy/rank_cell.h"

namespace Quoravel::UI {

// Each reference field needs a line here, or a copy would keep pointing at the template's element.
void RankCell::RemapReferences(const engine::CloneMap& map) {
    map.Remap(TXT_Rank);
    map.Remap(TXT_Name);
    map.Remap(TXT_Coin);
    map.Remap(IC_User);
    map.Remap(IMG_Bg);
}

void RankCell::Start() {
    StartRoutine(Co_Start());
}

engine::Routine RankCell::Co_Start() {
    co_return;
}

}  // namespace Quoravel::UI
