#pragma once
// `BrushDrawnData`: one queued brush stamp of a drawing space, in texture pixels.
#include "engine/math/vector2.h"

namespace Script {

struct BrushDrawnData {
    int EdgeIndex = -1;             // -1 pre-drawn, else the player-edge index
    float DrawnAt = 0;              // game seconds (with the caller's offset)
    engine::Vector2 DrawnPoint;     // stamp centre, pixels from the top left
    engine::Vector2 Direction;      // as the caller passed it (not normalised)
    float NormalizedTotalRate = 0;  // share of the whole picture drawn up to here, 0..1
};

}  // namespace Script
