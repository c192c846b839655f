#pragma once
// `content::OverlayLayerView`: draws one layer from the pose of a source camera over the screen's
// canvases, while one of its watched objects is on that layer (the gallery's diaries during a
// chapter's opening show, over the dimmed screen). Its camera renders into a screen-sized texture
// that a full-screen picture on an overlay canvas shows; both are off the rest of the time.
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/ui/raw_image.h"

namespace content {

class OverlayLayerView : public engine::Behaviour {
  public:
    ENGINE_CLONEABLE(OverlayLayerView)

    engine::Ref<engine::Camera> source;   // whose pose and size it copies
    engine::Ref<engine::Camera> view;     // renders `layer` only, into `target`
    engine::Ref<engine::RawImage> image;  // shows `target` over the screen
    std::vector<engine::Ref<engine::Object>> watched;
    int layer = -1;

    bool Showing() const { return showing_; }
    void LateUpdate() override;

  private:
    std::shared_ptr<engine::RenderTexture> target_;
    bool showing_ = false;
};

}  // namespace content
