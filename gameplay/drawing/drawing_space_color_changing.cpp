/*
 * Supplies the changing-ink base with a colour-changing pen's duration and stamp colours, asking
 * the pen afresh for each stamp.
 */
#include "gameplay/drawing/drawing_space_color_changing.h"

#include "gameplay/drawing/pen_looks.h"

namespace Script {

float DrawingSpace_ColorChanging::TakePen(DefaultPen* newPen) {
    auto* changing = dynamic_cast<IColorChangingPen*>(newPen);
    // Dropping the reference for other pens makes `InkColor` return false, and the base then draws
    // no stamp.
    colorChangingPen = changing ? newPen : nullptr;
    return changing ? changing->ChangingLength() : -1;
}

bool DrawingSpace_ColorChanging::InkColor(const BrushDrawnData& data, float factor,
                                          engine::Color& out) const {
    auto* changing = dynamic_cast<IColorChangingPen*>(colorChangingPen.get());
    if (!changing) return false;
    out = changing->Evaluate(data.NormalizedTotalRate, factor);
    return true;
}

}  // namespace Script
