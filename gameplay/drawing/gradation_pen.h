#pragma once
// `GradationPen`: ink coloured by its place in the drawing space, shifting along the spectrum as it dries.
#include "gameplay/drawing/default_pen.h"
#include "gameplay/drawing/pen_looks.h"
#include "gameplay/drawing/spectrum_look.h"

namespace Script {

class GradationPen : public DefaultPen, public IGradationPen, public SpectrumLook {
  public:
    ENGINE_CLONEABLE(GradationPen)

    DrawingPenType PenType() const override { return DrawingPenType::Gradation; }
    float ChangingLength() const override { return changingLength; }
    engine::Color Evaluate(float start, float factor) const override {
        return SpectrumLook::Evaluate(start, factor);
    }
};

}  // namespace Script
