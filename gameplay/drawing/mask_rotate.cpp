/*
 * Turns the picture a fixed step per update, whatever the frame time.
 */
#include "gameplay/drawing/mask_rotate.h"

namespace Script {

void MaskRotate::Update() {
    if (gradation) gradation->transform()->Rotate({0, 0, 5});
}

}  // namespace Script
