/*
 * Plays the show and hide clips of the invitation together with its particles, while the group's
 * visibility and input are switched separately by SetActiveSpecialPopUp.
 */
#include "screens/panels/panel_special_level_pop_up.h"

void PanelSpecialLevelPopUp::ShowPopUpAni() {
    // Without a clip player the particles and the noThanks trigger are skipped as well.
    if (!popUpAnim) return;
    popUpAnim->Stop();
    popUpAnim->SetCurrent(CLIP_SHOW);
    popUpAnim->Play(CLIP_SHOW);
    if (specialParticle) specialParticle->Play();
    PlayNoThankAni();
}

void PanelSpecialLevelPopUp::PlayNoThankAni() {
    if (animator) animator->SetTrigger("noThanks");
}

void PanelSpecialLevelPopUp::HidePopUpAni() {
    if (!popUpAnim) return;
    popUpAnim->Stop();
    popUpAnim->SetCurrent(CLIP_HIDE);
    popUpAnim->Play(CLIP_HIDE);
    if (specialParticle) specialParticle->Stop();
}

void PanelSpecialLevelPopUp::SetActiveSpecialPopUp(bool active) {
    if (!popUpGroup) return;
    popUpGroup->alpha = active ? 1.0f : 0.0f;
    popUpGroup->interactable = active;
    popUpGroup->blocksRaycasts = active;
}
