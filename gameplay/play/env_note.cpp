/*
 * Shows the one pen holder that fits the pen count, seats pens at their positions and triggers the
 * opening animation.
 */
#include "gameplay/play/env_note.h"

namespace Script {

void EnvNote::RemapReferences(const engine::CloneMap& map) {
    map.Remap(anim);
    for (auto& h : holderList) map.Remap(h);
    for (auto& p : penPosList) map.Remap(p);
}

void EnvNote::SetPenHolder(int penCount) {
    bool shown = false;
    // Runs downwards so that the highest existing holder below penCount wins: with four holders
    // and penCount 3, only holder 2 is shown.
    for (int i = static_cast<int>(holderList.size()) - 1; i >= 0; --i) {
        engine::Object* holder = holderList[i].get();
        if (!holder) continue;
        bool show = !shown && i < penCount;
        holder->SetActive(show);
        shown = shown || show;
    }
}

void EnvNote::SetPen(DefaultPen* pen, int index) {
    if (!pen || index < 0 || index >= static_cast<int>(penPosList.size()) || !penPosList[index]) return;
    engine::Transform* t = pen->transform();
    t->SetParent(penPosList[index].get(), false);
    // Reset after the parenting, because local values are relative to the new parent.
    t->SetLocalPosition(engine::Vector3::zero());
    t->SetLocalRotation(engine::Quaternion::identity());
    t->SetLocalScale(engine::Vector3::one());
}

void EnvNote::SetTriggerOpen(bool immediate) {
    if (anim) anim->SetTrigger(immediate ? "Open_Immediate" : "Open");
}

}  // namespace Script
