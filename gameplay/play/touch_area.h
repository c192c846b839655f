#pragma once
// `TouchArea`: the UI element over the drawing area that reports the finger: down this frame,
// held, and moved since the previous frame. Positions are screen pixels (bottom-left origin).
#include "engine/math/vector3.h"
#include "engine/ui/event_handlers.h"
#include "foundation/ui/behaviour_base.h"

namespace Script {

class TouchArea : public Orbisk::Util::BehaviourBase,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler {
  public:
    ENGINE_CLONEABLE(TouchArea)

    engine::Vector3 prevPos;
    bool isDown = false;            // from a pointer-down until the end of that frame
    bool isContinuousDown = false;  // while the pointer is held
    bool isMoving = false;          // the held pointer moved since the previous frame

    bool IsDown() const { return isDown; }
    bool IsContinuousDown() const { return isContinuousDown; }
    bool IsMovingPoint() const { return isMoving; }

    // Pointer events; also callable directly (the level-end callback lifts a stale stroke).
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerDown();
    void OnPointerUp();

    // Clears the down flag and tracks movement of the held pointer.
    void LateUpdate() override;
    // A deactivated area hears no pointer-up: it forgets the finger.
    void OnDisable() override;
};

}  // namespace Script
