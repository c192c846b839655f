/*
 * Start copies the image's rectangle, and Update shifts that copy and writes it back whole,
 * overwriting changes made to the image's rectangle elsewhere.
 */
#include "foundation/ui/flowing_raw_image.h"

#include "engine/core/time.h"

namespace Orbisk::UI::Util {

void FlowingRawImage::Start() {
    if (_rawImage) _uvRect = _rawImage->uvRect;
}

void FlowingRawImage::Update() {
    if (!_rawImage) return;
    float dt = static_cast<float>(engine::Time::deltaTime());
    _uvRect.x += _flowingSpeed_X * dt;
    _uvRect.y += _flowingSpeed_Y * dt;
    _rawImage->uvRect = _uvRect;
}

}  // namespace Orbisk::UI::Util
