/*
 * Puts the picture of a pen on an animated card. SetPreview loads the sprite by pen name, while
 * Show and Hide only fire animator triggers, so the picture is set and cleared separately from the
 * card's visibility.
 */
#include "gameplay/play/pen_preview.h"

#include "engine/core/resources.h"
#include "engine/render/sprite.h"

namespace Script {

void PenPreview::RemapReferences(const engine::CloneMap& map) {
    map.Remap(anim);
    map.Remap(frame);
    map.Remap(preview);
}

void PenPreview::SetFrameColor(engine::Color color) {
    if (frame) frame->SetColor(color);
}

void PenPreview::SetPreview(const DefaultPen* pen) {
    if (!preview || !pen) return;
    auto sprite = engine::Resources::Load<engine::Sprite>(PREVIEW_PATH + pen->gameObject()->name);
    if (sprite) {
        preview->sprite = sprite;
        preview->SetEnabled(true);
    }
}

void PenPreview::ClearPreview() {
    // Only the sprite is removed; the image component stays enabled.
    if (preview) preview->sprite = nullptr;
}

void PenPreview::Show() {
    if (anim) anim->SetTrigger("Show");
}

void PenPreview::Hide() {
    if (anim) anim->SetTrigger("Hide");
}

}  // namespace Script
