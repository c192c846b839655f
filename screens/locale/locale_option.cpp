/*
 * Runs the language picker and tells the labels about a choice. Awake wires the open, close and
 * language buttons; a language click moves the check mark, sets the App language through its
 * LocaleButton and then raises the shared event. The picker listens to that event itself, so its
 * icon and caption refresh by the same path as at Start. Choosing a language leaves the list open;
 * the out button closes it.
 */
#include "screens/locale/locale_option.h"

#include "engine/core/reset_registry.h"
#include "engine/core/resources.h"
#include "engine/render/font.h"
#include "engine/render/sprite.h"
#include "framework/app/app.h"
#include "framework/statics/extension_method.h"
#include "framework/statics/locale_key.h"
#include "screens/locale/locale_button.h"
#include "screens/locale/locale_table.h"

namespace Script {

namespace {
// Created on first use, so a caller gets an event however early it asks. The slot is returned by
// reference so that the setter and the reset can swap the event.
std::shared_ptr<ChangedLanguageEvent>& EventSlot() {
    static std::shared_ptr<ChangedLanguageEvent> event = std::make_shared<ChangedLanguageEvent>();
    return event;
}
const LocaleLanguage* CurrentRow() {
    return LocaleTable::Find(static_cast<int>(Orbisk::Core::App::Language()));
}
}  // namespace

std::shared_ptr<ChangedLanguageEvent> LocaleOption::OnChangedLanguageEvent() {
    return EventSlot();
}
void LocaleOption::SetOnChangedLanguageEvent(std::shared_ptr<ChangedLanguageEvent> value) {
    EventSlot() = std::move(value);
}

void LocaleOption::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_languageBtn);
    map.Remap(_outBtn);
    map.Remap(_scollBox);
    for (auto& b : _btnGroups) map.Remap(b);
    map.Remap(_countryIcon);
    map.Remap(_countryTmp);
}

engine::UIEvent<>* LocaleOption::OnClickLanguageBtn() const {
    return _languageBtn ? &_languageBtn->onClick : nullptr;
}
engine::UIEvent<>* LocaleOption::OnClickOutBtn() const {
    return _outBtn ? &_outBtn->onClick : nullptr;
}

void LocaleOption::Awake() {
    auto setListVisible = [this](bool visible) {
        if (_outBtn) _outBtn->gameObject()->SetActive(visible);
        if (_scollBox) _scollBox->SetActive(visible);
    };
    if (auto* click = OnClickLanguageBtn())
        click->AddListener([this, setListVisible] {
            // Presses while the list is open are ignored until the out button clears the flag.
            if (_isScollClick) return;
            _isScollClick = true;
            setListVisible(true);
        });
    if (auto* click = OnClickOutBtn())
        click->AddListener([this, setListVisible] {
            _isScollClick = false;
            setListVisible(false);
        });
    for (size_t i = 0; i < _btnGroups.size(); ++i) {
        LocaleButton* button = _btnGroups[i].get();
        if (!button) continue;
        // Captures the index rather than the button, so the button is looked up again, with a
        // bounds and null check, at each click.
        if (auto* click = button->OnClickLanguageBtn())
            click->AddListener([this, i] { OnChooseLanguage(i); });
    }
}

void LocaleOption::OnChooseLanguage(size_t index) {
    // The marks are all cleared before one is set, which leaves at most one shown. The language
    // must change before the event is raised, because listeners read App::Language and not the
    // argument.
    RefreshAllButton();
    if (index < _btnGroups.size())
        if (LocaleButton* button = _btnGroups[index].get()) {
            button->VisiableClickInfo(true);
            button->ChangeLanguage();
        }
    if (auto event = OnChangedLanguageEvent()) event->Invoke(true);
}

void LocaleOption::Start() {
    // Keeps the event it registered on, so OnDestroy unregisters from that one even if the slot
    // has since been replaced.
    registration_.event = OnChangedLanguageEvent();
    if (registration_.event)
        registration_.token =
            registration_.event->AddListener([this](bool isChange) { ChangeLanguageButton(isChange); });
    ChangeLanguageButton(false);
}

void LocaleOption::OnDestroy() {
    if (registration_.event) registration_.event->RemoveListener(registration_.token);
    registration_.event.reset();
}

void LocaleOption::ChangeLanguageButton(bool) {
    const LocaleLanguage* lang = CurrentRow();
    // A row without a flag keeps the previous icon and font, but the caption below is still
    // rewritten.
    if (lang && lang->flag) {
        if (_countryIcon) _countryIcon->sprite = engine::Resources::Load<engine::Sprite>(lang->flag);
        ChangeFont();
    }
    if (_countryTmp)
        _countryTmp->SetText(Orbisk::Statics::ExtensionMethod::Locale(Orbisk::Statics::LocaleKey::LANGUAGE));
}

void LocaleOption::RefreshAllButton() {
    for (auto& b : _btnGroups)
        if (b) b->VisiableClickInfo(false);
}

void LocaleOption::ChangeFont() {
    const LocaleLanguage* lang = CurrentRow();
    if (!lang || !_countryTmp) return;
    _countryTmp->font = engine::Resources::Load<engine::Font>(lang->font);
}

namespace {
// A reset swaps in an event without listeners; components registered earlier still hold the old
// one and can unregister from it.
const engine::RegisteredReset kReset{"Script::LocaleOption",
                                     [] { EventSlot() = std::make_shared<ChangedLanguageEvent>(); }};
}  // namespace

}  // namespace Script
