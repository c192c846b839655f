/*
 * Adds speed times frame time to an angle, shifts it by one turn when it leaves 0 to 360, and
 * applies it.
 */
#include "foundation/ui/ui_simple_rotation.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace Orbisk::UI {

void UISimpleRotation::Update() {
    _rot += static_cast<float>(engine::Time::deltaTime()) * _rotationSpeed;
    if (_rot < 0) _rot += 360;
    if (_rot > 360) _rot -= 360;
    transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, _rot));
}

}  // namespace Orbisk::UI
