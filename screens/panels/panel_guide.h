#pragma once
// `Script::PanelGuide`: the tutorial hints of the guided first level (hold to draw, release, tap
// undo, choose a pen) with the pointing finger of the pen choice. Shown and hidden by
// activating its own object; the level controller says which hint.
#include "engine/anim/animator.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "gameplay/play/level_views.h"

namespace Script {

class PanelGuide : public IPanelGuide {
  public:
    /* AUTHORED */
    engine::Ref<engine::Animator> anim;  // integer parameter "Status"
    engine::Ref<engine::Text> labelForDrawing, labelForUndo, labelForPenSelect;
    engine::Ref<engine::RectTransform> penSelectFinger;

    void Show() override;
    void Hide() override;
    // Steps 0 hold, 1 release, 2 tap undo, 3 choose a pen; others change nothing.
    void SetStatus(int step) override;
    // The finger over offered pen slot 0, 1 or 2 (the index is clamped).
    void SetPenSelectFinger(int penIndex) override;
};

}  // namespace Script
