#pragma once
// `DrawingSpace_Gradation`: stamps take their colour from the gradation pen by their place in
// the space (distance along a fixed diagonal) and shift for `changingLength` seconds.
#include "gameplay/drawing/drawing_space_changing_ink.h"

namespace Script {

class DrawingSpace_Gradation : public DrawingSpace_ChangingInk {
  public:
    ENGINE_CLONEABLE(DrawingSpace_Gradation)

    engine::Ref<DefaultPen> gradationPen;                        // empty unless the pen is a gradation pen
    engine::Vector2 zeroPoint, borderPoint, zeroToBorderNormal;  // pixels
    float zeroToBorderDistance = 0;                              // pixels

    void Initialize(Map* map, float brushScaleFactor) override;

    // The colour share of a stamp at pixel `p`, 0..1.
    float RateAt(engine::Vector2 p) const;

  protected:
    float TakePen(DefaultPen* pen) override;
    bool InkColor(const BrushDrawnData& data, float factor, engine::Color& out) const override;
};

}  // namespace Script
