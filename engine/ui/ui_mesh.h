#pragma once
// `UIMesh`: the triangles a UI graphic draws, in its rectangle's local space (canvas units,
// y up). Texture coordinates follow the renderer: u right, v down across the texture.
#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

struct UIVertex {
    Vector3 position;
    Vector2 uv;
    Color color = Color::white();
};

struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;  // triangles

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // Corners lower left, upper left, upper right, lower right with their uvs.
    void AddQuad(const Vector3 pos[4], const Vector2 uv[4], Color color);
    // An axis-aligned quad: `r` in local units, `uv` a texture rectangle (v down: uv.y is the top).
    void AddRect(const Rect& r, const Rect& uv, Color color);
};

}  // namespace engine
