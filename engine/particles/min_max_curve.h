#pragma once
// `MinMaxCurve`: a particle setting given as a constant, a random pick between two constants,
// a curve over normalised time, or a random blend between two curves.
#include "engine/anim/curve.h"

namespace engine {

enum class MinMaxCurveMode { Constant, Curve, TwoCurves, TwoConstants };

struct MinMaxCurve {
    MinMaxCurveMode mode = MinMaxCurveMode::Constant;
    float constant = 0;
    float constantMin = 0, constantMax = 0;
    Curve curve, curveMin, curveMax;
    float curveMultiplier = 1;

    MinMaxCurve() = default;
    MinMaxCurve(float value) : constant(value) {}  // NOLINT: a plain number reads as a constant
    MinMaxCurve(float min, float max)
        : mode(MinMaxCurveMode::TwoConstants), constantMin(min), constantMax(max) {}
    MinMaxCurve(float multiplier, Curve c)
        : mode(MinMaxCurveMode::Curve), curve(std::move(c)), curveMultiplier(multiplier) {}
    MinMaxCurve(float multiplier, Curve min, Curve max)
        : mode(MinMaxCurveMode::TwoCurves),
          curveMin(std::move(min)),
          curveMax(std::move(max)),
          curveMultiplier(multiplier) {}

    // Value at normalised `time`; `lerp` (0..1) picks between the two constants or curves.
    float Evaluate(float time, float lerp = 0) const {
        switch (mode) {
            case MinMaxCurveMode::Constant:
                return constant;
            case MinMaxCurveMode::TwoConstants:
                return constantMin + (constantMax - constantMin) * lerp;
            case MinMaxCurveMode::Curve:
                return curve.Evaluate(time) * curveMultiplier;
            case MinMaxCurveMode::TwoCurves: {
                float a = curveMin.Evaluate(time), b = curveMax.Evaluate(time);
                return (a + (b - a) * lerp) * curveMultiplier;
            }
        }
        return constant;
    }
};

}  // namespace engine
