/*
 * Drives the magic-pen button through animator triggers. Show starts a routine that fires SHOW,
 * waits, then calls Hide itself, so a normal display ends without help from the caller. Hide logs
 * an error and does nothing when the button or the animator is unset.
 */
#include "gameplay/play/magic_pen.h"

#include "engine/core/log.h"

void MagicPen::RemapReferences(const engine::CloneMap& map) {
    map.Remap(btnMagicPen);
    map.Remap(anim);
    map.Remap(recTrans);
}

engine::UIEvent<>& MagicPen::OnClickMagicPen() {
    return btnMagicPen ? btnMagicPen->onClick : none_;
}

void MagicPen::Show() {
    if (anim) anim->ResetTrigger(HIDE);
    // A repeated Show restarts the wait; an older routine left running would hide the button
    // partway through the new display.
    if (showRoutine_) StopRoutine(showRoutine_);
    showRoutine_ = StartRoutine(CoroutineShow());
}

engine::Routine MagicPen::CoroutineShow() {
    if (!btnMagicPen) {
        engine::Log::Error("[MagicPen - Show] btnMagicPen is null!");
        co_yield nullptr;
    }
    if (!anim) {
        engine::Log::Error("[MagicPen - Show] anim is null!");
        co_return;
    }
    anim->SetTrigger(SHOW);
    co_yield std::make_unique<engine::WaitForSeconds>(SHOW_SECONDS);
    Hide(false);
}

void MagicPen::Hide(bool isImmediate) {
    if (!btnMagicPen) {
        engine::Log::Error("[MagicPen - Hide] btnMagicPen is null!");
        return;
    }
    if (!anim) {
        engine::Log::Error("[MagicPen - Hide] anim is null!");
        return;
    }
    anim->SetTrigger(isImmediate ? HIDEIMMDIATE : HIDE);
}

void MagicPen::ChangePosition(bool isUndo) {
    if (recTrans)
        recTrans->SetAnchoredPosition(isUndo ? engine::Vector2(-96, -405) : engine::Vector2(-96, -250));
}

void MagicPen::ResetTrigger() {
    if (!anim) return;
    anim->ResetTrigger(HIDE);
    anim->ResetTrigger(HIDEIMMDIATE);
}
