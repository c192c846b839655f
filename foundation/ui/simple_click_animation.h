#pragma once
// `SimpleClickAnimation`: plays a short scale bounce on its object when its button is clicked
// (an authored click event calls OnClickButton).
#include "engine/anim/curve.h"
#include "engine/core/behaviour.h"
#include "engine/core/routine.h"
#include "engine/math/vector3.h"

namespace engine {
class Button;
}

namespace Orbisk::UIv2 {

class SimpleClickAnimation : public engine::Behaviour {
  public:
    ENGINE_CLONEABLE(SimpleClickAnimation)
    enum class EAnimationStyle { Bounce = 0 };
    // Starts and ends at 1, peaks at about 1.2 near 0.3.
    static engine::Curve BasicCurve();

    /* AUTHORED */
    EAnimationStyle _style = EAnimationStyle::Bounce;
    float _duration = 0.25f;
    engine::Curve _curve = BasicCurve();

    void OnClickButton(engine::Button* button);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool IsBouncing() const { return static_cast<bool>(_coPlayAnimation); }

  private:
    engine::Routine Co_PlayBounce();
    engine::RoutineHandle _coPlayAnimation;
    engine::Vector3 _orgScale;
};

}  // namespace Orbisk::UIv2
