#pragma once
// `Button`: a selectable that raises `onClick` when tapped (down and up on it without a drag)
// while it is active and interactable.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
  public:
    ENGINE_CLONEABLE(Button)
    void RemapReferences(const CloneMap& map) override {
        Selectable::RemapReferences(map);
        onClick.Remap(map);
    }

    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // Raises onClick as a tap would (ignored when not active or not interactable).
    void Press();
};

}  // namespace engine
