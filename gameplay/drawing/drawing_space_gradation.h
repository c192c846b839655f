#pragma once
// `DrawingSpace_Gradation`: stamps take their colour from the gradation pen by their place in
// the space (distance along a fixed diagonal) and shift for `changingLength` seconds.
#include "gameplay/drawing/drawing_space.h"

namespace Script {

class IGradationPen;

class DrawingSpace_Gradation : public DrawingSpace {
  public:
    ENGINE_CLONEABLE(DrawingSpace_Gradation)

    engine::Ref<DefaultPen> gradationPen;                        // empty unless the pen is a gradation pen
    float changingLength = 0;                                    // seconds
    engine::Vector2 zeroPoint, borderPoint, zeroToBorderNormal;  // pixels
    float zeroToBorderDistance = 0;                              // pixels

    void Initialize(Map* map, float brushScaleFactor) override;
    void UpdatePenResource(DefaultPen* pen) override;
    void CacheTexture() override;
    void ApplyBaseTexture() override;
    void DrawBrush(const BrushDrawnData& data) override;

    // The colour share of a stamp at pixel `p`, 0..1.
    float RateAt(engine::Vector2 p) const;

  private:
    IGradationPen* GradationPenLook() const;
    void DrawColored(const BrushDrawnData& data, float factor);
};

}  // namespace Script
