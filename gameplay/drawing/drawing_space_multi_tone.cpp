/*
 * Copies the tones and their spacing from a multi-tone pen, then draws each stamp as a centred row
 * with the main tone at one end and the extras following in list order.
 */
#include "gameplay/drawing/drawing_space_multi_tone.h"

#include "gameplay/drawing/pen_looks.h"

namespace Script {

void DrawingSpace_MultiTone::UpdatePenResource(DefaultPen* newPen) {
    DrawingSpace::UpdatePenResource(newPen);
    auto* multi = dynamic_cast<IMultiTonePen*>(newPen);
    if (!multi) return;
    additionalBrushMat = multi->AdditionalBrushMat();
    distancePixel = multi->DistancePixel();
    direction = multi->Direction();
    // Rebuilt with one entry per material, null ones included, so both lists share an index.
    additionalBrushTexture.clear();
    for (const auto& m : additionalBrushMat)
        additionalBrushTexture.emplace_back(m ? m->mainTexture() : nullptr);
    // The added one is the main tone.
    const int n = static_cast<int>(additionalBrushMat.size()) + 1;
    hasOddCount = n % 2 == 1;
    halfCount = n / 2;
}

void DrawingSpace_MultiTone::DrawBrush(const BrushDrawnData& data) {
    if (!pen) return;
    float s = pen->CalculateBrushScale(AgeOf(data)) * brushScaleFactor;
    engine::Vector2 step = direction * (s * distancePixel);
    // Positions count in steps: three tones lie at -1, 0, 1 and four at -1.5, -0.5, 0.5, 1.5, the
    // main tone being first.
    float mainAt = hasOddCount ? -halfCount : -halfCount + 0.5f;
    float firstExtraAt = hasOddCount ? -halfCount + 1.0f : -halfCount + 1.5f;
    DrawTexture(data.DrawnPoint + step * mainAt, {s, s}, brushTexture.get(), brushMat.get());
    for (size_t i = 0; i < additionalBrushMat.size(); ++i) {
        const engine::Texture* tex =
            i < additionalBrushTexture.size() ? additionalBrushTexture[i].get() : nullptr;
        DrawTexture(data.DrawnPoint + step * (firstExtraAt + static_cast<float>(i)), {s, s}, tex,
                    additionalBrushMat[i].get());
    }
}

}  // namespace Script
