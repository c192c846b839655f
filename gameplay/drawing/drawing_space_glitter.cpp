/*
 * Takes the spread time from the glitter pen as the age limit for caching, and bakes stamps at
 * their end size instead of their size at that moment.
 */
#include "gameplay/drawing/drawing_space_glitter.h"

#include "gameplay/drawing/pen_looks.h"

namespace Script {

namespace {
// Seconds, meant to lie past the whole spread: with `GlitterPen` at 1.125 s, 999 / 1.125 = 888 is
// clamped to 1, the end of the curve.
constexpr float kFinishedAge = 999;
}

void DrawingSpace_Glitter::UpdatePenResource(DefaultPen* newPen) {
    DrawingSpace_Masking::UpdatePenResource(newPen);
    if (auto* glitter = dynamic_cast<IGlitterPen*>(newPen)) spreadLength = glitter->SpreadLength();
}

void DrawingSpace_Glitter::CacheTexture() {
    CacheTextureOlderThan(spreadLength);
}

void DrawingSpace_Glitter::ApplyBaseTexture() {
    ApplyBaseTextureFinished(
        [&](const BrushDrawnData& d) {
            if (!pen) return;
            float s = pen->CalculateBrushScale(kFinishedAge) * brushScaleFactor;
            DrawTexture(d.DrawnPoint, {s, s}, brushTexture.get(), brushMat.get());
        },
        [&](const BrushDrawnData& d) {
            if (!pen) return;
            float s = pen->CalculateOutlineScale(kFinishedAge) * brushScaleFactor;
            DrawTexture(d.DrawnPoint, {s, s}, brushOutlineTexture.get(), brushOutlineMat.get());
        });
}

}  // namespace Script
