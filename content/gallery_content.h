#pragma once
// The gallery of the game scene: a world-space canvas of chapter pages with their photos, diary
// covers and flying photos, the title, page dots and arrows, the special-level photos and their
// sparkles, and the view that draws the diaries over the dimmed screen while a chapter opens.
#include <array>
#include <memory>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "gameplay/level/game_settings.h"
#include "meta/gallery/gallery.h"

namespace content {

struct GalleryParts {
    Script::Gallery* gallery = nullptr;
    std::array<engine::Object*, 3> diaryGroups{};  // one per pooled page, also the director's
};

// Builds the gallery under `root` (a pose whose x-y plane faces `camera`; one canvas unit is
// 1/300 world unit), with `camera` as its event camera. The diaries move to the layer "OverlayUI"
// while a chapter opens; an overlay camera then draws that layer from `camera`'s pose over the
// screen's canvases (sorting order `overlayOrder`). The caller sets the gallery's panel and level
// controller.
GalleryParts BuildGallery(engine::Transform* root, engine::Camera* camera,
                          std::shared_ptr<Script::GameSettings> settings, int overlayOrder = 1);

}  // namespace content
