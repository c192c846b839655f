/*
 * Passes the pen's picture to `maskedImage` on each pen update; a pen that is no masking pen
 * leaves the image's present picture in place.
 */
#include "gameplay/drawing/drawing_space_brush.h"

#include "gameplay/drawing/pen_looks.h"

namespace Script {

void DrawingSpace_Brush::RemapReferences(const engine::CloneMap& map) {
    DrawingSpace::RemapReferences(map);
    map.Remap(maskedImage);
}

void DrawingSpace_Brush::UpdatePenResource(DefaultPen* newPen) {
    DrawingSpace::UpdatePenResource(newPen);
    if (auto* masking = dynamic_cast<IMaskingPen*>(newPen); masking && maskedImage)
        maskedImage->sprite = masking->MaksedTexture();
}

}  // namespace Script
