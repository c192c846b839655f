#pragma once
// `Selectable`: the base of buttons, toggles and input fields: an interactable flag (combined
// with the UI groups above), the pointer state, and a colour-tint transition of its target graphic
// between normal, highlighted, pressed, selected and disabled colours.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/ui/event_handlers.h"

namespace engine {

class Graphic;

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
    struct ColorBlock {
        Color normalColor = Color::white();
        Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
        Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
        Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
        Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
        float colorMultiplier = 1;
        float fadeDuration = 0.1f;
    };

    Selectable() = default;
    Selectable(const Selectable& o);
    void RemapReferences(const CloneMap& map) override;

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // defaults to the graphic on the same object

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Own flag, and every UI group above allows interaction.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  protected:
    void ApplyState(bool instant);

  private:
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
    SelectionState shown_ = SelectionState::Normal;
    bool shownOnce_ = false;
};

}  // namespace engine
