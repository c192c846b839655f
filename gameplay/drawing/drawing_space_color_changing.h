#pragma once
// `DrawingSpace_ColorChanging`: stamps take their colour from the colour-changing pen by their
// share of the picture and shift along its spectrum for `changingLength` seconds.
#include "gameplay/drawing/drawing_space_changing_ink.h"

namespace Script {

class DrawingSpace_ColorChanging : public DrawingSpace_ChangingInk {
  public:
    ENGINE_CLONEABLE(DrawingSpace_ColorChanging)

    engine::Ref<DefaultPen> colorChangingPen;  // empty unless the pen is a colour-changing pen

  protected:
    float TakePen(DefaultPen* pen) override;
    bool InkColor(const BrushDrawnData& data, float factor, engine::Color& out) const override;
};

}  // namespace Script
