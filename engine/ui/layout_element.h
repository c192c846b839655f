#pragma once
// Layout interfaces and `LayoutElement`. Elements report minimum, preferred and flexible sizes
// (negative: no opinion); controllers (layout groups, content size fitters) set rectangles.
// A rebuild asks for sizes children first, then sets rectangles parents first, width before height.
#include "engine/core/behaviour.h"

namespace engine {

class ILayoutElement {
  public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return 0; }
    virtual float preferredWidth() const { return 0; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return 0; }
    virtual float preferredHeight() const { return 0; }
    virtual float flexibleHeight() const { return -1; }
    virtual int layoutPriority() const { return 0; }
};

class ILayoutController {
  public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};
// Controls its own rectangle (a content size fitter); runs before the group controllers.
class ILayoutSelfController : public ILayoutController {};
// Controls its children's rectangles.
class ILayoutGroup : public ILayoutController {};

// Overrides the sizes of the element on its object, or takes it out of layout.
class LayoutElement : public Behaviour, public ILayoutElement {
  public:
    ENGINE_CLONEABLE(LayoutElement)
    bool ignoreLayout = false;
    float minWidthValue = -1, minHeightValue = -1;
    float preferredWidthValue = -1, preferredHeightValue = -1;
    float flexibleWidthValue = -1, flexibleHeightValue = -1;
    int priority = 1;

    float minWidth() const override { return minWidthValue; }
    float preferredWidth() const override { return preferredWidthValue; }
    float flexibleWidth() const override { return flexibleWidthValue; }
    float minHeight() const override { return minHeightValue; }
    float preferredHeight() const override { return preferredHeightValue; }
    float flexibleHeight() const override { return flexibleHeightValue; }
    int layoutPriority() const override { return priority; }
};

}  // namespace engine
