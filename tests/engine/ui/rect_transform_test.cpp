// Rectangles from anchors, pivots, size deltas and anchored positions, and how they follow
// their parent.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "support/headless_world.h"

namespace engine {
namespace {

// Runs without a canvas: rectangles made with no parent sit directly in world coordinates, so
// expected values can be read straight from the anchors and sizes.
class RectTransformTest : public testing_support::HeadlessWorld {
  protected:
    RectTransform* Make(const char* name, Transform* parent) {
        // The cast holds because the object is created with a RectTransform as its transform.
        return static_cast<RectTransform*>(Object::CreateWith<RectTransform>(name, parent)->transform());
    }
    // World rectangle from the world corners (no rotation in these tests).
    static engine::Rect WorldRect(const RectTransform* r) {
        Vector3 c[4];
        r->GetWorldCorners(c);
        return engine::Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
    }
};

// Each row follows the same sum. The size is the parent's size times the anchor span, plus the
// size delta. The pivot lands at the point between the anchors that the pivot picks, plus the
// anchored position. For the stretch with inset, 200 - 20 = 180 and 100 - 20 = 80, centred on
// (100, 50), so the corner is at (10, 10).
TEST_F(RectTransformTest, AnchorsAndPivotsGiveTheRectangle) {
    // Parent: 200 x 100 with its pivot at the lower left, placed at the world origin.
    RectTransform* parent = Make("parent", nullptr);
    parent->SetPivot({0, 0});
    parent->SetSizeDelta({200, 100});
    parent->SetAnchoredPosition({0, 0});
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        engine::Rect world;  // expected, x y w h
    } cases[] = {
        {"centre anchor, centre pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {20, 10},
         {0, 0},
         {90, 45, 20, 10}},
        {"centre anchor, moved",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {20, 10},
         {5, -5},
         {95, 40, 20, 10}},
        {"lower-left anchor, lower-left pivot", {0, 0}, {0, 0}, {0, 0}, {30, 40}, {10, 20}, {10, 20, 30, 40}},
        {"top-right anchor, top-right pivot", {1, 1}, {1, 1}, {1, 1}, {30, 40}, {0, 0}, {170, 60, 30, 40}},
        {"stretch both, zero delta", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 200, 100}},
        {"stretch with inset of 10", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {10, 10, 180, 80}},
        {"stretch horizontally, top edge", {0, 1}, {1, 1}, {0.5f, 1}, {0, 30}, {0, 0}, {0, 70, 200, 30}},
        {"pivot off centre on a centre anchor",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 1},
         {20, 10},
         {0, 0},
         {100, 40, 20, 10}},
        {"anchors spanning a quarter",
         {0.25f, 0.5f},
         {0.75f, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {50, 50, 100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new child for each row, so no anchors or offsets carry over from the one before.
        RectTransform* r = Make("child", parent);
        r->SetAnchors(c.anchorMin, c.anchorMax);
        r->SetPivot(c.pivot);
        r->SetSizeDelta(c.sizeDelta);
        r->SetAnchoredPosition(c.anchoredPosition);
        EXPECT_EQ(WorldRect(r), c.world);
        // The local size equals the world size because nothing here is scaled.
        EXPECT_EQ(r->rect().size(), c.world.size());
        // The position must read back as it was set, however the anchors and pivot turned it into
        // a place.
        EXPECT_EQ(r->anchoredPosition(), c.anchoredPosition);
        Object::DestroyImmediate(r->gameObject());
    }
}

// Covers a fixed corner, a stretched child and a grandchild inside the stretched one, so the
// resize has to travel two levels down.
TEST_F(RectTransformTest, ParentResizeKeepsAnchoredPositionsAndStretches) {
    RectTransform* parent = Make("parent", nullptr);
    parent->SetSizeDelta({200, 100});
    RectTransform* corner = Make("corner", parent);
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    corner->SetSizeDelta({10, 10});
    corner->SetAnchoredPosition({-5, -5});
    RectTransform* fill = Make("fill", parent);
    fill->StretchToParent();
    RectTransform* inner = Make("inner", fill);
    inner->SetAnchors({0, 0}, {0, 0});
    inner->SetPivot({0, 0});
    inner->SetAnchoredPosition({2, 3});

    parent->SetSizeDelta({400, 300});
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-5, -5));
    // The parent now spans -200 to 200 and -150 to 150 around its central pivot. The corner's
    // right edge is at 200 - 5 = 195 and its top at 145, and it is 10 wide and high.
    EXPECT_EQ(WorldRect(corner), engine::Rect(185, 135, 10, 10));
    EXPECT_EQ(fill->rect().size(), Vector2(400, 300));
    EXPECT_EQ(inner->anchoredPosition(), Vector2(2, 3));
    // The stretched child's lower-left corner moved to (-200, -150), and the grandchild sits (2,
    // 3) from it.
    EXPECT_EQ(WorldRect(inner).position(), Vector2(-198, -147));

    // A pivot change keeps the anchored position, so the rectangle moves about it.
    parent->SetPivot({0, 0});
    // The pivot stays at the world origin and the rectangle shifts by (200, 150) to start there.
    // The corner goes along, from (185, 135) to (385, 285).
    EXPECT_EQ(WorldRect(parent), engine::Rect(0, 0, 400, 300));
    EXPECT_EQ(WorldRect(corner), engine::Rect(385, 285, 10, 10));
}

TEST_F(RectTransformTest, OffsetsEdgesAndSizeHelpers) {
    RectTransform* parent = Make("parent", nullptr);
    parent->SetPivot({0, 0});
    parent->SetSizeDelta({200, 100});
    RectTransform* r = Make("r", parent);
    r->SetAnchors({0, 0}, {1, 1});
    r->SetOffsetMin({10, 20});
    r->SetOffsetMax({-30, -40});
    // Offsets are measured from the anchors, here the parent's corners. The upper right ends at
    // (200 - 30, 100 - 40) = (170, 60), which leaves 160 x 40.
    EXPECT_EQ(WorldRect(r), engine::Rect(10, 20, 160, 40));
    EXPECT_EQ(r->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(r->offsetMax(), Vector2(-30, -40));

    r->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 5, 50);
    // From the right edge: 200 - 5 - 50 = 145.
    EXPECT_EQ(WorldRect(r).xMin(), 145);
    EXPECT_EQ(WorldRect(r).width, 50);
    // Asks for the resulting height. A size delta is added to the anchor span instead, so on a
    // child stretched over the parent's 100 it would take -88 to get 12.
    r->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 12);
    EXPECT_FLOAT_EQ(r->rect().height, 12);

    // Copies keep the placement.
    Object* copy = Object::Instantiate(r->gameObject(), parent);
    auto* rc = static_cast<RectTransform*>(copy->transform());
    EXPECT_EQ(WorldRect(rc), WorldRect(r));
    EXPECT_EQ(rc->anchorMin(), r->anchorMin());
}

TEST_F(RectTransformTest, FreshChildrenSitOnTheirAnchorAndReparentingKeepsTheAnchoredPosition) {
    RectTransform* a = Make("a", nullptr);
    a->SetPivot({0, 0});
    a->SetSizeDelta({200, 100});
    RectTransform* b = Make("b", nullptr);
    // With its upper-right pivot at (1000, 0), `b` covers x 950 to 1000 and y -50 to 0. Its size
    // and place differ clearly from those of `a`, so a position worked out from the wrong parent
    // cannot match by chance.
    b->SetPivot({1, 1});
    b->SetSizeDelta({50, 50});
    b->SetAnchoredPosition({1000, 0});

    // Created under `a` and never placed: centred on its anchor like any new rectangle.
    RectTransform* fresh = Make("fresh", a);
    EXPECT_EQ(fresh->anchoredPosition(), Vector2(0, 0));
    // The anchor is the centre of the 200 x 100 parent, so the pivot is at (100, 50) in the world.
    EXPECT_EQ(fresh->position(), Vector3(100, 50, 0));

    // A subtree built at the root, then attached keeping its local values.
    RectTransform* item = Make("item", nullptr);
    item->SetAnchors({0, 1}, {0, 1});
    item->SetAnchoredPosition({10, -10});
    RectTransform* icon = Make("icon", item);
    icon->SetAnchoredPosition({3, 4});
    item->SetParent(a, false);
    EXPECT_EQ(item->anchoredPosition(), Vector2(10, -10));
    // The top-left corner of `a` is (0, 100), and adding (10, -10) gives (10, 90). Comparing
    // centres keeps the item's own size out of it, as its pivot is central.
    EXPECT_EQ(WorldRect(item).center(), Vector2(10, 90));
    EXPECT_EQ(icon->anchoredPosition(), Vector2(3, 4));
    // The icon hangs on the item's centre, so it follows to (10 + 3, 90 + 4).
    EXPECT_EQ(WorldRect(icon).center(), Vector2(13, 94));

    // Keeping the world position instead changes the anchored position.
    item->SetParent(b, true);
    EXPECT_EQ(WorldRect(item).center(), Vector2(10, 90));
    // Measured from the top-left corner of `b` at (950, 0), the unchanged world point becomes
    // (-940, 90).
    EXPECT_NE(item->anchoredPosition(), Vector2(10, -10));

    // A copy placed under a differently sized parent keeps the anchored position too.
    item->SetParent(a, false);
    // The move back kept the anchored position the item had under `b`, so the original value is
    // set again before copying.
    item->SetAnchoredPosition({10, -10});
    Object* copy = Object::Instantiate(item->gameObject(), b);
    auto* rc = static_cast<RectTransform*>(copy->transform());
    EXPECT_EQ(rc->anchoredPosition(), item->anchoredPosition());
    // The same offset of (10, -10) now counts from the top-left corner of `b`, which gives (960,
    // -10).
    EXPECT_EQ(WorldRect(rc).center(), Vector2(1000 - 50 + 10, -10));
    auto* iconCopy = static_cast<RectTransform*>(rc->GetChild(0));
    // The child inside the copy keeps its offset too, so the new parent's size does not leak into
    // the lower levels.
    EXPECT_EQ(iconCopy->anchoredPosition(), Vector2(3, 4));
}

}  // namespace
}  // namespace engine
