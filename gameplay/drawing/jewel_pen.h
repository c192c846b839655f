#pragma once
// `JewelPen`: the jewel pen.
#include "gameplay/drawing/default_pen.h"

namespace Script {

class JewelPen : public DefaultPen {
  public:
    ENGINE_CLONEABLE(JewelPen)

    DrawingPenType PenType() const override { return DrawingPenType::Jewel; }
};

}  // namespace Script
