#include "gameplay/drawing/default_pen.h"

namespace Script {

float DefaultPen::CalculateBrushScale(float) const {
    return brushOriginScale;
}

float DefaultPen::CalculateOutlineScale(float) const {
    return outlineOriginScale;
}

}  // namespace Script
