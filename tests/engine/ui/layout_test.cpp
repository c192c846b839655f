// Layout groups, content size fitting and the immediate rebuild.
#include <gtest/gtest.h>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "ui_fixture.h"

namespace engine {
namespace {

class LayoutTest : public UITest {
  protected:
    // Corners 0 and 2 are the lower left and the upper right, which is enough as long as nothing
    // is rotated. The type is written engine::Rect because plain Rect is the fixture's function
    // for making elements.
    static engine::Rect WorldRect(const RectTransform* r) {
        Vector3 c[4];
        r->GetWorldCorners(c);
        return engine::Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
    }
};

TEST_F(LayoutTest, HorizontalGroupPlacesChildrenWithSpacingPaddingAndAlignment) {
    // A 300 x 100 row whose top-left corner is at (50, 200) on screen.
    RectTransform* row = Rect("row", {0, 0}, {300, 100});
    auto* g = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    g->spacing = 10;
    // Left 5 and top 7, with nothing on the right or bottom. The uneven values make a swapped side
    // show up in the expected positions.
    g->padding = {5, 0, 7, 0};
    g->childControlWidth = g->childControlHeight = false;
    // With control and expansion off, the children keep their 40 x 20 and there is spare room for
    // the alignment to share out.
    g->childForceExpandWidth = g->childForceExpandHeight = false;
    RectTransform* kids[3];
    for (int i = 0; i < 3; ++i) kids[i] = Rect("kid", {0, 0}, {40, 20}, row);
    // The three children take 3 x 40 + 2 x 10 = 140 across. In the centred case the first child
    // starts at 55 + 77.5 = 132.5 with its top at 193 - 36.5 = 156.5; in the last case it starts
    // at 210 and its top is one child height above the row's bottom edge at 100.
    struct Case {
        TextAnchor alignment;
        float firstX, firstTopY;  // screen position of the first child's top-left corner
    } cases[] = {
        {TextAnchor::UpperLeft, 55, 193},
        {TextAnchor::MiddleCenter, 50 + 5 + (300 - 5 - 140) / 2.0f, 200 - 7 - (100 - 7 - 20) / 2.0f},
        {TextAnchor::LowerRight, 350 - 140, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        g->childAlignment = c.alignment;
        // Applies the new alignment at once, without waiting for the rebuild of a frame.
        LayoutRebuilder::ForceRebuildLayoutImmediate(row);
        for (int i = 0; i < 3; ++i) {
            engine::Rect r = WorldRect(kids[i]);
            // Each child starts 50 further right, its width of 40 plus the spacing of 10.
            EXPECT_NEAR(r.xMin(), c.firstX + i * 50, 1e-3f);
            EXPECT_NEAR(r.yMax(), c.firstTopY, 1e-3f);
            EXPECT_EQ(r.size(), Vector2(40, 20));
        }
    }
    // The content alone decides this: 145, whatever the row's actual width of 300 or the
    // alignment.
    EXPECT_FLOAT_EQ(g->preferredWidth(), 5 + 40 * 3 + 10 * 2);
}

TEST_F(LayoutTest, ControlledChildrenShareTheSpaceAndInactiveOnesAreSkipped) {
    RectTransform* col = Rect("col", {0, 0}, {100, 230});
    auto* g = col->gameObject()->AddComponent<VerticalLayoutGroup>();
    g->spacing = 10;
    RectTransform* a = Rect("a", {0, 0}, {1, 1}, col);
    RectTransform* hidden = Rect("hidden", {0, 0}, {1, 1}, col);
    RectTransform* b = Rect("b", {0, 0}, {1, 1}, col);
    // The object stays a child of the column, but takes neither space nor spacing.
    hidden->gameObject()->SetActive(false);
    Step();  // the frame's rebuild
    // Two children share 230 - 10 = 220, so each is 110 high, and `a` runs from the top at 265
    // down to 155. If the hidden one counted, each would get (230 - 20) / 3 = 70.
    EXPECT_EQ(WorldRect(a), engine::Rect(150, 155, 100, 110));
    EXPECT_EQ(WorldRect(b), engine::Rect(150, 35, 100, 110));
}

TEST_F(LayoutTest, GridFillsRowsFromTheStartCorner) {
    RectTransform* grid = Rect("grid", {0, 0}, {230, 200});
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    g->cellSize = {50, 40};
    g->spacing = {10, 5};
    RectTransform* cells[5];
    // The size of 1 x 1 is a throwaway value that the grid replaces with its cell size.
    for (auto& c : cells) c = Rect("cell", {0, 0}, {1, 1}, grid);
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    // 230 wide holds 4 columns of 50 with 10 between.
    Vector2 expected[5] = {{85, 210}, {145, 210}, {205, 210}, {265, 210}, {85, 165}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(WorldRect(cells[i]), engine::Rect(expected[i].x, expected[i].y, 50, 40)) << i;
    g->startCorner = GridLayoutGroup::Corner::UpperRight;
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    // The grid ends at x 315, so the first cell now starts at 315 - 50 = 265.
    EXPECT_EQ(WorldRect(cells[0]).xMin(), 265);
}

TEST_F(LayoutTest, ContentSizeFitterTakesThePreferredSizeOfItsGroup) {
    RectTransform* content = Rect("content", {0, 0}, {10, 10});
    content->SetPivot({0, 1});
    auto* g = content->gameObject()->AddComponent<HorizontalLayoutGroup>();
    g->spacing = 4;
    g->padding = {3, 3, 0, 0};
    // The pages must keep their own width of 100, as the sum below is made from it.
    g->childControlWidth = g->childControlHeight = false;
    auto* fit = content->gameObject()->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i) Rect("page", {0, 0}, {100, 50}, content);
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    // Four pages, three gaps of 4 and the padding on both sides make 418.
    EXPECT_FLOAT_EQ(content->rect().width, 3 + 400 + 12 + 3);
    // The fit is set for the width alone, so the height stays at 10 although the pages are 50
    // high.
    EXPECT_FLOAT_EQ(content->rect().height, 10);
}

}  // namespace
}  // namespace engine
