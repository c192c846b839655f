#pragma once
// `ScratchPen`: a masking pen that scratches the picture free.
#include "gameplay/drawing/masking_pen.h"

namespace Script {

class ScratchPen : public MaskingPen {
  public:
    ENGINE_CLONEABLE(ScratchPen)

    DrawingPenType PenType() const override { return DrawingPenType::Scratch; }
};

}  // namespace Script
