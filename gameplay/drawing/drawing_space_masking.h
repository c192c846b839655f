#pragma once
// `DrawingSpace_Masking`: a drawing space whose strokes reveal the masking pen's picture, sized
// so that it always covers the space.
#include "engine/ui/image.h"
#include "gameplay/drawing/drawing_space.h"

namespace Script {

class DrawingSpace_Masking : public DrawingSpace {
  public:
    ENGINE_CLONEABLE(DrawingSpace_Masking)
    void RemapReferences(const engine::CloneMap& map) override;

    engine::Ref<engine::Image> maskedImage;

    void UpdatePenResource(DefaultPen* pen) override;
};

}  // namespace Script
