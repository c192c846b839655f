#pragma once
// `Toggle`: an on/off selectable. A tap flips it; its graphic (the check mark) shows while on.
// Toggles in a `ToggleGroup` switch each other off (and cannot all be off unless allowed).
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
  public:
    ENGINE_CLONEABLE(Toggle)
    ~Toggle() override;
    void RemapReferences(const CloneMap& map) override;

    Ref<Graphic> graphic;  // shown while on
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& e) override;
    void Start() override;

  private:
    void Set(bool on, bool notify);
    void ShowGraphic(bool instant);
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

class ToggleGroup : public Behaviour {
  public:
    ENGINE_CLONEABLE(ToggleGroup)
    ToggleGroup() = default;
    // A copy starts without members; copied toggles join it as they are remapped.
    ToggleGroup(const ToggleGroup& o) : Behaviour(o), allowSwitchOff(o.allowSwitchOff) {}
    bool allowSwitchOff = false;
    bool AnyTogglesOn() const;
    bool AnyTogglesOnExcept(const Toggle* except) const;
    void SetAllTogglesOff(bool sendCallback = true);
    const std::vector<Toggle*>& toggles() const { return toggles_; }

  private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyToggleOn(Toggle* t, bool sendCallback);
    std::vector<Toggle*> toggles_;
};

}  // namespace engine
