#pragma once
// `MaskingPen`: a pen whose strokes reveal a picture (the masking renderers show `maskedTexture`).
#include <memory>

#include "engine/render/sprite.h"
#include "gameplay/drawing/default_pen.h"
#include "gameplay/drawing/pen_looks.h"

namespace Script {

class MaskingPen : public DefaultPen, public IMaskingPen {
  public:
    std::shared_ptr<engine::Sprite> maskedTexture;

    std::shared_ptr<engine::Sprite> MaksedTexture() const override { return maskedTexture; }
};

}  // namespace Script
