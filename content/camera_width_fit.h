#pragma once
// `content::CameraWidthFit`: keeps an orthographic camera's view `width` world units wide on any
// screen shape (taller screens see more above and below).
#include "engine/core/behaviour.h"

namespace content {

class CameraWidthFit : public engine::Behaviour {
  public:
    ENGINE_CLONEABLE(CameraWidthFit)
    float width = 7.2f;  // world units

    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }
    void Fit();
};

}  // namespace content
