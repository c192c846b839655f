/*
 * Draws stamps in a colour picked by their age, with the duration and the colour supplied by the
 * subclass hooks `TakePen` and `InkColor`.
 */
#include "gameplay/drawing/drawing_space_changing_ink.h"

#include "gameplay/drawing/default_pen.h"

namespace Script {

void DrawingSpace_ChangingInk::UpdatePenResource(DefaultPen* newPen) {
    DrawingSpace::UpdatePenResource(newPen);
    const float length = TakePen(newPen);
    // Negative means a pen of another class, so the last duration stays; zero is kept.
    if (length >= 0) changingLength = length;
}

void DrawingSpace_ChangingInk::CacheTexture() {
    CacheTextureOlderThan(changingLength);
}

void DrawingSpace_ChangingInk::ApplyBaseTexture() {
    // Factor 1 bakes the end colour, whatever the stamp's age.
    ApplyBaseTextureFinished([&](const BrushDrawnData& d) { DrawColored(d, 1); },
                             [&](const BrushDrawnData& d) { DrawingSpace::DrawBrushOutline(d); });
}

void DrawingSpace_ChangingInk::DrawBrush(const BrushDrawnData& data) {
    // At 0.5 s of 2 s the factor is 0.25; a zero length skips the division and gives the final
    // colour at once.
    DrawColored(data, changingLength > 0 ? AgeOf(data) / changingLength : 1);
}

void DrawingSpace_ChangingInk::DrawColored(const BrushDrawnData& data, float factor) {
    engine::Color color;
    if (!pen || !brushMat || !InkColor(data, factor, color)) return;
    brushMat->SetColor(color);
    float s = pen->CalculateBrushScale(0) * brushScaleFactor;
    DrawTexture(data.DrawnPoint, {s, s}, brushTexture.get(), brushMat.get());
}

}  // namespace Script
