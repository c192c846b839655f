#pragma once
// `NeonPen`: the plain glowing pen.
#include "gameplay/drawing/default_pen.h"

namespace Script {

class NeonPen : public DefaultPen {
  public:
    ENGINE_CLONEABLE(NeonPen)

    DrawingPenType PenType() const override { return DrawingPenType::Neon; }
};

}  // namespace Script
