#pragma once
// `DrawingSpace_Brush`: a drawing space that gives the masking pen's picture to its masked
// image as it is (the template sizes the image).
#include "engine/ui/image.h"
#include "gameplay/drawing/drawing_space.h"

namespace Script {

class DrawingSpace_Brush : public DrawingSpace {
  public:
    ENGINE_CLONEABLE(DrawingSpace_Brush)
    void RemapReferences(const engine::CloneMap& map) override;

    engine::Ref<engine::Image> maskedImage;

    void UpdatePenResource(DefaultPen* pen) override;
};

}  // namespace Script
