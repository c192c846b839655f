/*
 * Checks helpers that turn a transform about the vertical axis towards a point, and helpers that
 * set a UI rectangle's anchors and pivot from named presets or a rect. The layout test reuses one
 * rectangle throughout, so its later checks depend on the values left by earlier steps.
 */
#include "foundation/util/transform_extensions.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "support/headless_world.h"

using engine::Object;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using Orbisk::Util::TransformExtensions;
using AnchorType = TransformExtensions::AnchorType;
using PivotType = TransformExtensions::PivotType;

namespace {

class TransformExtensionsTest : public testing_support::HeadlessWorld {};

TEST_F(TransformExtensionsTest, FacingAngleIgnoresHeight) {
    Object* o = Object::Create("o");
    o->transform()->SetPosition({2, 3, 4});
    // The angle is measured from +z towards +x: from (2, 3, 4) to (3, 8, 4) the offset is x = 1, z
    // = 0, which gives 90. Straight behind is 180, not -180, and a target at the same spot gives
    // 0.
    struct Case {
        Vector3 target;
        float angle;
    } cases[] = {{{3, 8, 4}, 90}, {{2, 0, 9}, 0}, {{1, 3, 4}, -90}, {{2, 3, 0}, 180}, {{2, 3, 4}, 0}};
    for (auto c : cases)
        EXPECT_NEAR(TransformExtensions::LookAngle_OnlyYAxis(o->transform(), c.target), c.angle, 1e-4f);

    // The tilt about x and z is set first to show that turning replaces the whole rotation and
    // does not just change y.
    o->transform()->SetEulerAngles({30, 0, 40});
    TransformExtensions::LookAt_OnlyYAxis(o->transform(), Vector3{3, 100, 4});
    EXPECT_EQ(o->transform()->rotation(), engine::Quaternion::Euler(0, 90, 0));
}

TEST_F(TransformExtensionsTest, AnchorAndPivotPresets) {
    Object* parent = Object::CreateWith<RectTransform>("p");
    Object* o = Object::CreateWith<RectTransform>("o", parent->transform());
    // The cast is unchecked; it holds because the object was created with a RectTransform as its
    // transform.
    auto* r = static_cast<RectTransform*>(o->transform());
    // y runs upwards, so top is 1 and bottom is 0. A stretch preset spans 0 to 1 on one axis and
    // pins the other; FullStretch spans both.
    struct Case {
        AnchorType type;
        Vector2 min, max;
    } anchors[] = {{AnchorType::LeftTop, {0, 1}, {0, 1}},
                   {AnchorType::CenterBottom, {0.5f, 0}, {0.5f, 0}},
                   {AnchorType::RightMiddle, {1, 0.5f}, {1, 0.5f}},
                   {AnchorType::LeftStretch, {0, 0}, {0, 1}},
                   {AnchorType::CenterStretch, {0.5f, 0}, {0.5f, 1}},
                   {AnchorType::MiddleStretch, {0, 0.5f}, {1, 0.5f}},
                   {AnchorType::BottomStretch, {0, 0}, {1, 0}},
                   {AnchorType::FullStretch, {0, 0}, {1, 1}}};
    r->SetSizeDelta({30, 40});
    for (auto c : anchors) {
        TransformExtensions::SetAnchor(r, c.type);
        EXPECT_EQ(r->anchorMin(), c.min);
        EXPECT_EQ(r->anchorMax(), c.max);
    }
    EXPECT_EQ(r->sizeDelta(), Vector2(30, 40));  // anchors only

    struct PCase {
        PivotType type;
        Vector2 pivot;
    } pivots[] = {{PivotType::LeftTop, {0, 1}},
                  {PivotType::CenterMiddle, {0.5f, 0.5f}},
                  {PivotType::RightBottom, {1, 0}}};
    for (auto c : pivots) {
        TransformExtensions::SetPivot(r, c.type);
        EXPECT_EQ(r->pivot(), c.pivot);
    }

    r->SetAnchoredPosition({5, 6});
    // Unlike SetAnchor, this also resets size and position, both non-zero until now.
    TransformExtensions::SetFullStretch(r);
    EXPECT_EQ(r->sizeDelta(), Vector2(0, 0));
    EXPECT_EQ(r->anchoredPosition(), Vector2(0, 0));

    TransformExtensions::SetAnchor(r, engine::Rect(0.1f, 0.2f, 0.5f, 0.6f));
    // The rect is x, y, width, height, so the maximum is 0.1 + 0.5 = 0.6 and 0.2 + 0.6 = 0.8.
    EXPECT_EQ(r->anchorMin(), Vector2(0.1f, 0.2f));
    EXPECT_EQ(r->anchorMax(), Vector2(0.6f, 0.8f));
}

}  // namespace
