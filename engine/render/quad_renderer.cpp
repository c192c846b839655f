/*
 * Projects three corners of a local rectangle to target pixels and draws the quad they define with
 * the shared material.
 */
#include "engine/render/quad_renderer.h"

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"

namespace engine {

void QuadRenderer::Draw(const Camera& camera) {
    // Places the pivot at the local origin: size (2, 1) with pivot (0.5, 0.5) puts the bottom left
    // at (-1, -0.5).
    float left = -pivot.x * size.x, bottom = -pivot.y * size.y;
    Transform* t = transform();
    auto px = [&](float x, float y) {
        Vector3 p = camera.WorldToTargetPixel(t->TransformPoint(Vector3(x, y, 0)));
        return Vector2(p.x, p.y);
    };
    Quad q;
    q.p0 = px(left, bottom + size.y);
    q.p1 = px(left + size.x, bottom + size.y);
    q.p3 = px(left, bottom);
    Graphics::DrawQuad(q, nullptr, sharedMaterial_.get());
}

}  // namespace engine
