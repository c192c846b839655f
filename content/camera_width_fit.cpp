/*
 * Derives the orthographic half height from the wanted width: 7.2 wide at aspect 0.5 gives 7.2.
 */
#include "content/camera_width_fit.h"

#include "engine/core/object.h"
#include "engine/render/camera.h"

namespace content {

void CameraWidthFit::Fit() {
    auto* cam = GetComponent<engine::Camera>();
    if (!cam) return;
    const float aspect = cam->aspect();
    if (aspect > 0) cam->orthographicSize = width * 0.5f / aspect;
}

}  // namespace content
