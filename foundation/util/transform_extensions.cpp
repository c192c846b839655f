/*
 * Implements the facing helpers and the UI presets. The facing overloads all reduce to one angle
 * calculation on the x and z distances. The presets are tables of small functions indexed by the
 * enumeration value, so the table order and the enumeration order must stay in step.
 */
#include "foundation/util/transform_extensions.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/ui/rect_transform.h"

namespace Orbisk::Util {

using engine::RectTransform;
using engine::Vector2;

const Vector2 TransformExtensions::ZeroHalf{0, 0.5f};
const Vector2 TransformExtensions::HalfOne{0.5f, 1};
const Vector2 TransformExtensions::Half{0.5f, 0.5f};
const Vector2 TransformExtensions::HalfZero{0.5f, 0};
const Vector2 TransformExtensions::OneHalf{1, 0.5f};

namespace {
using Job = std::function<void(RectTransform*)>;
// Captures both corners by value, so the stored job does not depend on the caller's arguments.
Job Anchor(Vector2 min, Vector2 max) {
    return [min, max](RectTransform* r) {
        r->SetAnchorMin(min);
        r->SetAnchorMax(max);
    };
}
Job Pivot(Vector2 p) {
    return [p](RectTransform* r) { r->SetPivot(p); };
}
}  // namespace

// Built on the first call and indexed by AnchorType. The first nine entries have equal corners and
// so pin to a point; the rest span one or both axes. Entry 7, RightMiddle, is the point (1, 0.5),
// while entry 9, LeftStretch, runs from (0, 0) to (0, 1).
const std::array<Job, 16>& TransformExtensions::AnchorJob() {
    static const std::array<Job, 16> jobs = {
        Anchor({0, 1}, {0, 1}),   Anchor(ZeroHalf, ZeroHalf), Anchor({0, 0}, {0, 0}),
        Anchor(HalfOne, HalfOne), Anchor(Half, Half),         Anchor(HalfZero, HalfZero),
        Anchor({1, 1}, {1, 1}),   Anchor(OneHalf, OneHalf),   Anchor({1, 0}, {1, 0}),
        Anchor({0, 0}, {0, 1}),   Anchor(HalfZero, HalfOne),  Anchor({1, 0}, {1, 1}),
        Anchor({0, 1}, {1, 1}),   Anchor(ZeroHalf, OneHalf),  Anchor({0, 0}, {1, 0}),
        Anchor({0, 0}, {1, 1}),
    };
    return jobs;
}

// Same order as the first nine anchor presets, so a point anchor and its matching pivot share an
// index.
const std::array<Job, 9>& TransformExtensions::PivotJob() {
    static const std::array<Job, 9> jobs = {
        Pivot({0, 1}),   Pivot(ZeroHalf), Pivot({0, 0}),  Pivot(HalfOne), Pivot(Half),
        Pivot(HalfZero), Pivot({1, 1}),   Pivot(OneHalf), Pivot({1, 0}),
    };
    return jobs;
}

float TransformExtensions::LookAngle_OnlyYAxis(const engine::Transform* tf, engine::Vector3 lookTarget) {
    engine::Vector3 p = tf->position();
    // x is passed first, so the angle is measured from +z towards +x: an offset of x = 1, z = 0
    // gives 90, and x = 1, z = 1 gives 45.
    return std::atan2(lookTarget.x - p.x, lookTarget.z - p.z) * 180.0f / engine::Mathf::PI;
}
float TransformExtensions::LookAngle_OnlyYAxis(const engine::Transform* tf,
                                               const engine::Transform* lookTarget) {
    return LookAngle_OnlyYAxis(tf, lookTarget->position());
}
void TransformExtensions::LookAt_OnlyYAxis(engine::Transform* tf, engine::Vector3 lookTarget) {
    tf->SetRotation(engine::Quaternion::Euler(0, LookAngle_OnlyYAxis(tf, lookTarget), 0));
}
void TransformExtensions::LookAt_OnlyYAxis(engine::Transform* tf, const engine::Transform* lookTarget) {
    LookAt_OnlyYAxis(tf, lookTarget->position());
}

// Leaves the pivot as it is.
void TransformExtensions::SetFullStretch(RectTransform* src) {
    src->SetAnchorMin({0, 0});
    src->SetAnchorMax({1, 1});
    src->SetSizeDelta({0, 0});
    src->SetAnchoredPosition({0, 0});
}

void TransformExtensions::SetAnchor(RectTransform* src, AnchorType type) {
    int i = static_cast<int>(type);
    // An enumeration can hold a value cast from any integer, and operator[] does not check bounds,
    // so the range is tested first.
    if (i >= 0 && i < 16) AnchorJob()[static_cast<size_t>(i)](src);
}

// Turns origin and size into two corners: x 0.25 with width 0.5 gives anchors from 0.25 to 0.75.
// The values are not clamped.
void TransformExtensions::SetAnchor(RectTransform* src, engine::Rect rect) {
    src->SetAnchorMin({rect.x, rect.y});
    src->SetAnchorMax({rect.x + rect.width, rect.y + rect.height});
}

void TransformExtensions::SetPivot(RectTransform* src, PivotType type) {
    int i = static_cast<int>(type);
    if (i >= 0 && i < 9) PivotJob()[static_cast<size_t>(i)](src);
}

}  // namespace Orbisk::Util
