#pragma once
// `PenPreviewTextureGenerator`: authored references for rendering a pen preview into a texture.
// It has no operations; nothing drives it.
#include <memory>

#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/ui/canvas.h"
#include "foundation/ui/behaviour_base.h"
#include "gameplay/level/game_settings.h"
#include "gameplay/level/map.h"

namespace Script {

class PenPreviewTextureGenerator : public Orbisk::Util::BehaviourBase {
  public:
    ENGINE_CLONEABLE(PenPreviewTextureGenerator)

    std::shared_ptr<GameSettings> gameSettings;
    int textureWidth = 512;
    int textureHeight = 512;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Camera> camera;
    engine::Ref<Map> previewMap;
    std::shared_ptr<engine::RenderTexture> renderTexture;
};

}  // namespace Script
