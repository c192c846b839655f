#pragma once
// `Segment`: one straight piece of a stroke between two screen positions (pixels).
#include "engine/math/vector2.h"

namespace SimpleDrawCanvas::Domain {

struct Segment {
    engine::Vector2 Start;
    engine::Vector2 End;
};

}  // namespace SimpleDrawCanvas::Domain
