/*
 * Keeps the settings, the child list and the per-axis totals that group layouts share. Calculation
 * methods fill the totals, the size getters report them to a parent or fitter, and the set methods
 * use them to place children. The order for a rebuild is horizontal calculation, horizontal set,
 * vertical calculation, vertical set, as each step reads what earlier ones stored.
 */
#pragma once
// Layout groups: `HorizontalLayoutGroup`, `VerticalLayoutGroup` and `GridLayoutGroup` place the
// active child rectangles of their object (anchored to the top left of the group), with padding,
// spacing and child alignment. They also report their own sizes for parents and fitters.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/vector2.h"
#include "engine/render/text_layout.h"
#include "engine/ui/layout_element.h"

namespace engine {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

// Acts as an element towards its parent and as a controller towards its children, which is what
// lets groups nest. Subclasses supply the set methods and the vertical calculation.
class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutGroup {
  public:
    LayoutGroup() = default;
    // Copies keep the settings; the children are found again at the next rebuild.
    LayoutGroup(const LayoutGroup& o) : Behaviour(o), padding(o.padding), childAlignment(o.childAlignment) {}
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Returns the result of the last calculation, padding included, so it lags behind changes to
    // settings or children until the next rebuild. Index 0 is width, 1 is height.
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }
    void CalculateLayoutInputHorizontal() override;

    // Null when the object's transform is not a RectTransform.
    RectTransform* rectTransform() const;
    // The children this group lays out (active rectangles not ignoring layout).
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

  protected:
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Takes the content size without padding and adds the padding itself; passing a padded size
    // would count it twice.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    static void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size, float scale = 1);
    static void SetChildAlongAxisKeepSize(RectTransform* rect, int axis, float pos, float scale = 1);

    // Not owned, and renewed only by the horizontal calculation, so the pointers should not be
    // relied on after children are removed.
    std::vector<RectTransform*> rectChildren_;
    float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    // Gives each child a flexible weight of at least 1 on that axis.
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    // When on, the group writes the child's size from its layout values; when off, the child's
    // sizeDelta stands and the child is aligned within its cell.
    bool childControlWidth = true;
    bool childControlHeight = true;
    // Counts the child's localScale in the space it takes; when off, scale is ignored.
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    bool reverseArrangement = false;

  protected:
    // `isVertical` is the stacking direction and `axis` the one being measured; the two together
    // tell whether sizes add up or the largest counts.
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

  private:
    void GetChildSizes(RectTransform* child, int axis, bool control, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    ENGINE_CLONEABLE(HorizontalLayoutGroup)
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    ENGINE_CLONEABLE(VerticalLayoutGroup)
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class GridLayoutGroup : public LayoutGroup {
  public:
    ENGINE_CLONEABLE(GridLayoutGroup)
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    // Horizontal fills a row before starting the next, Vertical a column.
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    // Applies to all cells; the children's own minimum and preferred sizes are not consulted.
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    StartAxis startAxis = StartAxis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    // Number of columns or rows, depending on the constraint; Flexible does not read it.
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

  private:
    // Axis 0 only sizes the children; axis 1 places them on both axes.
    void SetCellsAlongAxis(int axis);
};

}  // namespace engine
