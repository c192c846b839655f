/*
 * Maps a tutorial step to the animator's "Status" number and the matching hint text, and places
 * the pointing finger for the pen choice.
 */
#include "screens/panels/panel_guide.h"

#include <algorithm>

#include "engine/core/object.h"
#include "framework/statics/extension_method.h"

namespace Script {

using Orbisk::Statics::ExtensionMethod;

void PanelGuide::Show() {
    gameObject()->SetActive(true);
}

void PanelGuide::Hide() {
    gameObject()->SetActive(false);
}

void PanelGuide::SetStatus(int step) {
    // Both are needed for every step, even for steps 2 and 3, which write to other labels; those
    // labels are optional and the animator moves on without them.
    if (!anim || !labelForDrawing) return;
    switch (step) {
        case 0:
            anim->SetInteger("Status", 0);
            labelForDrawing->SetText(ExtensionMethod::Locale("TUTORIAL_HOLD_TO_DRAW"));
            break;
        case 1:
            anim->SetInteger("Status", 1);
            labelForDrawing->SetText(ExtensionMethod::Locale("TUTORIAL_RELEASE_YOUR_FINGER"));
            break;
        case 2:
            anim->SetInteger("Status", 2);
            if (labelForUndo) labelForUndo->SetText(ExtensionMethod::Locale("TUTORIAL_TAP_UNDO"));
            break;
        case 3:
            anim->SetInteger("Status", 3);
            if (labelForPenSelect) labelForPenSelect->SetText("Choose a pen");
            break;
        default:
            break;
    }
}

void PanelGuide::SetPenSelectFinger(int penIndex) {
    if (!penSelectFinger) return;
    const int k = std::clamp(penIndex, 0, 2);
    // Slots lie 106 units apart, counted leftwards from 193: slot 0 gives 193, slot 1 gives 87,
    // slot 2 gives -19. An index of 5 is held at 2.
    penSelectFinger->SetAnchoredPosition({193.0f - 106.0f * k, 0});
}

}  // namespace Script
