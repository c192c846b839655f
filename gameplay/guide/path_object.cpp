/*
 * Wraps one guide dot: placement goes through trans and visibility through group, and each setter
 * does nothing when its reference is empty. Initialize hides the dot, SetAlpha shows it, and
 * PlayFadeOut starts a routine that dims it frame by frame.
 */
#include "gameplay/guide/path_object.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/time.h"

namespace Script {

engine::Vector3 PathObject::WorldPosition() const {
    return trans ? trans->position() : engine::Vector3();
}

void PathObject::SetWorldPosition(engine::Vector3 position) {
    if (trans) trans->SetPosition(position);
}

engine::Quaternion PathObject::WorldRotation() const {
    return trans ? trans->rotation() : engine::Quaternion::identity();
}

void PathObject::SetWorldRotation(engine::Quaternion rotation) {
    if (trans) trans->SetRotation(rotation);
}

void PathObject::SetAlpha(float alpha) {
    if (group) group->alpha = alpha;
}

void PathObject::Initialize(float scaleFactor, engine::Color color) {
    if (group) {
        // The dot stays invisible until a path is laid, and it lets pointer input through to what
        // lies behind.
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    transform()->SetLocalScale({scaleFactor, scaleFactor, scaleFactor});
    if (dot) dot->SetColor(color);
}

void PathObject::PlayFadeOut() {
    StartRoutine(CoroutineFadeOut());
}

engine::Routine PathObject::CoroutineFadeOut() {
    if (!group) co_return;
    // A partly faded dot starts partway: alpha 0.5 with a length of 0.4 begins at 0.2.
    float elapsed = fadeOutLength * (1 - group->alpha);
    for (;;) {
        // The group may have gone between frames, so it is checked after each resume.
        if (!group) co_return;
        elapsed += static_cast<float>(engine::Time::deltaTime());
        // Testing the end first means a fade length of 0 finishes at once and never reaches the
        // division.
        if (elapsed >= fadeOutLength) {
            group->alpha = 0;
            co_return;
        }
        // The curve gives the share already faded, clamped so an overshooting curve keeps alpha
        // within 0 to 1.
        group->alpha = 1 - std::clamp(fadeOutCurve.Evaluate(elapsed / fadeOutLength), 0.0f, 1.0f);
        co_yield nullptr;
    }
}

void PathObject::RemapReferences(const engine::CloneMap& map) {
    map.Remap(trans);
    map.Remap(group);
    map.Remap(dot);
}

}  // namespace Script
