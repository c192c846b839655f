#pragma once
// `DrawingSpace_Glitter`: a masking space whose stamps grow with the glitter pen's scale curve
// for `spreadLength` seconds before they are baked.
#include "gameplay/drawing/drawing_space_masking.h"

namespace Script {

class DrawingSpace_Glitter : public DrawingSpace_Masking {
  public:
    ENGINE_CLONEABLE(DrawingSpace_Glitter)

    float spreadLength = 0;  // seconds

    void UpdatePenResource(DefaultPen* pen) override;
    void CacheTexture() override;
    void ApplyBaseTexture() override;
};

}  // namespace Script
