/*
 * Colours stamps by position: `Initialize` fixes two reference points from the space's size,
 * `RateAt` turns a stamp's place into a share, and the pen turns share and age into a colour.
 */
#include "gameplay/drawing/drawing_space_gradation.h"

#include <algorithm>
#include <cmath>

#include "gameplay/drawing/pen_looks.h"

namespace Script {

void DrawingSpace_Gradation::Initialize(Map* map, float factor) {
    // The base goes first, as the width and height are read right after it.
    DrawingSpace::Initialize(map, factor);
    float w = static_cast<float>(drawingSpaceWidth), h = static_cast<float>(drawingSpaceHeight);
    // A 1000 x 1000 space gives (250, 325) and (950, 875), about 890 pixels apart.
    zeroPoint = {0.25f * w, 0.325f * h};
    borderPoint = {0.95f * w, 0.875f * h};
    engine::Vector2 d = borderPoint - zeroPoint;
    zeroToBorderDistance = d.magnitude();
    zeroToBorderNormal = zeroToBorderDistance > 0 ? d / zeroToBorderDistance : engine::Vector2();
}

float DrawingSpace_Gradation::RateAt(engine::Vector2 p) const {
    // Covers a space of no size and calls before `Initialize`, which would otherwise divide by
    // zero.
    if (zeroToBorderDistance <= 0) return 0;
    engine::Vector2 v = p - zeroPoint;
    float d = v.magnitude();
    float q = v.x * zeroToBorderNormal.x + v.y * zeroToBorderNormal.y;
    return std::clamp(std::sqrt(d * d + q * q) / zeroToBorderDistance, 0.0f, 1.0f);
}

float DrawingSpace_Gradation::TakePen(DefaultPen* newPen) {
    auto* gradation = dynamic_cast<IGradationPen*>(newPen);
    gradationPen = gradation ? newPen : nullptr;
    return gradation ? gradation->ChangingLength() : -1;
}

bool DrawingSpace_Gradation::InkColor(const BrushDrawnData& data, float factor, engine::Color& out) const {
    auto* gradation = dynamic_cast<IGradationPen*>(gradationPen.get());
    if (!gradation) return false;
    out = gradation->Evaluate(RateAt(data.DrawnPoint), factor);
    return true;
}

}  // namespace Script
