#pragma once
// `TwoTonePen`: the brush and outline layers laid apart in opposite directions.
#include "gameplay/drawing/default_pen.h"
#include "gameplay/drawing/pen_looks.h"

namespace Script {

class TwoTonePen : public DefaultPen, public ITwoTonePen {
  public:
    ENGINE_CLONEABLE(TwoTonePen)

    float distancePixel = 15;
    engine::Vector2 direction{-0.77f, 0.77f};

    DrawingPenType PenType() const override { return DrawingPenType::TwoTone; }
    float DistancePixel() const override { return distancePixel; }
    engine::Vector2 Direction() const override { return direction; }
};

}  // namespace Script
