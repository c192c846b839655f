#include "gameplay/drawing/drawing_space_gradation.h"

#include <algorithm>
#include <cmath>

#include "gameplay/drawing/pen_looks.h"

namespace Script {

IGradationPen* DrawingSpace_Gradation::GradationPenLook() const {
    return dynamic_cast<IGradationPen*>(gradationPen.get());
}

void DrawingSpace_Gradation::Initialize(Map* map, float factor) {
    DrawingSpace::Initialize(map, factor);
    float w = static_cast<float>(drawingSpaceWidth), h = static_cast<float>(drawingSpaceHeight);
    zeroPoint = {0.25f * w, 0.325f * h};
    borderPoint = {0.95f * w, 0.875f * h};
    engine::Vector2 d = borderPoint - zeroPoint;
    zeroToBorderDistance = d.magnitude();
    zeroToBorderNormal = zeroToBorderDistance > 0 ? d / zeroToBorderDistance : engine::Vector2();
}

float DrawingSpace_Gradation::RateAt(engine::Vector2 p) const {
    if (zeroToBorderDistance <= 0) return 0;
    engine::Vector2 v = p - zeroPoint;
    float d = v.magnitude();
    float q = v.x * zeroToBorderNormal.x + v.y * zeroToBorderNormal.y;
    return std::clamp(std::sqrt(d * d + q * q) / zeroToBorderDistance, 0.0f, 1.0f);
}

void DrawingSpace_Gradation::UpdatePenResource(DefaultPen* newPen) {
    DrawingSpace::UpdatePenResource(newPen);
    if (auto* gradation = dynamic_cast<IGradationPen*>(newPen)) {
        gradationPen = newPen;
        changingLength = gradation->ChangingLength();
    } else {
        gradationPen = nullptr;
    }
}

void DrawingSpace_Gradation::CacheTexture() {
    CacheTextureOlderThan(changingLength);
}

void DrawingSpace_Gradation::ApplyBaseTexture() {
    ApplyBaseTextureFinished([&](const BrushDrawnData& d) { DrawColored(d, 1); },
                             [&](const BrushDrawnData& d) { DrawingSpace::DrawBrushOutline(d); });
}

void DrawingSpace_Gradation::DrawBrush(const BrushDrawnData& data) {
    DrawColored(data, changingLength > 0 ? AgeOf(data) / changingLength : 1);
}

void DrawingSpace_Gradation::DrawColored(const BrushDrawnData& data, float factor) {
    IGradationPen* gradation = GradationPenLook();
    if (!gradation || !pen || !brushMat) return;
    brushMat->SetColor(gradation->Evaluate(RateAt(data.DrawnPoint), factor));
    float s = pen->CalculateBrushScale(0) * brushScaleFactor;
    DrawTexture(data.DrawnPoint, {s, s}, brushTexture.get(), brushMat.get());
}

}  // namespace Script
