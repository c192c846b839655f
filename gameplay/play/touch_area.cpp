/*
 * Turns pointer events into state that other code can poll. The down and up events set and clear
 * the flags; LateUpdate then ends the one-frame down flag and compares positions, so IsDown has to
 * be read before LateUpdate runs.
 */
#include "gameplay/play/touch_area.h"

#include "engine/input/input.h"

namespace Script {

namespace {
engine::Vector3 Pointer() {
    engine::Vector2 p = engine::Input::mousePosition();
    return {p.x, p.y, 0};
}
}  // namespace

void TouchArea::OnPointerDown(engine::PointerEventData&) {
    OnPointerDown();
}
void TouchArea::OnPointerUp(engine::PointerEventData&) {
    OnPointerUp();
}

void TouchArea::OnPointerDown() {
    // Starting from the press position keeps the first LateUpdate from measuring movement against
    // an older point.
    prevPos = Pointer();
    isDown = isContinuousDown = true;
    isMoving = false;
}

void TouchArea::OnPointerUp() {
    prevPos = engine::Vector3::zero();
    isDown = isContinuousDown = isMoving = false;
}

void TouchArea::LateUpdate() {
    isDown = false;
    if (!isContinuousDown) return;
    engine::Vector3 now = Pointer();
    isMoving = now != prevPos;
    prevPos = now;
}

void TouchArea::OnDisable() {
    OnPointerUp();
}

}  // namespace Script
