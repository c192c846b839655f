#pragma once
// `MarkerPen`: the marker pen.
#include "gameplay/drawing/default_pen.h"

namespace Script {

class MarkerPen : public DefaultPen {
  public:
    ENGINE_CLONEABLE(MarkerPen)

    DrawingPenType PenType() const override { return DrawingPenType::Marker; }
};

}  // namespace Script
