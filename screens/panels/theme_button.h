#pragma once
// `ThemeButton`: one room-theme group's button in the theme panel. It keeps the button's view
// state (open, the target of purchases, or locked) and draws itself from it; the room-theme
// controller changes the state through `PanelTheme`.
#include <memory>

#include "engine/anim/clip_player.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

class ThemeButton : public engine::Behaviour {
  public:
    enum class ETheme : int { Default = 0, PlayRoom = 1, Library = 2, Garden = 3, ThemePark = 4, Movies = 5 };
    enum class EButtonState : int { None = 0, Unlock = 1, Target = 2, Lock = 3 };
    static constexpr int MAX_THEME_COUNT = 6;
    static constexpr const char* CLIP_ADS_HIDE = "ThemeButtonAdsHide";

    /* AUTHORED */
    ETheme THEME = ETheme::Default;
    engine::Ref<engine::Button> _themeBtn;
    engine::Ref<engine::Image> _adsImg, _guideImg;  // shown together on a locked theme
    engine::Ref<engine::Image> _frameImg;
    engine::Ref<engine::Text> _themeTitle;
    engine::Ref<engine::Text> _themeCost;
    engine::Ref<engine::ClipPlayer> _anim;
    std::shared_ptr<engine::Sprite> _nomalFrameSprite, _targetFrameSprite;
    engine::Color _lockTmpColor{169 / 255.0f, 167 / 255.0f, 168 / 255.0f, 1};
    engine::Color _targetTmpColor{1, 180 / 255.0f, 0, 1};
    engine::Color _unlockTmpColor{1, 1, 1, 1};

    // Reads and writes the state without redrawing.
    EButtonState ButtonState() const { return _buttonState; }
    void SetButtonState(EButtonState state) { _buttonState = state; }
    // The click event of `_themeBtn` (nothing listens to it).
    engine::UIEvent<>& OnClickThemeBtn() { return _themeBtn ? _themeBtn->onClick : missingClick_; }

    // Draws the button as `state` (images, title colour, frame); the stored state is unchanged.
    void ChangeButtonContents(EButtonState state);
    // Draws the button from its stored state.
    void RefreshAllButton() { ChangeButtonContents(_buttonState); }
    // Writes `cost` into the cost text when it is present.
    void ChangeCostValue(int cost);
    void ShowAdsImage();
    void HideAdsImage();

    // First frame: the state from the stored theme progress, drawn.
    void Start() override;

  private:
    EButtonState _buttonState = EButtonState::Unlock;
    engine::UIEvent<> missingClick_;
};
