/*
 * Runs the panel through animator triggers: Show starts a routine that brings in the panel and,
 * after a pause, the tap-to-finish button, while Hide fires the opposite triggers or collapses the
 * panel at once.
 */
#include "screens/panels/panel_finish_magic.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "foundation/util/coroutine_util.h"

bool PanelFinishMagic::CheckRefs(const char* op) const {
    // Stops at the first null in this order, so one warning names one reference.
    const char* missing = !btnMagicStart         ? "btnMagicStart"
                          : !btnMagicTapToFinish ? "btnMagicTapToFinish"
                          : !anim                ? "anim"
                                                 : nullptr;
    if (!missing) return true;
    engine::Log::Warning(std::string("[PenelFinishMagicPen - ") + op + "] " + missing + " is null!");
    return false;
}

void PanelFinishMagic::Show() {
    StartRoutine(Co_Show());
}

engine::Routine PanelFinishMagic::Co_Show() {
    engine::Ref<PanelFinishMagic> self(this);
    if (!CheckRefs("Show")) co_return;
    anim->SetTrigger(SHOW);
    co_yield Orbisk::Util::CoroutineUtil::WaitForSeconds(3);
    // The panel or its animator may have gone during the wait, so both are tested again.
    if (!self || !self->anim) co_return;
    self->anim->SetTrigger(SHOWTAPTOFINISH);
}

void PanelFinishMagic::Hide(bool isImmediate) {
    if (!CheckRefs("Hide")) return;
    if (isImmediate) {
        anim->transform()->SetLocalScale(engine::Vector3::zero());
        btnMagicStart->SetInteractable(false);
        return;
    }
    anim->SetTrigger(HIDETAPTOFINISH);
    anim->SetTrigger(HIDE);
}
