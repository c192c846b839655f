#pragma once
// `RakePen`: draws several tines per stamp; on arc edges its reach is the arc's radius.
#include "gameplay/drawing/default_pen.h"
#include "gameplay/drawing/pen_looks.h"
#include "gameplay/drawing/pen_rotatable.h"

namespace Script {

class RakePen : public DefaultPen, public IRakePen, public IPenRotatable {
  public:
    ENGINE_CLONEABLE(RakePen)

    using DrawingType = RakeDrawingType;

    float distancePixel = 15;
    int rakeCount = 3;
    DrawingType type = DrawingType::Center;

    DrawingPenType PenType() const override { return DrawingPenType::Rake; }
    float DistancePixel() const override { return distancePixel; }
    int RakeCount() const override { return rakeCount; }
    DrawingType Type() const override { return type; }
    // brushOriginScale x distancePixel x (rakeCount - 1), in pixels.
    float DistanceFromStartPoint() const override {
        return brushOriginScale * (distancePixel * static_cast<float>(rakeCount - 1));
    }
};

}  // namespace Script
