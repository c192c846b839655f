#pragma once
// `SpectrumLook`: the colour fields shared by the colour-changing and gradation pens and the colour
// they give a stamp by its start share and its age factor.
#include <optional>

#include "engine/anim/curve.h"
#include "engine/anim/gradient.h"
#include "engine/math/color.h"

namespace Script {

struct SpectrumLook {
    float spectrumChangeRate = 0.4f;
    float changingLength = 1;  // seconds
    engine::Curve changingCurve;
    std::optional<engine::Gradient> colorSpectrum;  // empty: every stamp is white

    // The spectrum at changingCurve(clamp01(clamp01(factor) * rate + (1 - rate) * start)).
    engine::Color Evaluate(float start, float factor) const;
};

}  // namespace Script
