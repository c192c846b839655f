/*
 * Turns pointer, selection and interactable input into one visible state and tints the target
 * graphic to match. The event handlers record flags and then call ApplyState, which works the
 * state out afresh from those flags and the UI groups above. Update calls ApplyState too, so a
 * change in a parent group shows without any event reaching this component.
 */
#include "engine/ui/selectable.h"

#include "engine/core/object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_group.h"

namespace engine {

// The pointer, selection and shown-state members keep their defaults, so a copy taken during a
// press does not start out pressed.
Selectable::Selectable(const Selectable& o)
    : Behaviour(o),
      transition(o.transition),
      colors(o.colors),
      targetGraphic(o.targetGraphic),
      interactable_(o.interactable_) {}

void Selectable::RemapReferences(const CloneMap& map) {
    map.Remap(targetGraphic);
}

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    ApplyState(false);
}

bool Selectable::IsInteractable() const {
    return interactable_ && UIGroup::InteractableAt(transform());
}

// The order of the tests is the priority: a selected control under the pointer reports Selected,
// not Highlighted, and a disabled one reports Disabled even while held.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyState(bool instant) {
    SelectionState s = currentSelectionState();
    // Update comes here every frame, so an unchanged state must leave before it restarts the fade;
    // an instant call goes on and forces the colour.
    if (shownOnce_ && s == shown_ && !instant) return;
    shown_ = s;
    shownOnce_ = true;
    Graphic* g = targetGraphic.get();
    // A graphic added after the selectable is picked up here (a destroyed one is not replaced).
    if (!g && !targetGraphic.IsDestroyed()) {
        g = GetComponent<Graphic>();
        targetGraphic = g;
    }
    if (transition != Transition::ColorTint || !g) return;
    Color c = colors.normalColor;
    switch (s) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    g->CrossFadeColor(c * colors.colorMultiplier, instant ? 0 : colors.fadeDuration, true, true);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    ApplyState(true);
}

void Selectable::OnDisable() {
    // Cleared so that the next OnEnable does not start from an old press, hover or selection.
    pointerInside_ = pointerDown_ = hasSelection_ = false;
    ApplyState(true);
}

void Selectable::Update() {
    ApplyState(false);
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    // Set before selecting: if OnSelect runs inside that call, ApplyState already finds Pressed.
    pointerDown_ = true;
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
    ApplyState(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    // Interactability is not tested here, so a press still ends when the control was locked while
    // held.
    if (e.button != PointerEventData::InputButton::Left) return;
    pointerDown_ = false;
    ApplyState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ApplyState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ApplyState(false);
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    ApplyState(false);
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    ApplyState(false);
}

}  // namespace engine
