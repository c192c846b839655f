#pragma once
// `UISimpleRotation`: spins its object about its z axis at a constant speed (degrees per second).
#include "engine/core/behaviour.h"

namespace Orbisk::UI {

class UISimpleRotation : public engine::Behaviour {
  public:
    ENGINE_CLONEABLE(UISimpleRotation)
    float RotationSpeed() const { return _rotationSpeed; }
    void SetRotationSpeed(float v) { _rotationSpeed = v; }
    /* AUTHORED */
    float _rotationSpeed = 0;

    void Update() override;
    float Angle() const { return _rot; }
    void SetAngle(float rot) { _rot = rot; }

  private:
    float _rot = 0;
};

}  // namespace Orbisk::UI
