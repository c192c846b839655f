/*
 * Turns a sprite into one quad: three corners around the pivot go through the transform and the
 * camera to target pixels.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

void SpriteRenderer::Draw(const Camera& camera) {
    if (!sprite || !sprite->texture()) return;
    Vector2 size = sprite->worldSize(), pivot = sprite->pivot();
    // Local y runs up, the pivot down: size (2, 4) and pivot (0.5, 0.25) give left -1, top 1,
    // bottom -3.
    float left = -pivot.x * size.x, top = pivot.y * size.y;
    Transform* t = transform();
    auto px = [&](float x, float y) {
        Vector3 p = camera.WorldToTargetPixel(t->TransformPoint(Vector3(x, y, 0)));
        return Vector2(p.x, p.y);
    };
    Quad q;
    q.p0 = px(left, top);
    q.p1 = px(left + size.x, top);
    q.p3 = px(left, top - size.y);
    q.uv = sprite->uvRect();
    // Starting at the far edge with a negative width mirrors the image without moving the corners.
    if (flipX) q.uv = {q.uv.x + q.uv.width, q.uv.y, -q.uv.width, q.uv.height};
    if (flipY) q.uv = {q.uv.x, q.uv.y + q.uv.height, q.uv.width, -q.uv.height};
    q.color = color;
    Graphics::DrawQuad(q, sprite->texture(), sharedMaterial_.get());
}

}  // namespace engine
