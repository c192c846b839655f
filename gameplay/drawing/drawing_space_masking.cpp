/*
 * Fits the masking pen's picture to the drawing space by one uniform scale, so its proportions are
 * kept.
 */
#include "gameplay/drawing/drawing_space_masking.h"

#include "gameplay/drawing/pen_looks.h"

namespace Script {

void DrawingSpace_Masking::RemapReferences(const engine::CloneMap& map) {
    DrawingSpace::RemapReferences(map);
    map.Remap(maskedImage);
}

void DrawingSpace_Masking::UpdatePenResource(DefaultPen* newPen) {
    DrawingSpace::UpdatePenResource(newPen);
    auto* masking = dynamic_cast<IMaskingPen*>(newPen);
    if (!masking || !maskedImage) return;
    maskedImage->sprite = masking->MaksedTexture();
    // Must precede reading the size, which is taken from the new sprite.
    maskedImage->SetNativeSize();
    engine::Vector2 size =
        maskedImage->rectTransform() ? maskedImage->rectTransform()->size() : engine::Vector2();
    float k = 0.15f;
    if (size.x > 0 && k * size.x < drawingSpaceWidth) k = drawingSpaceWidth / size.x;
    // Tests the scale the width may have raised, so it can only grow: a 1000 x 500 picture in a
    // 512 x 512 space goes from 0.15 to 0.512, then 1.024.
    if (size.y > 0 && k * size.y < drawingSpaceHeight) k = drawingSpaceHeight / size.y;
    maskedImage->transform()->SetLocalScale({k, k, k});
}

}  // namespace Script
