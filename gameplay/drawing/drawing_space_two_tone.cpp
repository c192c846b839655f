/*
 * Splits a stamp into two tones, each moved half the spacing from its centre, one by the brush
 * pass and one by the outline pass.
 */
#include "gameplay/drawing/drawing_space_two_tone.h"

#include "gameplay/drawing/pen_looks.h"

namespace Script {

void DrawingSpace_TwoTone::UpdatePenResource(DefaultPen* newPen) {
    DrawingSpace::UpdatePenResource(newPen);
    if (auto* two = dynamic_cast<ITwoTonePen*>(newPen)) {
        distancePixel = two->DistancePixel();
        direction = two->Direction();
    }
}

// Needs a pen, which both callers check first. At scale 0.5 and spacing 20, direction (-0.77,
// 0.77) gives (-3.85, 3.85); `scale` returns the size to draw at.
engine::Vector2 DrawingSpace_TwoTone::HalfOffset(const BrushDrawnData& data, float& scale) const {
    scale = pen->CalculateBrushScale(AgeOf(data)) * brushScaleFactor;
    return direction * (scale * distancePixel) * 0.5f;
}

void DrawingSpace_TwoTone::DrawBrush(const BrushDrawnData& data) {
    if (!pen) return;
    float s = 0;
    engine::Vector2 half = HalfOffset(data, s);
    DrawTexture(data.DrawnPoint + half, {s, s}, brushTexture.get(), brushMat.get());
}

void DrawingSpace_TwoTone::DrawBrushOutline(const BrushDrawnData& data) {
    if (!pen) return;
    float s = 0;
    engine::Vector2 half = HalfOffset(data, s);
    DrawTexture(data.DrawnPoint - half, {s, s}, brushOutlineTexture.get(), brushOutlineMat.get());
}

}  // namespace Script
