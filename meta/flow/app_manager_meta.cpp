// AppManager: the steps that the meta game's later screens take over: shadow rewards after a
// first clear, the bonus level's round and its per-frame cool-down. In this build there are no
// shadow-reward skins to award and no bonus entry, so these steps keep the loop going.
#include "meta/flow/app_manager.h"

namespace Script {

void AppManager::TryFindShadowReward() {
    shadowRewardTarget = nullptr;
}

engine::Routine AppManager::CoroutineTryShowShadowReward() {
    co_return;
}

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
