/*
 * Links one picker button to its locale table row, looking the row up by country to set the
 * language and by language to decide the check mark.
 */
#include "screens/locale/locale_button.h"

#include "framework/app/app.h"
#include "screens/locale/locale_table.h"

void LocaleButton::VisiableClickInfo(bool isShow) {
    if (_checkGo) _checkGo->SetActive(isShow);
}

void LocaleButton::ChangeLanguage() {
    const Script::LocaleLanguage* lang = Script::LocaleTable::FindByCountry(static_cast<int>(_country));
    if (!lang) return;
    Orbisk::Core::App::SetLanguage(static_cast<Orbisk::Core::SystemLanguage>(lang->language));
}

void LocaleButton::Start() {
    const Script::LocaleLanguage* lang =
        Script::LocaleTable::Find(static_cast<int>(Orbisk::Core::App::Language()));
    // Without a country in the row, the check mark stays as authored.
    if (!lang || lang->country == 0) return;
    VisiableClickInfo(static_cast<int>(_country) == lang->country);
}
