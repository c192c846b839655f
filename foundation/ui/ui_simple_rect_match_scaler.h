#pragma once
// `UISimpleRectMatchScaler`: on its first frame scales its UI rectangle uniformly to fit its
// parent by width, by height, or by the axis that exceeds the parent's by more.
#include "engine/core/behaviour.h"

namespace Orbisk::UI {

class UISimpleRectMatchScaler : public engine::Behaviour {
  public:
    ENGINE_CLONEABLE(UISimpleRectMatchScaler)
    enum class EMatchMode { Width = 0, Height = 1, Expand = 2 };
    /* AUTHORED */
    EMatchMode _matchMode = EMatchMode::Expand;

    void Start() override;
};

}  // namespace Orbisk::UI
