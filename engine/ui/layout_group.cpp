/*
 * Measures and places the children of a group one axis at a time. The calculation methods add up
 * the children's sizes into per-axis totals, and the set methods compare those totals with the
 * group's actual rectangle to share out space. The horizontal calculation also collects the child
 * list that the later steps use, so it has to run first. Heights may depend on the width just set,
 * as in the flexible grid, so the vertical calculation belongs after horizontal placement.
 * Positions run right and down from the top left corner until the SetChild methods turn them into
 * anchored positions.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/object.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
// Returns a reference, so code written for either axis can assign to the component.
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float ScaleOf(const RectTransform* r, int axis) {
    return axis == 0 ? r->localScale().x : r->localScale().y;
}
}  // namespace

RectTransform* LayoutGroup::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

// Rebuilds the list from scratch in sibling order. Children without a RectTransform, inactive ones
// and those with an enabled LayoutElement set to ignore are left out; a disabled LayoutElement has
// no say.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    for (Transform* c : transform()->children()) {
        auto* r = dynamic_cast<RectTransform*>(c);
        if (!r || !r->gameObject()->activeInHierarchy()) continue;
        bool ignore = false;
        for (LayoutElement* e : r->gameObject()->GetComponents<LayoutElement>())
            if (e->enabled() && e->ignoreLayout) ignore = true;
        if (!ignore) rectChildren_.push_back(r);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

// Reads the anchor as three rows of three and returns 0, 0.5 or 1. Value 5 gives 5 % 3 = 2, so 1
// (right) across, and 5 / 3 = 1, so 0.5 (middle) down.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// Finds where the content starts once the spare room is split by the alignment. With width 300,
// padding 10 on both sides and content 180, the surplus is 100, so centred content starts at 10 +
// 50 = 60. Content that is too large gives a negative surplus, and centring then lets it overflow
// on both sides.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = At(rectTransform()->rect().size(), axis);
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

// `pos` is the distance from the group's left or top edge to the child's near edge, and the pivot
// share of the size is added because anchoredPosition locates the pivot. On the vertical axis y
// points up, so pos 20, size 50 and pivot 0.5 give -20 - 25 = -45. Scale counts in the pivot share
// only; the stored size stays unscaled.
void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size, float scale) {
    if (!rect) return;
    // With both anchors on one point, sizeDelta is the size itself rather than a difference from
    // the parent's size.
    rect->SetAnchors({0, 1}, {0, 1});
    Vector2 sd = rect->sizeDelta();
    At(sd, axis) = size;
    rect->SetSizeDelta(sd);
    Vector2 ap = rect->anchoredPosition();
    float p = At(rect->pivot(), axis);
    At(ap, axis) = axis == 0 ? pos + size * p * scale : -pos - size * (1 - p) * scale;
    rect->SetAnchoredPosition(ap);
}

// Same placement as SetChildAlongAxis, but the size is read from the child instead of written, for
// children whose size the group does not control.
void LayoutGroup::SetChildAlongAxisKeepSize(RectTransform* rect, int axis, float pos, float scale) {
    if (!rect) return;
    rect->SetAnchors({0, 1}, {0, 1});
    Vector2 ap = rect->anchoredPosition();
    float size = At(rect->sizeDelta(), axis);
    float p = At(rect->pivot(), axis);
    At(ap, axis) = axis == 0 ? pos + size * p * scale : -pos - size * (1 - p) * scale;
    rect->SetAnchoredPosition(ap);
}

/* HORIZONTAL AND VERTICAL */

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool control,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    // An uncontrolled child counts with its present size as both minimum and preferred, so the
    // space planned for it does not shrink.
    if (!control) {
        min = At(child->sizeDelta(), axis);
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Raises the weight to at least 1, so children without a wish share the spare room equally
    // while one asking for 2 still gets twice as much. For an uncontrolled child this widens its
    // cell, not the child.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

// Along the stacking direction the children's sizes and the gaps add up; across it the largest
// child decides. The totals include padding, which SetChildrenAlongAxis has to allow for.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the measured axis is not the stacking one: height in a horizontal group, width in
    // a vertical one.
    bool alongOther = isVertical ^ (axis == 1);
    for (RectTransform* child : rectChildren_) {
        float mn, pr, fl;
        GetChildSizes(child, axis, control, expand, mn, pr, fl);
        if (useScale) {
            float s = ScaleOf(child, axis);
            mn *= s;
            pr *= s;
            fl *= s;
        }
        if (alongOther) {
            totalMin = std::max(mn + combinedPadding, totalMin);
            totalPreferred = std::max(pr + combinedPadding, totalPreferred);
            totalFlexible = std::max(fl, totalFlexible);
        } else {
            totalMin += mn + spacing;
            totalPreferred += pr + spacing;
            totalFlexible += fl;
        }
    }
    // The loop added a gap after every child, so the last one is taken off: three children of 50
    // with spacing 10 give 180 - 10 = 170. An empty group added none.
    if (!alongOther && !rectChildren_.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // Keeps preferred from falling below minimum, so the interpolation during placement has no
    // negative divisor.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Needs the totals from CalcAlongAxis for the same axis, and the group's own rectangle must
// already have its final size on that axis.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    RectTransform* self = rectTransform();
    if (!self) return;
    float size = At(self->rect().size(), axis);
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignment = GetAlignmentOnAxis(axis);
    bool alongOther = isVertical ^ (axis == 1);
    int count = static_cast<int>(rectChildren_.size());
    // Reversal changes only the order in which children are visited; rectChildren_ keeps sibling
    // order.
    auto childAt = [&](int i) { return rectChildren_[reverseArrangement ? count - 1 - i : i]; };
    if (alongOther) {
        float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        for (int i = 0; i < count; ++i) {
            RectTransform* child = childAt(i);
            float mn, pr, fl;
            GetChildSizes(child, axis, control, expand, mn, pr, fl);
            float s = useScale ? ScaleOf(child, axis) : 1;
            // Across the stacking direction a child with flexible size fills the inner room, and
            // others stop at their preferred size; neither goes below its minimum. With inner 80,
            // minimum 20 and preferred 50, the result is 50, or 80 when flexible.
            float required = std::clamp(inner, mn, std::max(mn, fl > 0 ? size : pr));
            float start = GetStartOffset(axis, required * s);
            if (control) {
                SetChildAlongAxis(child, axis, start, required, s);
            } else {
                // The child keeps its size and is aligned within the cell: a child of 50 in a cell
                // of 80 is moved by 15 when centred.
                float offsetInCell = (required - At(child->sizeDelta(), axis)) * alignment;
                SetChildAlongAxisKeepSize(child, axis, start + offsetInCell, s);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding.left : padding.top;
    float itemFlexibleMultiplier = 0;
    float surplus = size - totalPreferred_[axis];
    if (surplus > 0) {
        // With no flexible child the spare room moves the whole block by the alignment. Otherwise
        // it is divided by weight: a surplus of 60 over a total of 3 gives 20 per unit. Padding is
        // taken off the total here because GetStartOffset adds it again.
        if (totalFlexible_[axis] == 0)
            pos = GetStartOffset(
                axis, totalPreferred_[axis] - (axis == 0 ? padding.horizontal() : padding.vertical()));
        else if (totalFlexible_[axis] > 0)
            itemFlexibleMultiplier = surplus / totalFlexible_[axis];
    }
    // How far the group's size lies between total minimum and total preferred. With totals 100 and
    // 200 and size 150 it is 0.5, so a child with minimum 20 and preferred 60 gets 40. Equal
    // totals skip the division, which would be by zero.
    float minMaxLerp = 0;
    if (totalMin_[axis] != totalPreferred_[axis])
        minMaxLerp =
            std::clamp((size - totalMin_[axis]) / (totalPreferred_[axis] - totalMin_[axis]), 0.0f, 1.0f);
    for (int i = 0; i < count; ++i) {
        RectTransform* child = childAt(i);
        float mn, pr, fl;
        GetChildSizes(child, axis, control, expand, mn, pr, fl);
        float s = useScale ? ScaleOf(child, axis) : 1;
        float childSize = mn + (pr - mn) * minMaxLerp + fl * itemFlexibleMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize, s);
        } else {
            float offsetInCell = (childSize - At(child->sizeDelta(), axis)) * alignment;
            SetChildAlongAxisKeepSize(child, axis, pos + offsetInCell, s);
        }
        // Advances by the cell, not by the child's own size, so an uncontrolled child does not
        // shift its neighbours.
        pos += childSize * s + spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base call has to come first, since it fills the list that CalcAlongAxis sums.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, false);
}
void HorizontalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, false);
}
void HorizontalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, true);
}
void VerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, true);
}
void VerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, true);
}

/* GRID */

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = static_cast<int>(rectChildren_.size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount;
    } else if (constraint == Constraint::FixedRowCount) {
        // The small subtraction keeps a rounding error just above a whole number from adding a
        // column. Seven children in 3 rows need 3 columns, six need 2.
        minColumns = preferredColumns =
            static_cast<int>(std::ceil(count / static_cast<float>(std::max(constraintCount, 1)) - 0.001f));
    } else {
        // Without a constraint one column is the least, and the preferred shape is close to a
        // square: 10 children have a root of about 3.16, so 4 columns.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    // One gap is counted per column and the surplus one removed: 3 columns of 100 with spacing 10
    // take 330 - 10 = 320. Flexible -1 means no opinion.
    SetLayoutInputForAxis(padding.horizontal() + (cellSize.x + spacing.x) * minColumns - spacing.x,
                          padding.horizontal() + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1,
                          0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int count = static_cast<int>(rectChildren_.size());
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows =
            static_cast<int>(std::ceil(count / static_cast<float>(std::max(constraintCount, 1)) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = constraintCount;
    } else {
        // Relies on the width the horizontal pass has set. Adding one gap to the room makes up for
        // the last column having none: width 320 without padding gives 330 / 110 = 3 columns, and
        // the 0.001 keeps such an exact fit from rounding down to 2. Ten children then need 4
        // rows.
        float width = rectTransform()->rect().width;
        int cellCountX =
            std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                    (cellSize.x + spacing.x))));
        minRows = static_cast<int>(std::ceil(count / static_cast<float>(cellCountX)));
    }
    // Minimum and preferred are the same because the rows do not shrink.
    float minSpace = padding.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    SetCellsAlongAxis(0);
}
void GridLayoutGroup::SetLayoutVertical() {
    SetCellsAlongAxis(1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    int count = static_cast<int>(rectChildren_.size());
    // The horizontal step sets only sizes, so layouts inside the cells already see their width.
    // Positions wait for the vertical step, because the column and row counts can depend on the
    // final height.
    if (axis == 0) {
        for (RectTransform* r : rectChildren_) {
            r->SetAnchors({0, 1}, {0, 1});
            r->SetSizeDelta(cellSize);
        }
        return;
    }
    Rect rc = rectTransform()->rect();
    int cellCountX = 1, cellCountY = 1;
    // Stands for no limit when a cell plus its gap takes up no room; the clamps below bring it
    // down to what the children need.
    const int big = std::numeric_limits<int>::max();
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = std::max(constraintCount, 1);
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = std::max(constraintCount, 1);
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        cellCountX =
            cellSize.x + spacing.x <= 0
                ? big
                : std::max(
                      1, static_cast<int>(std::floor((rc.width - padding.horizontal() + spacing.x + 0.001f) /
                                                     (cellSize.x + spacing.x))));
        cellCountY =
            cellSize.y + spacing.y <= 0
                ? big
                : std::max(1,
                           static_cast<int>(std::floor((rc.height - padding.vertical() + spacing.y + 0.001f) /
                                                       (cellSize.y + spacing.y))));
    }
    // Splits the corner into two flags, right and lower: LowerRight is 3, so both are 1.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int perMain, actualX, actualY;
    int n = std::max(count, 1);
    if (startAxis == StartAxis::Horizontal) {
        // perMain is how many cells are filled before wrapping. The actual counts cover just the
        // cells in use, so alignment works on the visible block: 2 children in a row with room for
        // 5 count as 2 columns.
        perMain = cellCountX;
        actualX = std::clamp(cellCountX, 1, n);
        actualY = std::clamp(cellCountY, 1, static_cast<int>(std::ceil(count / static_cast<float>(perMain))));
    } else {
        perMain = cellCountY;
        actualY = std::clamp(cellCountY, 1, n);
        actualX = std::clamp(cellCountX, 1, static_cast<int>(std::ceil(count / static_cast<float>(perMain))));
    }
    actualX = std::max(actualX, 1);
    actualY = std::max(actualY, 1);
    Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x,
                     actualY * cellSize.y + (actualY - 1) * spacing.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int px, py;
        if (startAxis == StartAxis::Horizontal) {
            // Index 4 with 3 cells per row lands in column 1, row 1.
            px = i % perMain;
            py = i / perMain;
        } else {
            px = i / perMain;
            py = i % perMain;
        }
        // Mirrors within the used cells, so with 3 columns the first child goes to column 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(rectChildren_[i], 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
        SetChildAlongAxis(rectChildren_[i], 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
    }
}

}  // namespace engine
