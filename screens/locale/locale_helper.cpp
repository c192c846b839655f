/*
 * Keeps one label in step with the current language. Awake finds the text or image and records the
 * UI text's own look; Start then registers on the shared language event and does a first refresh
 * through the same ChangeLanguage that later events call. For UI text the order is string, font,
 * then size, position and boldness, all taken from the locale table or the per-language fields.
 * World text gets a font only, and an image gets a position and a picture.
 */
#include "screens/locale/locale_helper.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/app/app.h"
#include "framework/statics/extension_method.h"
#include "screens/locale/locale_option.h"
#include "screens/locale/locale_table.h"

namespace Script {

namespace {
engine::RectTransform* RectOf(engine::Component* c) {
    return c ? dynamic_cast<engine::RectTransform*>(c->transform()) : nullptr;
}
int CurrentLanguage() {
    return static_cast<int>(Orbisk::Core::App::Language());
}
bool IsZero(engine::Vector3 v) {
    return v.x == 0 && v.y == 0 && v.z == 0;
}
}  // namespace

std::string LocaleHelper::KeyName(EKey key) {
#define SCRIPT_LOCALE_KEY_NAME(name) #name,
    // The list that builds EKey also builds this array, so a key's value is its index. None sits
    // at 0 and yields "None", which is why ChangeLanguage tests for it before looking up a text.
    static const char* const names[] = {SCRIPT_LOCALE_KEYS(SCRIPT_LOCALE_KEY_NAME)};
#undef SCRIPT_LOCALE_KEY_NAME
    int i = static_cast<int>(key);
    if (i < 0 || i >= static_cast<int>(sizeof(names) / sizeof(names[0]))) return "";
    return names[i];
}

void LocaleHelper::Awake() {
    if (auto* text = GetComponent<engine::Text>()) {
        auto* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
        if (canvas && canvas->renderMode == engine::RenderMode::WorldSpace)
            _text = text;
        else
            _textUGUI = text;
    }
    _image = GetComponent<engine::Image>();
    // Recorded before the first refresh overwrites the text, so a language with no size or
    // position of its own can return to the authored look.
    if (_textUGUI) {
        _baseFontSize = static_cast<float>(_textUGUI->fontSize);
        engine::Vector2 p =
            RectOf(_textUGUI.get()) ? RectOf(_textUGUI.get())->anchoredPosition() : engine::Vector2{};
        _baseFontPos = {p.x, p.y, 0};
        _baseFontBold = _textUGUI->bold;
    }
}

void LocaleHelper::Start() {
    // The event is held here because LocaleOption can replace the shared one; OnDestroy then
    // removes the listener from the event it was added to.
    registration_.event = LocaleOption::OnChangedLanguageEvent();
    if (registration_.event)
        registration_.token =
            registration_.event->AddListener([this](bool isChange) { ChangeLanguage(isChange); });
    ChangeLanguage(false);
}

void LocaleHelper::OnDestroy() {
    if (registration_.event) registration_.event->RemoveListener(registration_.token);
    registration_.event.reset();
}

void LocaleHelper::ChangeLanguage(bool) {
    // These labels get only a font here and keep their string, size and position. An image helper
    // therefore needs a type other than None to have its picture loaded.
    if (_textType == ETextType::None || _localeKey == EKey::UI_NEWSKIN_TITLE) {
        ChangeFont(true);
        if (_textUGUI) _textUGUI->font = _font;
        engine::Log::Info("NULL CALL!");
        return;
    }
    if (_textUGUI) {
        // A label with key None but a text type keeps its string and still gets the language's
        // font and look.
        if (_localeKey != EKey::None)
            _textUGUI->SetText(Orbisk::Statics::ExtensionMethod::Locale(KeyName(_localeKey)));
        ChangeFont(true);
        if (!_font) return;
        _textUGUI->font = _font;
        SetFontScaleAndPos();
    } else if (_text) {
        ChangeFont(false);
        if (_font) _text->font = _font;
    } else if (_image) {
        // Image labels never pass through SetFontInfo, so _tmpPos is still the authored value;
        // zero leaves the image where it is.
        if (!IsZero(_tmpPos))
            if (auto* rt = RectOf(_image.get())) rt->SetAnchoredPosition({_tmpPos.x, _tmpPos.y});
        ChangeImage();
    }
}

void LocaleHelper::ChangeFont(bool isUgui) {
    if (isUgui ? static_cast<bool>(_textUGUI) : static_cast<bool>(_text)) SetFont();
}

void LocaleHelper::SetFont() {
    const LocaleLanguage* lang = LocaleTable::Find(CurrentLanguage());
    // A language without a table row keeps the font loaded before.
    if (!lang) return;
    _font = engine::Resources::Load<engine::Font>(lang->font);
}

void LocaleHelper::ChangeImage() {
    if (!_image) return;
    if (_localeKey == EKey::GALLERY_BONUS)
        SetImage(false);
    else if (_localeKey == EKey::MAGIC_TITLE)
        SetImage(true);
}

void LocaleHelper::SetImage(bool isMagic) {
    // The key picks the prefix and the table row the ending: MAGIC_TITLE loads "Fonts/Magic_"
    // followed by the row's pictureSuffix.
    std::string path = std::string("Fonts/") + (isMagic ? "Magic_" : "Special_");
    if (const LocaleLanguage* lang = LocaleTable::Find(CurrentLanguage())) path += lang->pictureSuffix;
    _image->sprite = engine::Resources::Load<engine::Sprite>(path);
}

void LocaleHelper::SetFontScaleAndPos() {
    // The cases are App::Language values. A language without a case keeps the size, position and
    // boldness applied last, as nothing here goes back to the base look.
    switch (CurrentLanguage()) {
        case 10:
            SetFontInfo(_usFontSize, _ustmpPos, _isUsTmpBold);
            break;
        case 40:
            SetFontInfo(_csFontSize, _cstmpPos, _isCsTmpBold);
            break;
        case 41:
            SetFontInfo(_ctFontSize, _cttmpPos, _isCtTmpBold);
            break;
        case 22:
            SetFontInfo(_jaFontSize, _jatmpPos, _isJaTmpBold);
            break;
        case 23:
            SetFontInfo(_koFontSize, _kotmpPos, _isKoTmpBold);
            break;
        case 15:
            SetFontInfo(_deFontSize, _detmpPos, _isDeTmpBold);
            break;
        case 14:
            SetFontInfo(_frFontSize, _frtmpPos, _isFrTmpBold);
            break;
        case 34:
            SetFontInfo(_esFontSize, _estmpPos, _isEsTmpBold);
            break;
        case 28:
            SetFontInfo(_poFontSize, _potmpPos, _isPoTmpBold);
            break;
        case 1:
            SetFontInfo(_arFontSize, _artmpPos, _isArTmpBold);
            break;
        case 21:
            SetFontInfo(_itFontSize, _ittmpPos, _isItTmpBold);
            break;
        case 37:
            SetFontInfo(_tuFontSize, _tutmpPos, _isTuTmpBold);
            break;
        default:
            break;
    }
}

void LocaleHelper::SetFontInfo(float countryFontSize, engine::Vector3 countryFontPos, bool isUnBold) {
    if (!_textUGUI) return;
    // Zero falls back to the authored value. With a base size of 40, a language size of 0 gives
    // 40, while 36.5 is rounded to 37.
    if (countryFontSize == 0) countryFontSize = _baseFontSize;
    _fontSize = countryFontSize;
    _textUGUI->fontSize = static_cast<int>(std::lround(_fontSize));
    _tmpPos = IsZero(countryFontPos) ? _baseFontPos : countryFontPos;
    if (auto* rt = RectOf(_textUGUI.get())) rt->SetAnchoredPosition({_tmpPos.x, _tmpPos.y});
    // Boldness returns only if the label was bold at Awake, so a label authored as not bold is not
    // made bold here.
    if (isUnBold)
        _textUGUI->bold = false;
    else if (_baseFontBold)
        _textUGUI->bold = true;
}

}  // namespace Script
