#pragma once
// `FastButton`: a button that fires its click event when the pointer goes down, at most once per
// half second of real time; clicks (release on the button) never fire it.
#include "engine/ui/button.h"

namespace Orbisk::UI {

class FastButton : public engine::Button {
  public:
    ENGINE_CLONEABLE(FastButton)
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;

  private:
    float sec = 0;
};

}  // namespace Orbisk::UI
