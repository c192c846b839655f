#pragma once
// `BrushPen`: a masking pen whose strokes paint the picture like a brush.
#include "gameplay/drawing/masking_pen.h"

namespace Script {

class BrushPen : public MaskingPen {
  public:
    ENGINE_CLONEABLE(BrushPen)

    DrawingPenType PenType() const override { return DrawingPenType::Brush; }
};

}  // namespace Script
