/*
 * Turns a stamp's start share and age factor into a colour by blending them, shaping the result
 * with a curve and sampling the gradient.
 */
#include "gameplay/drawing/spectrum_look.h"

#include "engine/math/mathf.h"

namespace Script {

engine::Color SpectrumLook::Evaluate(float start, float factor) const {
    if (!colorSpectrum) return engine::Color::white();
    float f = engine::Mathf::Clamp01(factor);
    // With rate 0.4, start 0.5 and factor 1, t is 0.4 + 0.3 = 0.7.
    float t = engine::Mathf::Clamp01(f * spectrumChangeRate + (1 - spectrumChangeRate) * start);
    return colorSpectrum->Evaluate(changingCurve.Evaluate(t));
}

}  // namespace Script
