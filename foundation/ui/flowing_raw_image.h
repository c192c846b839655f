#pragma once
// `FlowingRawImage`: scrolls the texture rectangle of a raw image at a constant speed (texture
// rectangle units per second); shows as scrolling with a repeating texture.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/rect.h"
#include "engine/ui/raw_image.h"

namespace Orbisk::UI::Util {

class FlowingRawImage : public engine::Behaviour {
  public:
    ENGINE_CLONEABLE(FlowingRawImage)
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(_rawImage); }
    /* AUTHORED */
    engine::Ref<engine::RawImage> _rawImage;
    float _flowingSpeed_X = -0.1f;
    float _flowingSpeed_Y = 0.1f;

    void Start() override;
    void Update() override;

  private:
    engine::Rect _uvRect;
};

}  // namespace Orbisk::UI::Util
