#pragma once
// `Sprite`: a rectangle of a texture with a pivot, a pixels-per-unit scale and a border (for
// sliced drawing). Rectangles are in texture pixels with the top-left origin.
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/math/rect.h"
#include "engine/math/vector4.h"

namespace engine {

class Texture;

class Sprite : public Tracked {
  public:
    // pivot is normalised within the rectangle, (0, 0) top left; border is left, top, right, bottom pixels.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
                                          Vector4 border = {});
    // A sprite of the whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture);

    std::string name;
    Texture* texture() const { return texture_.get(); }
    const std::shared_ptr<Texture>& sharedTexture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vector4 border() const { return border_; }
    // uv rectangle of `rect` in the texture (u right, v down).
    Rect uvRect() const;
    // Size in world units (rect size / pixels per unit).
    Vector2 worldSize() const;

  private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100;
    Vector4 border_;
};

}  // namespace engine
