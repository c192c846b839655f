#pragma once
// `ColorChangingPen`: ink that shifts along its spectrum as it dries, starting where the stamp lies in the
// whole picture.
#include "gameplay/drawing/default_pen.h"
#include "gameplay/drawing/pen_looks.h"
#include "gameplay/drawing/spectrum_look.h"

namespace Script {

class ColorChangingPen : public DefaultPen, public IColorChangingPen, public SpectrumLook {
  public:
    ENGINE_CLONEABLE(ColorChangingPen)

    DrawingPenType PenType() const override { return DrawingPenType::ColorChanging; }
    float ChangingLength() const override { return changingLength; }
    engine::Color Evaluate(float start, float factor) const override {
        return SpectrumLook::Evaluate(start, factor);
    }
};

}  // namespace Script
