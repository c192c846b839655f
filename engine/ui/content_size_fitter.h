#pragma once
// `ContentSizeFitter`: sizes its own rectangle to the minimum or preferred size of what is on
// its object (a layout group, a text, an image), per axis.
#include "engine/core/behaviour.h"
#include "engine/ui/layout_element.h"

namespace engine {

class ContentSizeFitter : public Behaviour, public ILayoutSelfController {
  public:
    ENGINE_CLONEABLE(ContentSizeFitter)
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

}  // namespace engine
