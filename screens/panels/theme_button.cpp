/*
 * Draws one theme button according to its state: title colour, frame sprite, and the advert and
 * guide images. Start works out the state from the saved progress and draws it; later changes go
 * through SetButtonState and a redraw, since setting the state alone changes nothing on screen.
 * The advert image can also be shown or played out separately from the state.
 */
#include "screens/panels/theme_button.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "gameplay/progress/etc_helper.h"

using Script::Helper::ETCHelper;

void ThemeButton::Start() {
    const int theme = static_cast<int>(THEME);
    // The open check comes first, so a theme that is not open is drawn locked even if it is the
    // user's current group.
    if (!ETCHelper::ReturnUserThemeOpenInfos(theme))
        _buttonState = EButtonState::Lock;
    else if (ETCHelper::ReturnUserThemeGroup() == theme)
        _buttonState = EButtonState::Target;
    else
        _buttonState = EButtonState::Unlock;
    ChangeButtonContents(_buttonState);
}

void ThemeButton::ChangeButtonContents(EButtonState state) {
    auto images = [this](bool on) {
        if (_adsImg) _adsImg->gameObject()->SetActive(on);
        if (_guideImg) _guideImg->gameObject()->SetActive(on);
    };
    auto look = [this](engine::Color title, const std::shared_ptr<engine::Sprite>& frame) {
        if (_themeTitle) _themeTitle->SetColor(title);
        if (_frameImg) _frameImg->sprite = frame;
    };
    switch (state) {
        case EButtonState::Lock:
            images(true);
            look(_lockTmpColor, _nomalFrameSprite);
            break;
        case EButtonState::Target:
            images(false);
            look(_targetTmpColor, _targetFrameSprite);
            break;
        case EButtonState::Unlock:
            images(false);
            look(_unlockTmpColor, _nomalFrameSprite);
            break;
        // None draws nothing new, so the button keeps its last look.
        case EButtonState::None:
            break;
    }
}

void ThemeButton::ChangeCostValue(int cost) {
    if (_themeCost) _themeCost->SetText(std::to_string(cost));
}

void ThemeButton::ShowAdsImage() {
    if (!_adsImg) {
        engine::Log::Error("[ThemeButton - ShowAdsImage] AdsImage is Null!");
        return;
    }
    // The clip is stopped first, so that a hide still playing cannot run on over the image just
    // shown.
    if (_anim) _anim->Stop();
    _adsImg->gameObject()->SetActive(true);
}

void ThemeButton::HideAdsImage() {
    if (!_adsImg) {
        engine::Log::Error("[ThemeButton - HideAdsImage] AdsImage is Null!");
        return;
    }
    if (!_anim) return;
    _anim->Stop();
    // The image is not switched off here; only the hide clip is started.
    _anim->Play(CLIP_ADS_HIDE);
}
