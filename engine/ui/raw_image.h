#pragma once
// `RawImage`: draws any texture or render target through a uv rectangle (u right, v down, as
// the renderer reads textures). It reads the texture's pixels as they are when drawn, so a
// render target that changes shows the change in the next frame.
#include <memory>

#include "engine/core/ref.h"
#include "engine/math/rect.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

class RawImage : public Graphic {
  public:
    ENGINE_CLONEABLE(RawImage)
    Rect uvRect{0, 0, 1, 1};

    Texture* texture() const { return texture_.get(); }
    // Refers to the texture (empty once it is destroyed).
    void SetTexture(Texture* t) { texture_ = t, owned_.reset(); }
    // Also keeps it alive.
    void SetTexture(std::shared_ptr<Texture> t) { texture_ = t.get(), owned_ = std::move(t); }
    // Sizes the rectangle to the texture's pixels within the uv rectangle.
    void SetNativeSize();

    const Texture* mainTexture() const override { return texture_.get(); }
    void PopulateMesh(UIMesh& mesh) const override;

  private:
    Ref<Texture> texture_;
    std::shared_ptr<Texture> owned_;
};

}  // namespace engine
