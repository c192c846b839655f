/*
 * Ties each theme group to its button and passes states, drawing and costs on to it.
 * ChangeButtonState alters states only, so RefreshButtonContents has to follow for a change to be
 * seen. Both find the button through ButtonOf.
 */
#include "screens/panels/panel_theme.h"

#include "engine/core/object.h"

using EButtonState = ThemeButton::EButtonState;

engine::UIEvent<>& PanelTheme::ClickOf(const engine::Ref<ThemeButton>& b) {
    if (b)
        if (auto* button = b->gameObject()->GetComponent<engine::Button>()) return button->onClick;
    return missingClick_;
}

ThemeButton* PanelTheme::ButtonOf(EThemeType group) const {
    switch (group) {
        case EThemeType::Default:
            return _defaultTheme.get();
        case EThemeType::PlayRoom:
            return _playRoomTheme.get();
        case EThemeType::Library:
            return _libraryTheme.get();
        case EThemeType::Garden:
            return _gardenTheme.get();
        case EThemeType::Park:
            return _ParkTheme.get();
        case EThemeType::Movies:
            return _moviesTheme.get();
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return nullptr;
}

void PanelTheme::ChangeButtonState(EThemeType group, EButtonState state) {
    // Runs before the new state is set, so a button chosen again is demoted first and then ends
    // with the given state.
    for (auto& b : _themeButtons)
        if (b && b->ButtonState() == EButtonState::Target) b->SetButtonState(EButtonState::Unlock);
    if (ThemeButton* b = ButtonOf(group)) b->SetButtonState(state);
}

EButtonState PanelTheme::ReturnButtonState(EThemeType group) const {
    ThemeButton* b = ButtonOf(group);
    if (!b) b = _defaultTheme.get();
    return b ? b->ButtonState() : EButtonState::None;
}

void PanelTheme::RefreshButtonContents(EThemeType group, EButtonState state) {
    // The full redraw comes first; done afterwards, it would overwrite the contents chosen for
    // group's button.
    for (auto& b : _themeButtons)
        if (b) b->RefreshAllButton();
    ThemeButton* b = ButtonOf(group);
    if (!b) b = _defaultTheme.get();
    if (b) b->ChangeButtonContents(state);
}

bool PanelTheme::CheckLockChapter(EThemeType type) const {
    // Other groups report false even when their button is locked.
    if (type != EThemeType::Movies && type != EThemeType::Library) return false;
    ThemeButton* b = ButtonOf(type);
    return b && b->ButtonState() == EButtonState::Lock;
}

void PanelTheme::SetThemeUnlockCost(int moviesCost, int libraryCost) {
    if (_moviesTheme) _moviesTheme->ChangeCostValue(moviesCost);
    if (_libraryTheme) _libraryTheme->ChangeCostValue(libraryCost);
}
