#pragma once
// `MagicPen`: the magic-pen button: shown for 10 s at the fifth player edge, hidden at once when
// the finish-magic panel opens, and moved up beside the undo button after a non-perfect edge.
#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

class MagicPen : public engine::Behaviour {
  public:
    static constexpr const char* SHOW = "SHOW";
    static constexpr const char* HIDE = "HIDE";
    static constexpr const char* HIDEIMMDIATE = "HIDEIMMEDIATE";
    static constexpr float SHOW_SECONDS = 10;

    ENGINE_CLONEABLE(MagicPen)
    void RemapReferences(const engine::CloneMap& map) override;

    engine::Ref<engine::Button> btnMagicPen;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::RectTransform> recTrans;

    // The button's click event; an empty event without a button.
    engine::UIEvent<>& OnClickMagicPen();
    void Show();
    void Hide(bool isImmediate);
    // Anchored position (-96, -405) beside the undo button, else (-96, -250).
    void ChangePosition(bool isUndo);
    void ResetTrigger();

  private:
    engine::Routine CoroutineShow();
    engine::RoutineHandle showRoutine_;
    engine::UIEvent<> none_;
};
