#pragma once
// `DrawingSpace_MultiTone`: each stamp lays the main tone and the multi-tone pen's extra tones
// side by side along the pen's fixed direction, centred on the stamp.
#include <memory>
#include <vector>

#include "gameplay/drawing/drawing_space.h"

namespace Script {

class DrawingSpace_MultiTone : public DrawingSpace {
  public:
    ENGINE_CLONEABLE(DrawingSpace_MultiTone)

    std::vector<std::shared_ptr<engine::Material>> additionalBrushMat;
    std::vector<engine::Ref<engine::Texture>> additionalBrushTexture;
    float distancePixel = 0;
    bool hasOddCount = false;  // tones in all, main included
    int halfCount = 0;
    engine::Vector2 direction{-0.77f, 0.77f};

    void UpdatePenResource(DefaultPen* pen) override;
    void DrawBrush(const BrushDrawnData& data) override;
};

}  // namespace Script
