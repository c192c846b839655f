/*
 * Derives a root canvas's scale factor from the pixel size of its screen or camera and stores it
 * in the canvas, where UpdateRootRect reads it right after calling Apply.
 */
#include "engine/ui/canvas_scaler.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace engine {

float CanvasScaler::ScaleFor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // Keeps the divisions and logarithms below away from zero and negative sizes.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float sx = screen.x / referenceResolution.x, sy = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            float logW = std::log2(sx), logH = std::log2(sy);
            // Blending logarithms makes doubling and halving cancel out: sx = 2 and sy = 0.5 at
            // 0.5 give 1, where a plain average gives 1.25.
            return std::pow(2.0f, Mathf::LerpUnclamped(logW, logH, Mathf::Clamp01(matchWidthOrHeight)));
        }
        case ScreenMatchMode::Expand:
            // The smaller ratio keeps the whole reference area on screen.
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
    }
    return 1;
}

void CanvasScaler::Apply() {
    Canvas* c = GetComponent<Canvas>();
    if (!c || !c->isRootCanvas() || c->renderMode == RenderMode::WorldSpace) return;
    Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    if (c->renderMode == RenderMode::ScreenSpaceCamera && c->worldCamera)
        screen = {static_cast<float>(c->worldCamera->pixelWidth()),
                  static_cast<float>(c->worldCamera->pixelHeight())};
    c->SetScaleFactor(ScaleFor(screen));
    c->referencePixelsPerUnit = referencePixelsPerUnit;
}

}  // namespace engine
