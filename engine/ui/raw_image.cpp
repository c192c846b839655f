/*
 * Hands the rectangle, uv rectangle and tint to the mesh, and can size the rectangle from the
 * texture.
 */
#include "engine/ui/raw_image.h"

#include "engine/ui/rect_transform.h"

namespace engine {

void RawImage::PopulateMesh(UIMesh& mesh) const {
    RectTransform* r = rectTransform();
    if (!r) return;
    mesh.AddRect(r->rect(), uvRect, color());
}

void RawImage::SetNativeSize() {
    RectTransform* r = rectTransform();
    Texture* t = texture_.get();
    if (!r || !t) return;
    // With both anchors at one point, sizeDelta alone is the size.
    r->SetAnchorMax(r->anchorMin());
    r->SetSizeDelta({t->width() * uvRect.width, t->height() * uvRect.height});
}

}  // namespace engine
