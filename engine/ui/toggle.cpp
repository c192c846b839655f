/*
 * Holds the on/off flag of a toggle, fades its graphic and keeps grouped toggles exclusive.
 * Changes go through Set, which may refuse, then stores the flag, lets the group switch the others
 * off, fades the graphic and finally calls the listeners. A group stores raw pointers, so a toggle
 * joins through SetGroup and must leave in its destructor.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/ui/graphic.h"

namespace engine {

Toggle::~Toggle() {
    if (ToggleGroup* g = group_.get()) g->Unregister(this);
}

void Toggle::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(graphic);
    onValueChanged.Remap(map);
    Ref<ToggleGroup> g = group_;
    map.Remap(g);
    // A copied toggle refers to a group that does not list it. Were the reference kept, SetGroup
    // would return early for a group outside the copied tree and the copy would never register.
    group_.reset();
    SetGroup(g.get());
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (group_.get() == g) return;
    if (ToggleGroup* old = group_.get()) old->Unregister(this);
    group_ = g;
    if (g) {
        g->Register(this);
        // A toggle that joins while on wins: the others are switched off, with their callbacks.
        if (isOn_) g->NotifyToggleOn(this, true);
    }
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    ToggleGroup* g = group_.get();
    // The last toggle on in a group that does not allow all off stays on.
    if (!on && g && g->isActiveAndEnabled() && !g->allowSwitchOff && !g->AnyTogglesOnExcept(this)) return;
    // Stored before the group runs, so listeners of the toggles being switched off already see
    // this one on.
    isOn_ = on;
    if (on && g && g->isActiveAndEnabled()) g->NotifyToggleOn(this, notify);
    ShowGraphic(false);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic(bool instant) {
    if (Graphic* gr = graphic.get()) gr->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::Start() {
    ShowGraphic(true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

bool ToggleGroup::AnyTogglesOnExcept(const Toggle* except) const {
    return std::any_of(toggles_.begin(), toggles_.end(), [&](Toggle* t) { return t != except && t->isOn(); });
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool old = allowSwitchOff;
    // Raised for the loop, since Set would otherwise refuse to switch off the last toggle still on
    // in an active group.
    allowSwitchOff = true;
    for (Toggle* t : std::vector<Toggle*>(toggles_)) {
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = old;
}

void ToggleGroup::Register(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), t), toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
    bool old = allowSwitchOff;
    allowSwitchOff = true;
    for (Toggle* t : std::vector<Toggle*>(toggles_)) {
        if (t == on || !t->isOn()) continue;
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = old;
}

}  // namespace engine
