/*
 * Hands out a fixed set of pop-ups in rotation. Initialize fills the list and stores half the
 * allowed width and height; SetJudge then takes the next entry, adjusts its position and makes it
 * appear. With an empty list SetJudge does nothing.
 */
#include "gameplay/play/score_pool.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/render/camera.h"

namespace Script {

void ScorePool::RemapReferences(const engine::CloneMap& map) {
    map.Remap(origin);
    if (list)
        for (auto& o : *list) map.Remap(o);
}

void ScorePool::Initialize(int pollingCount, float lockWorldWidth, float lockWorldHeight) {
    if (!list) list.emplace();
    for (auto& o : *list)
        if (o) o->Disappear();
    // The pool can end up smaller than pollingCount: growth stops without a template, or at the
    // first copy that fails or has no ScoreObject.
    while (origin && static_cast<int>(list->size()) < pollingCount) {
        engine::Object* copy = engine::Object::Instantiate(origin->gameObject(), transform());
        if (!copy) break;
        auto* pop = copy->GetComponent<ScoreObject>();
        if (!pop) {
            engine::Object::Destroy(copy);
            break;
        }
        pop->Disappear();
        list->push_back(pop);
    }
    targetIndex = 0;
    lockHalfWorldWidth = lockWorldWidth / 2;
    lockHalfWorldHeight = lockWorldHeight / 2;
}

engine::Vector3 ScorePool::CalculateTargetPosition(engine::Vector3 p) const {
    p.x = std::clamp(p.x, -lockHalfWorldWidth, lockHalfWorldWidth);
    p.y = std::clamp(p.y, -lockHalfWorldHeight, lockHalfWorldHeight);
    return p;
}

void ScorePool::SetJudge(int animIndex, const std::string& text, engine::Vector3 position) {
    if (!list || list->empty()) return;
    // With three pop-ups the calls use 0, 1, 2, then 0 again, so a pop-up still on show may be
    // reused.
    if (targetIndex >= static_cast<int>(list->size()) || targetIndex < 0) targetIndex = 0;
    ScoreObject* pop = (*list)[targetIndex].get();
    ++targetIndex;
    if (!pop) return;
    engine::Camera* cam = engine::Camera::main();
    if (cam) {
        float vx = cam->WorldToViewportPoint(position).x;
        // Viewport x runs from 0 at the left edge to 1 at the right, so points in the outer 17.5%
        // of either side move to world x -1.2 or 1.2. The clamp comes later and can pull them in
        // further.
        if (vx < 0.175f)
            position.x = -1.2f;
        else if (vx > 0.825f)
            position.x = 1.2f;
    }
    pop->transform()->SetPosition(CalculateTargetPosition(position));
    if (cam) pop->transform()->SetRotation(cam->transform()->rotation());
    pop->Appear(animIndex, text);
}

}  // namespace Script
