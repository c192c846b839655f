#pragma once
// `DummyPen`: the pen of no type that the shop screens wear skins on for previews.
#include "gameplay/drawing/default_pen.h"

namespace Script {

class DummyPen : public DefaultPen {
  public:
    ENGINE_CLONEABLE(DummyPen)

    DrawingPenType PenType() const override { return DrawingPenType::Unknown; }
};

}  // namespace Script
