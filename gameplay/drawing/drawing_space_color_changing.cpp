#include "gameplay/drawing/drawing_space_color_changing.h"

#include "gameplay/drawing/pen_looks.h"

namespace Script {

IColorChangingPen* DrawingSpace_ColorChanging::ChangingPen() const {
    return dynamic_cast<IColorChangingPen*>(colorChangingPen.get());
}

void DrawingSpace_ColorChanging::UpdatePenResource(DefaultPen* newPen) {
    DrawingSpace::UpdatePenResource(newPen);
    if (auto* changing = dynamic_cast<IColorChangingPen*>(newPen)) {
        colorChangingPen = newPen;
        changingLength = changing->ChangingLength();
    } else {
        colorChangingPen = nullptr;
    }
}

void DrawingSpace_ColorChanging::CacheTexture() {
    CacheTextureOlderThan(changingLength);
}

void DrawingSpace_ColorChanging::ApplyBaseTexture() {
    ApplyBaseTextureFinished([&](const BrushDrawnData& d) { DrawColored(d, 1); },
                             [&](const BrushDrawnData& d) { DrawingSpace::DrawBrushOutline(d); });
}

void DrawingSpace_ColorChanging::DrawBrush(const BrushDrawnData& data) {
    DrawColored(data, changingLength > 0 ? AgeOf(data) / changingLength : 1);
}

void DrawingSpace_ColorChanging::DrawColored(const BrushDrawnData& data, float factor) {
    IColorChangingPen* changing = ChangingPen();
    if (!changing || !pen || !brushMat) return;
    brushMat->SetColor(changing->Evaluate(data.NormalizedTotalRate, factor));
    float s = pen->CalculateBrushScale(0) * brushScaleFactor;
    DrawTexture(data.DrawnPoint, {s, s}, brushTexture.get(), brushMat.get());
}

}  // namespace Script
