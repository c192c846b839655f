// AppManager: the steps that the meta game's later screens take over: the bonus level's round
// and its per-frame cool-down. In this build there is no bonus entry, so these steps keep the
// loop going.
#include "meta/flow/app_manager.h"

namespace Script {

engine::Routine AppManager::CoroutineBonusRound() {
    engine::Ref<AppManager> self = this;
    co_yield CoroutineLerpCam(CamPivotType::Gallery, camLerpLength);
    if (!self) co_return;
    if (gameManager) gameManager->ClearAll();
    if (panelResult) panelResult->SetCapture(nullptr);
    RecomputeTarget();
}

void AppManager::UpdateBonusLevel() {}

}  // namespace Script
