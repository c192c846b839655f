#pragma once
// `DrawingSpace_ColorChanging`: stamps take their colour from the colour-changing pen by their
// share of the picture and shift along its spectrum for `changingLength` seconds.
#include "gameplay/drawing/drawing_space.h"

namespace Script {

class IColorChangingPen;

class DrawingSpace_ColorChanging : public DrawingSpace {
  public:
    ENGINE_CLONEABLE(DrawingSpace_ColorChanging)

    engine::Ref<DefaultPen> colorChangingPen;  // empty unless the pen is a colour-changing pen
    float changingLength = 0;                  // seconds

    void UpdatePenResource(DefaultPen* pen) override;
    void CacheTexture() override;
    void ApplyBaseTexture() override;
    void DrawBrush(const BrushDrawnData& data) override;

  private:
    IColorChangingPen* ChangingPen() const;
    void DrawColored(const BrushDrawnData& data, float factor);
};

}  // namespace Script
