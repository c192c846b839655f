/*
 * Turns a stamp's age into its brush or outline scale, each with its own range, curve and origin
 * scale.
 */
#include "gameplay/drawing/glitter_pen.h"

#include "engine/math/mathf.h"

namespace Script {

namespace {
float Grown(float elapsed, float length, float from, float to, const engine::Curve& curve) {
    // Half of the length gives 0.5, later ages stay at 1, and a zero length counts as fully grown.
    float t = engine::Mathf::Clamp01(length != 0 ? elapsed / length : 1.0f);
    return engine::Mathf::Lerp(from, to, curve.Evaluate(t));
}
}  // namespace

float GlitterPen::CalculateBrushScale(float elapsed) const {
    return Grown(elapsed, spreadLength, spreadMinScale, spreadMaxScale, spreadScaleCurve) * brushOriginScale;
}

float GlitterPen::CalculateOutlineScale(float elapsed) const {
    return Grown(elapsed, spreadLength, outlineMinScale, outlineMaxScale, outlineScaleCurve) *
           outlineOriginScale;
}

}  // namespace Script
