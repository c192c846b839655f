#pragma once
// `MultiTonePen`: lays extra tones (its own coloured copies of the additional materials) side by
// side with the brush along a fixed direction.
#include <memory>
#include <vector>

#include "gameplay/drawing/default_pen.h"
#include "gameplay/drawing/pen_looks.h"

namespace Script {

class MultiTonePen : public DefaultPen, public IMultiTonePen {
  public:
    ENGINE_CLONEABLE(MultiTonePen)

    std::vector<std::shared_ptr<engine::Material>> additionalBrushMat;
    std::vector<engine::Color> additionalMatMainColor;  // one per material
    float distancePixel = 15;
    engine::Vector2 direction{-0.77f, 0.77f};

    DrawingPenType PenType() const override { return DrawingPenType::MultiTone; }
    // The base preparation, then a coloured copy of every additional material.
    void Initialize() override;
    const std::vector<std::shared_ptr<engine::Material>>& AdditionalBrushMat() const override {
        return additionalBrushMat;
    }
    float DistancePixel() const override { return distancePixel; }
    engine::Vector2 Direction() const override { return direction; }
};

}  // namespace Script
