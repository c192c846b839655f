/*
 * On each late update this decides whether a watched object is active on the layer, switches the
 * view camera and the picture on or off together, and only then matches the view camera to the
 * source.
 */
#include "content/overlay_layer_view.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"

namespace content {

void OverlayLayerView::LateUpdate() {
    bool on = false;
    if (layer >= 0)
        for (auto& o : watched)
            if (o && o->layer == layer && o->activeInHierarchy()) on = true;
    on = on && source && view && image;
    showing_ = on;
    if (view) view->SetEnabled(on);
    if (image) image->gameObject()->SetActive(on);
    if (!on) return;

    const int w = std::max(1, engine::Screen::width()), h = std::max(1, engine::Screen::height());
    // The texture is rebuilt only when none exists or the screen size has changed; the lower bound
    // of 1 keeps a zero-sized screen from asking for an empty texture.
    if (!target_ || target_->width() != w || target_->height() != h) {
        target_ = std::make_shared<engine::RenderTexture>(w, h, 0);
        target_->Create();
        view->SetTargetTexture(target_.get());
        image->SetTexture(target_);
    }
    engine::Transform* from = source->transform();
    engine::Transform* to = view->transform();
    to->SetPosition(from->position());
    to->SetRotation(from->rotation());
    view->orthographicSize = source->orthographicSize;
    view->nearClipPlane = source->nearClipPlane;
    view->farClipPlane = source->farClipPlane;
}

}  // namespace content
