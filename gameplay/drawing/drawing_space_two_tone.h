#pragma once
// `DrawingSpace_TwoTone`: the brush layer and the outline layer are two tones offset from the
// stamp in opposite directions along the two-tone pen's direction.
#include "gameplay/drawing/drawing_space.h"

namespace Script {

class DrawingSpace_TwoTone : public DrawingSpace {
  public:
    ENGINE_CLONEABLE(DrawingSpace_TwoTone)

    float distancePixel = 0;
    engine::Vector2 direction{-0.77f, 0.77f};

    void UpdatePenResource(DefaultPen* pen) override;
    void DrawBrush(const BrushDrawnData& data) override;
    // The outline tone, at the brush scale.
    void DrawBrushOutline(const BrushDrawnData& data) override;

  private:
    engine::Vector2 HalfOffset(const BrushDrawnData& data, float& scale) const;
};

}  // namespace Script
