#pragma once
// `Script::LocaleHelper`: localises one fixed label: on its first frame and on every language
// change it writes the key's text, the language's font and the label's per-language size,
// position and boldness; on the two picture labels it loads the language's picture instead.
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/render/font.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Script {

class ChangedLanguageEvent;

// Text keys of the labels, in table order; every name but None is the key looked up.
// clang-format off
#define SCRIPT_LOCALE_KEYS(X) \
    X(None) X(PROJECT_MASTER) X(UI_TITLE_SHOP_PEN) X(UI_TITLE_SHOP_THEME) X(UI_SHOP_TAP_PEN_SKIN) \
    X(UI_SHOP_TAP_PEN_ACC) X(UI_SHOP_TAP_THEME_FRAME) X(UI_SHOP_BTN_GETMORECOIN_GET) \
    X(UI_SHOP_TAPPAGEITEM_SHADOW_GET) X(UI_NEWSKIN_TITLE) X(UI_NEWPEN_TITLE) X(UI_NEWSKIN_BTN_CLOSE) \
    X(UI_NEWSKIN_LOST_IT) X(UI_TOAST_NOT_ENOUGH_MONEY) X(UI_TOAST_UNAVAILABLE_ADS) \
    X(UI_TOAST_PLAY_MORE_LEVELS) X(PEN_NAME_GLITTER) X(PEN_NAME_NEON) X(PEN_NAME_SCRATCH) \
    X(PEN_NAME_MULTI_TONE) X(PEN_NAME_TWO_TONE) X(PEN_NAME_COLOR_CHANGING) X(PEN_NAME_GRADATION) \
    X(PEN_NAME_FELT_TIP) X(PEN_NAME_MARKER) X(UI_SHOP_TAP_UNLOCKING) X(PEN_NAME_RAKE) \
    X(PEN_NAME_BRUSH) X(PEN_NAME_JEWEL) X(PEN_NAME_STAR) X(GALLERY_LABEL) X(GALLERY_PLAY) \
    X(GALLERY_BONUS) X(GALLERY_PLAY_BUTTON) X(LOBBY_NEXT_GALLERY_UNLOCK) X(LOBBY_PEN_SHOP) \
    X(LOBBY_FRAME_SHOP) X(LOBBY_THEME_SHOP) X(LOBBY_DAILY) X(LOBBY_START_BUTTON) \
    X(LOBBY_START_LEVEL) X(DAILY_TITLE) X(DAILY_NEXT_DAY) X(DAILY_NO_THANKS) X(DAILY) \
    X(THEME_PHOTO_ROOM) X(THEME_LIBRARY) X(THEME_PLAY_ROOM) X(THEME_GARDEN) X(THEME_THEME_PARK) \
    X(THEME_MOVIES) X(THEME_UNLOCK) X(THEME_TITLE) X(THEME_POPUP_GET_MORE_Coin) \
    X(TUTORIAL_HOLD_TO_DRAW) X(TUTORIAL_TAP_UNDO) X(TUTORIAL_RELEASE_YOUR_FINGER) \
    X(INGAME_TAP_TO_FINISH) X(INGAME_PERFECT) X(INGAME_GREAT) X(INGAME_GOOD) X(INGAME_FAIL) \
    X(INGAME_NEW_GALLERY_UNLOCK) X(INGAME_CLAIM) X(INGAME_UNDO) X(REWARD_TITLE) X(SETTING_TITLE) \
    X(SETTING_CONNECT_US) X(UNUSED_68) X(TOAST_NOT_ENOUGH_MONEY) X(TOAST_AD_STAY) X(MAGIC_TITLE) \
    X(MAGIC_TAP_TO_FINISH) X(SPECIAL_POPUP_TITLE) X(SPECIAL_POPUP_NOTNANKS) X(SETTING_CHINESE) \
    X(SETTING_ENGLISH) X(ENCAURAGE_AWESOME) X(ENCAURAGE_NICE) X(ENCAURAGE_COOL) X(ENCAURAGE_DOPE) \
    X(SELECT_LANGUAGE) X(OFFLINECHECKER_TITLE) X(OFFLINECHECKER_MSG) X(OFFLINECHECKER_TRYAGAIN)
// clang-format on

class LocaleHelper : public engine::Behaviour {
  public:
    ENGINE_CLONEABLE(LocaleHelper)
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_textUGUI);
        map.Remap(_text);
        map.Remap(_image);
    }

    enum class ETextType { None = 0, TextMesh = 1, Image = 2 };
#define SCRIPT_LOCALE_KEY_MEMBER(name) name,
    enum class EKey { SCRIPT_LOCALE_KEYS(SCRIPT_LOCALE_KEY_MEMBER) };
#undef SCRIPT_LOCALE_KEY_MEMBER
    // The enum name of a key ("" outside the list).
    static std::string KeyName(EKey key);

    /* AUTHORED */
    ETextType _textType = ETextType::None;
    EKey _localeKey = EKey::None;
    // Found on the same object at creation: a Text under a world-space canvas is the world
    // text, any other Text the UI text.
    engine::Ref<engine::Text> _textUGUI;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Image> _image;
    float _fontSize = 0;
    engine::Vector3 _tmpPos;
    // Per language: size (0 = the label's own), position (zero = the label's own), true = not bold.
    float _usFontSize = 0;
    engine::Vector3 _ustmpPos;
    bool _isUsTmpBold = false;
    float _csFontSize = 0;
    engine::Vector3 _cstmpPos;
    bool _isCsTmpBold = false;
    float _ctFontSize = 0;
    engine::Vector3 _cttmpPos;
    bool _isCtTmpBold = false;
    float _jaFontSize = 0;
    engine::Vector3 _jatmpPos;
    bool _isJaTmpBold = false;
    float _koFontSize = 0;
    engine::Vector3 _kotmpPos;
    bool _isKoTmpBold = false;
    float _deFontSize = 0;
    engine::Vector3 _detmpPos;
    bool _isDeTmpBold = false;
    float _frFontSize = 0;
    engine::Vector3 _frtmpPos;
    bool _isFrTmpBold = false;
    float _esFontSize = 0;
    engine::Vector3 _estmpPos;
    bool _isEsTmpBold = false;
    float _poFontSize = 0;
    engine::Vector3 _potmpPos;
    bool _isPoTmpBold = false;
    float _arFontSize = 0;
    engine::Vector3 _artmpPos;
    bool _isArTmpBold = false;
    float _itFontSize = 0;
    engine::Vector3 _ittmpPos;
    bool _isItTmpBold = false;
    float _tuFontSize = 0;
    engine::Vector3 _tutmpPos;
    bool _isTuTmpBold = false;
    // The font loaded last (kept between refreshes) and the UI text's own look, taken at creation.
    std::shared_ptr<engine::Font> _font;
    float _baseFontSize = 0;
    engine::Vector3 _baseFontPos;
    bool _baseFontBold = false;

    ETextType TextType() const {
        return _textType;
    }
    engine::Text* TextUgui() const {
        return _textUGUI.get();
    }
    engine::Text* Text() const {
        return _text.get();
    }
    engine::Image* TextImage() const {
        return _image.get();
    }

    /* OPERATIONS */
    // Refreshes the label for the current language (the argument is not used).
    void ChangeLanguage(bool isChange);
    // Loads the current language's font into _font when the UI text (true) or world text exists.
    void ChangeFont(bool isUgui);
    // Loads the language's picture into the image (GALLERY_BONUS and MAGIC_TITLE only).
    void ChangeImage();
    // Applies the current language's size, position and boldness (none for unlisted languages).
    void SetFontScaleAndPos();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void SetFont();
    void SetImage(bool isMagic);
    void SetFontInfo(float countryFontSize, engine::Vector3 countryFontPos, bool isUnBold);

    // The language-event listener; a copy of the component starts unregistered.
    struct Registration {
        std::shared_ptr<ChangedLanguageEvent> event;
        engine::ListenerToken token = 0;
        Registration() = default;
        Registration(const Registration&) {}
        Registration& operator=(const Registration&) { return *this; }
    };
    Registration registration_;
};

}  // namespace Script
