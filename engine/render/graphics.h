#pragma once
// Immediate-mode drawing into the active render target (or the screen): pixel coordinates,
// origin at the top left, y down. A pixel is covered when its centre lies inside the shape
// (left and top edges inclusive; triangles follow the top-left rule). Textures are filtered by
// their own filter mode; minified textures with a mip chain use the nearest smaller level. With
// straight, additive and multiply blending the built-in shaders filter colour premultiplied by
// alpha, so transparent texels lend no colour to their neighbours. Vertex colours that differ
// within a triangle are interpolated per pixel (a slower path).
#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/render/shader.h"

namespace engine {

class Material;
class RenderTexture;
class Texture;

// A textured parallelogram: corners p0 (uv min), p1 (u max) and p3 (v max); p2 = p1 + p3 - p0.
struct Quad {
    Vector2 p0, p1, p3;
    Rect uv{0, 0, 1, 1};           // texture rectangle, u right, v down
    Color color = Color::white();  // multiplies the material's main colour
};

struct Vertex {
    Vector2 position;  // target pixels
    Vector2 uv;
    Color color = Color::white();
};

class Graphics {
  public:
    // The active render target, or the screen target when none is active.
    static RenderTexture& Target();

    static void Clear(Color color, bool clearDepth = true);

    /* CLIPPING (quads and triangles; not Clear, Blit or copies) */
    // Only pixels inside `rect` (target pixels, top-left origin) are drawn until cleared.
    static void SetScissor(RectInt rect);
    static void ClearScissor();
    static bool HasScissor();
    static RectInt scissor();
    // A target-sized texture whose alpha is the coverage of everything drawn until cleared:
    // each drawn pixel becomes old + (new - old) * mask alpha. Pixels outside the mask are kept.
    // Refers to the texture (empty once it is destroyed).
    static void SetMask(const Texture* mask);
    static void ClearMask();
    static const Texture* mask();

    /* TEXTURED QUADS */
    // `texture` through `material` (its main texture is ignored in favour of `texture` when set;
    // a null material draws with the default shader).
    static void DrawTexture(Rect dest, const Texture* texture, const Material* material = nullptr);
    // With a tint and a blend instead of a material.
    static void DrawTexture(Rect dest, const Texture* texture, Color tint,
                            BlendMode blend = BlendMode::StraightOver);
    // Rotated by `degrees` (clockwise on screen) about `pivot` (pixels).
    static void DrawTexture(Rect dest, float degrees, Vector2 pivot, const Texture* texture,
                            const Material* material, Color tint = Color::white());
    // The general form. texture null: the material's main texture (or plain colour).
    static void DrawQuad(const Quad& quad, const Texture* texture, const Material* material, BlendMode blend);
    static void DrawQuad(const Quad& quad, const Texture* texture, const Material* material);

    /* TRIANGLES (vertex colours multiply the material colour) */
    static void DrawTriangles(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices,
                              const Texture* texture, const Material* material);

    /* COPIES */
    // Draws `source` over the whole of `dest` through `material` (Replace without one).
    // The material's "_MainTex" reads as `source` while it runs.
    static void Blit(const Texture* source, RenderTexture* dest, const Material* material = nullptr);
    // Raw pixel copy of the overlapping top-left block (no filtering, no blending).
    static void CopyTexture(const Texture& source, Texture& dest);
};

}  // namespace engine
