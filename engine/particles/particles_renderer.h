#pragma once
// `ParticlesRenderer`: draws the `Particles` on its object as camera-facing textured quads (the
// material's main texture, cut to each particle's texture-sheet cell, tinted by its colour).
#include "engine/render/renderer.h"

namespace engine {

class ParticlesRenderer : public Renderer {
  public:
    ENGINE_CLONEABLE(ParticlesRenderer)

    void Draw(const Camera& camera) override;
};

}  // namespace engine
