/*
 * Pairs a texture with a pixel rectangle, pivot and scale, and derives from them the uv rectangle
 * and world size used for drawing.
 */
#include "engine/render/sprite.h"

#include "engine/render/texture.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border) {
    auto s = std::make_shared<Sprite>();
    if (texture) s->name = texture->name;
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    // Keeps the divisor in worldSize above zero: 0, negative or NaN scales become 100.
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    s->border_ = border;
    return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture) {
    // Read the size before the move below empties `texture`.
    Rect r = texture ? Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()))
                     : Rect();
    return Create(std::move(texture), r);
}

Rect Sprite::uvRect() const {
    // A missing or zero-sized texture would divide by zero below.
    if (!texture_ || texture_->width() == 0 || texture_->height() == 0) return {0, 0, 1, 1};
    float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

Vector2 Sprite::worldSize() const {
    return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_};
}

}  // namespace engine
