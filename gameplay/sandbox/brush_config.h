#pragma once
// `BrushConfig`: the brush of the free-drawing canvas (colour, brush texture, size).
#include "engine/math/color.h"

namespace engine {
class Texture;
}

namespace SimpleDrawCanvas::Domain {

struct BrushConfig {
    engine::Color Color{0, 0, 0, 1};
    engine::Texture* Brush = nullptr;  // none: a solid square
    float BrushSize = 1;

    static BrushConfig DefaultConfig() { return {}; }
};

}  // namespace SimpleDrawCanvas::Domain
