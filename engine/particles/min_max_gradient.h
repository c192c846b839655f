#pragma once
// `MinMaxGradient`: a particle colour given as one colour, a gradient over normalised time, a
// random pick between two colours or two gradients, or a random point of one gradient.
#include "engine/anim/gradient.h"

namespace engine {

enum class MinMaxGradientMode { Color, Gradient, TwoColors, TwoGradients, RandomColor };

struct MinMaxGradient {
    MinMaxGradientMode mode = MinMaxGradientMode::Color;
    engine::Color color = engine::Color::white();
    engine::Color colorMin = engine::Color::white(), colorMax = engine::Color::white();
    engine::Gradient gradient, gradientMin, gradientMax;

    MinMaxGradient() = default;
    MinMaxGradient(engine::Color c) : color(c) {}  // NOLINT
    MinMaxGradient(engine::Color min, engine::Color max)
        : mode(MinMaxGradientMode::TwoColors), colorMin(min), colorMax(max) {}
    MinMaxGradient(engine::Gradient g)
        : mode(MinMaxGradientMode::Gradient), gradient(std::move(g)) {}  // NOLINT

    engine::Color Evaluate(float time, float lerp = 0) const {
        switch (mode) {
            case MinMaxGradientMode::Color:
                return color;
            case MinMaxGradientMode::Gradient:
                return gradient.Evaluate(time);
            case MinMaxGradientMode::TwoColors:
                return engine::Color::LerpUnclamped(colorMin, colorMax, lerp);
            case MinMaxGradientMode::TwoGradients:
                return engine::Color::LerpUnclamped(gradientMin.Evaluate(time), gradientMax.Evaluate(time),
                                                    lerp);
            case MinMaxGradientMode::RandomColor:
                return gradient.Evaluate(lerp);
        }
        return color;
    }
};

}  // namespace engine
