/*
 * Takes the tine count and spacing when the pen changes, then draws each stamp as a row of equal
 * tines whose spacing scales with the brush.
 */
#include "gameplay/drawing/drawing_space_rake.h"

namespace Script {

void DrawingSpace_Rake::UpdatePenResource(DefaultPen* newPen) {
    DrawingSpace::UpdatePenResource(newPen);
    auto* rake = dynamic_cast<IRakePen*>(newPen);
    if (!rake) return;
    distancePixel = rake->DistancePixel();
    rakeCount = rake->RakeCount();
    halfCount = rakeCount / 2;
    hasOddCount = rakeCount % 2 != 0;
    drawingType = rake->Type();
}

void DrawingSpace_Rake::DrawBrush(const BrushDrawnData& data) {
    auto* rake = dynamic_cast<IRakePen*>(pen.get());
    if (!rake) return;
    float s = pen->CalculateBrushScale(AgeOf(data)) * brushScaleFactor;
    engine::Vector2 step = data.Direction * (s * distancePixel);
    auto tine = [&](float at) {
        DrawTexture(data.DrawnPoint + step * at, {s, s}, brushTexture.get(), brushMat.get());
    };
    const int n = rakeCount;
    // The type is asked of the pen for each stamp, while count and spacing are those stored by
    // `UpdatePenResource`.
    switch (rake->Type()) {
        case RakeDrawingType::Right:
            // The first tine sits on the stamp and the others run against its direction: 0, -1,
            // -2.
            for (int j = 0; j < n; ++j) tine(static_cast<float>(-j));
            break;
        case RakeDrawingType::Center:
            // Three tines lie at -1, 0, 1; four at -1.5, -0.5, 0.5, 1.5.
            for (int j = 0; j < n; ++j)
                tine(hasOddCount ? static_cast<float>(-halfCount + j) : -halfCount + 0.5f + j);
            break;
        case RakeDrawingType::Left: {
            // Edge indices up to 2 run against the direction, higher ones along it.
            const float side = data.EdgeIndex <= 2 ? -1.0f : 1.0f;
            for (int j = 0; j < n; ++j) tine(side * static_cast<float>(j));
            break;
        }
        default:
            break;
    }
}

}  // namespace Script
