#pragma once
// `FeltTipPen`: the felt-tip pen.
#include "gameplay/drawing/default_pen.h"

namespace Script {

class FeltTipPen : public DefaultPen {
  public:
    ENGINE_CLONEABLE(FeltTipPen)

    DrawingPenType PenType() const override { return DrawingPenType::FeltTip; }
};

}  // namespace Script
