/*
 * Shows and hides one pop-up. Appear activates the object before setting the text and starting the
 * clip; Disappear stops the clip and deactivates the object and its effect, leaving it ready for
 * another Appear.
 */
#include "gameplay/play/score_object.h"

#include <algorithm>

namespace Script {

void ScoreObject::RemapReferences(const engine::CloneMap& map) {
    map.Remap(tmp);
    map.Remap(sorting);
    map.Remap(anim);
    map.Remap(panelFX);
}

void ScoreObject::Appear(int animIndex, const std::string& text) {
    animIndex = std::clamp(animIndex, 0, static_cast<int>(CLIP_NAMES.size()) - 1);
    gameObject()->SetActive(true);
    if (tmp) tmp->SetText(text);
    // Higher indices get a higher order: 0 gives 100, and 9, clamped to 5, gives 105.
    if (sorting) sorting->sortingOrder = animIndex + 100;
    if (anim) {
        anim->SetCurrent(CLIP_NAMES[animIndex]);
        anim->Play(CLIP_NAMES[animIndex]);
    }
    if (panelFX) panelFX->SetActive(true);
}

void ScoreObject::Disappear() {
    if (anim) anim->Stop();
    gameObject()->SetActive(false);
    if (panelFX) panelFX->SetActive(false);
}

}  // namespace Script
