#pragma once
// `DrawingSpace_Rake`: each stamp draws the rake pen's tines in a row along the stamp's
// direction, placed left of, around or right of the stamp by the pen's drawing type.
#include "gameplay/drawing/drawing_space.h"
#include "gameplay/drawing/pen_looks.h"

namespace Script {

class DrawingSpace_Rake : public DrawingSpace {
  public:
    ENGINE_CLONEABLE(DrawingSpace_Rake)

    float distancePixel = 0;
    int rakeCount = 0;
    int halfCount = 0;
    bool hasOddCount = false;
    RakeDrawingType drawingType = RakeDrawingType::Center;

    void UpdatePenResource(DefaultPen* pen) override;
    // Draws nothing unless the pen in hand is a rake pen.
    void DrawBrush(const BrushDrawnData& data) override;
};

}  // namespace Script
