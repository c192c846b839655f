#pragma once
// `QuadRenderer`: a textured quad in the object's local x-y plane drawn with a material (its main
// texture and colour). Any 3D rotation is projected orthographically by the camera.
#include "engine/math/vector2.h"
#include "engine/render/renderer.h"

namespace engine {

class QuadRenderer : public Renderer {
  public:
    ENGINE_CLONEABLE(QuadRenderer)

    Vector2 size{1, 1};         // local units
    Vector2 pivot{0.5f, 0.5f};  // normalised, (0, 0) bottom left in local space

    void Draw(const Camera& camera) override;
};

}  // namespace engine
