#pragma once
// `SpriteRenderer`: draws a sprite in the world at its transform, tinted and optionally flipped.
#include <memory>

#include "engine/math/color.h"
#include "engine/render/renderer.h"

namespace engine {

class Sprite;

class SpriteRenderer : public Renderer {
  public:
    ENGINE_CLONEABLE(SpriteRenderer)

    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    void Draw(const Camera& camera) override;
};

}  // namespace engine
