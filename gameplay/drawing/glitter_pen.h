#pragma once
// `GlitterPen`: a masking pen whose stamps grow from a minimum to a maximum scale along a curve
// for `spreadLength` seconds after they are laid.
#include "engine/anim/curve.h"
#include "gameplay/drawing/masking_pen.h"

namespace Script {

class GlitterPen : public MaskingPen, public IGlitterPen {
  public:
    ENGINE_CLONEABLE(GlitterPen)

    float spreadLength = 1.125f;  // seconds
    float spreadMinScale = 0.1584f;
    float spreadMaxScale = 0.18f;
    engine::Curve spreadScaleCurve;
    float outlineMinScale = 0.18f;
    float outlineMaxScale = 0.25f;
    engine::Curve outlineScaleCurve;

    DrawingPenType PenType() const override { return DrawingPenType::Glitter; }
    float SpreadLength() const override { return spreadLength; }
    float CalculateBrushScale(float elapsed) const override;
    float CalculateOutlineScale(float elapsed) const override;
};

}  // namespace Script
