#pragma once
// `StarPen`: a neon pen with its own renderer template.
#include "gameplay/drawing/neon_pen.h"

namespace Script {

class StarPen : public NeonPen {
  public:
    ENGINE_CLONEABLE(StarPen)

    DrawingPenType PenType() const override { return DrawingPenType::Star; }
};

}  // namespace Script
