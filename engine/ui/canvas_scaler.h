#pragma once
// `CanvasScaler`: sets a root canvas's scale factor from the screen size: a constant factor, or
// scaled from a reference resolution matching width, height or a log-blend of both.
#include "engine/core/behaviour.h"
#include "engine/math/vector2.h"

namespace engine {

class CanvasScaler : public Behaviour {
  public:
    ENGINE_CLONEABLE(CanvasScaler)
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;                  // ConstantPixelSize
    Vector2 referenceResolution{800, 600};  // ScaleWithScreenSize
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;  // 0 width, 1 height, between: log blend
    float referencePixelsPerUnit = 100;

    // The factor for a screen of `screen` pixels.
    float ScaleFor(Vector2 screen) const;
    // Applies the factor to the canvas on this object (called each frame by the UI module).
    void Apply();
};

}  // namespace engine
