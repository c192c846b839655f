#pragma once
// `IPenTyped`: what the level settings read of a pen template or a drawing-space template: its
// pen type. The pen and drawing-space components implement it.
#include "engine/core/object.h"
#include "gameplay/progress/drawing_pen_type.h"

namespace Script {

class IPenTyped {
  public:
    virtual ~IPenTyped() = default;
    virtual DrawingPenType PenType() const = 0;
};

// The pen type of the first component of `object` that has one; Unknown without.
DrawingPenType PenTypeOf(const engine::Object* object);

}  // namespace Script
