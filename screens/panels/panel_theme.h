#pragma once
// `PanelTheme`: the row of six room-theme buttons, to pick the group the next purchases go to.
// A passive view: the room-theme controller listens to its clicks and sets the buttons' states.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_event.h"
#include "screens/panels/theme_button.h"

class PanelTheme : public engine::Behaviour {
  public:
    enum class EThemeType : int { Default = 0, PlayRoom = 1, Library = 2, Garden = 3, Park = 4, Movies = 5 };
    using EButtonState = ThemeButton::EButtonState;

    /* AUTHORED */
    engine::Ref<ThemeButton> _defaultTheme, _playRoomTheme, _libraryTheme, _gardenTheme, _ParkTheme,
        _moviesTheme;
    engine::Ref<engine::Button> _ReturnPanelPreview;
    std::vector<engine::Ref<ThemeButton>> _themeButtons;  // every button, in any order

    /* CLICK EVENTS (the button component on each theme button's object) */
    engine::UIEvent<>& OnClickDefaultTheme() { return ClickOf(_defaultTheme); }
    engine::UIEvent<>& OnClickPlayRoomTheme() { return ClickOf(_playRoomTheme); }
    engine::UIEvent<>& OnClickLibraryTheme() { return ClickOf(_libraryTheme); }
    engine::UIEvent<>& OnClickGardenTheme() { return ClickOf(_gardenTheme); }
    engine::UIEvent<>& OnClickParkTheme() { return ClickOf(_ParkTheme); }
    engine::UIEvent<>& OnClickMoviesTheme() { return ClickOf(_moviesTheme); }
    engine::UIEvent<>& OnClickReturn() {
        return _ReturnPanelPreview ? _ReturnPanelPreview->onClick : missingClick_;
    }

    // Demotes every `Target` button of `_themeButtons` to `Unlock`, then gives group's button
    // `state` (states only, no redraw); an unknown group changes nothing more.
    void ChangeButtonState(EThemeType group, EButtonState state);
    // The state of group's button; an unknown group reads the Default button.
    EButtonState ReturnButtonState(EThemeType group) const;
    // Redraws every button from its own state, then group's button (unknown: Default) as `state`.
    void RefreshButtonContents(EThemeType group, EButtonState state);
    // True when `type` is Movies or Library and that button is locked.
    bool CheckLockChapter(EThemeType type) const;
    void SetThemeUnlockCost(int moviesCost, int libraryCost);

    // The button of a group; null for an unknown group or a missing button.
    ThemeButton* ButtonOf(EThemeType group) const;

  private:
    engine::UIEvent<>& ClickOf(const engine::Ref<ThemeButton>& b);
    engine::UIEvent<> missingClick_;
};
