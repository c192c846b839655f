/*
 * Toggles two prepared looks and passes a tap on to the callback given with the view. The selected
 * state lives in the active flag of the "on" object, so no separate field has to be kept in step.
 */
#include "screens/shop/tap_button.h"

#include "engine/core/log.h"

void TapButton::RemapReferences(const engine::CloneMap& map) {
    map.Remap(GO_Contents_On);
    map.Remap(GO_Contents_Off);
    map.Remap(TXT_TapName_On);
    map.Remap(TXT_TapName_Off);
    map.Remap(BTN_Self);
}

bool TapButton::Select() const {
    return GO_Contents_On && GO_Contents_On->activeSelf();
}

void TapButton::SetSelect(bool select) {
    if (GO_Contents_On) GO_Contents_On->SetActive(select);
    if (GO_Contents_Off) GO_Contents_Off->SetActive(!select);
}

void TapButton::SetView(Orbisk::Statics::ETapType tapType, int index, const std::string& tapName,
                        std::function<void(int)> onClickBtnSelf) {
    _tapType = tapType;
    _index = index;
    if (TXT_TapName_On) TXT_TapName_On->SetText(tapName);
    if (TXT_TapName_Off) TXT_TapName_Off->SetText(tapName);
    engine::Log::Info("Call Text Name = " + tapName);
    if (!BTN_Self) return;
    // Without this, a second SetView would leave the earlier listener in place and one tap would
    // call back twice.
    BTN_Self->onClick.RemoveAllListeners();
    BTN_Self->onClick.AddListener([index, onClickBtnSelf] {
        if (onClickBtnSelf) onClickBtnSelf(index);
    });
}
