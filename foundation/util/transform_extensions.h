#pragma once
// `TransformExtensions`: turning a transform about the vertical axis only so that it faces a
// point, and anchor and pivot presets for UI rectangles.
#include <array>
#include <functional>

#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {
class Transform;
class RectTransform;
}  // namespace engine

namespace Orbisk::Util {

class TransformExtensions {
  public:
    enum class AnchorType {
        LeftTop = 0,
        LeftMiddle,
        LeftBottom,
        CenterTop,
        CenterMiddle,
        CenterBottom,
        RightTop,
        RightMiddle,
        RightBottom,
        LeftStretch,
        CenterStretch,
        RightStretch,
        TopStretch,
        MiddleStretch,
        BottomStretch,
        FullStretch,
    };
    enum class PivotType {
        LeftTop = 0,
        LeftMiddle,
        LeftBottom,
        CenterTop,
        CenterMiddle,
        CenterBottom,
        RightTop,
        RightMiddle,
        RightBottom,
    };

    static const engine::Vector2 ZeroHalf, HalfOne, Half, HalfZero, OneHalf;

    // Degrees in [-180, 180]: 0 straight ahead along +z, 90 along +x; height is ignored.
    static float LookAngle_OnlyYAxis(const engine::Transform* tf, engine::Vector3 lookTarget);
    static float LookAngle_OnlyYAxis(const engine::Transform* tf, const engine::Transform* lookTarget);
    // Replaces the world rotation by a turn about y only.
    static void LookAt_OnlyYAxis(engine::Transform* tf, engine::Vector3 lookTarget);
    static void LookAt_OnlyYAxis(engine::Transform* tf, const engine::Transform* lookTarget);

    // Anchors 0..1, zero size delta and anchored position: covers the parent exactly.
    static void SetFullStretch(engine::RectTransform* src);
    // Sets only the anchors. Values outside the enumeration do nothing.
    static void SetAnchor(engine::RectTransform* src, AnchorType type);
    static void SetAnchor(engine::RectTransform* src, engine::Rect rect);
    // Values outside the enumeration do nothing.
    static void SetPivot(engine::RectTransform* src, PivotType type);

    static const std::array<std::function<void(engine::RectTransform*)>, 16>& AnchorJob();
    static const std::array<std::function<void(engine::RectTransform*)>, 9>& PivotJob();
};

}  // namespace Orbisk::Util
