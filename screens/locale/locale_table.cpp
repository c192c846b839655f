#include "screens/locale/locale_table.h"

namespace Script {

namespace {
// Italian loads "Fonts/Italia" but uses "Italy" pictures; Portuguese uses the "Spain" pictures;
// Thai has no layout and no picker button and borrows the Taiwan flag and the "China" pictures.
const LocaleLanguage kLanguages[] = {
    {1, "Fonts/Arab", "Country/Arab", "Arab", true, 9},
    {10, "Fonts/English", "Country/English", "English", true, 1},
    {14, "Fonts/France", "Country/France", "France", true, 7},
    {15, "Fonts/Germany", "Country/Germany", "Germany", true, 6},
    {21, "Fonts/Italia", "Country/Italy", "Italy", true, 10},
    {22, "Fonts/Japan", "Country/Japan", "Japan", true, 4},
    {23, "Fonts/Korea", "Country/Korea", "Korea", true, 5},
    {28, "Fonts/Portugal", "Country/Portugal", "Spain", true, 8},
    {34, "Fonts/Spain", "Country/Spain", "Spain", true, 12},
    {36, "Fonts/Thai", "Country/Taiwan", "China", false, 0},
    {37, "Fonts/Turkey", "Country/Turkey", "Turkey", true, 11},
    {40, "Fonts/China_Simp", "Country/China", "China", true, 2},
    {41, "Fonts/China_Trad", "Country/Taiwan", "China", true, 3},
};
}  // namespace

const LocaleLanguage* LocaleTable::Find(int language) {
    for (const auto& l : kLanguages)
        if (l.language == language) return &l;
    return nullptr;
}

const LocaleLanguage* LocaleTable::FindByCountry(int country) {
    if (country == 0) return nullptr;
    for (const auto& l : kLanguages)
        if (l.country == country) return &l;
    return nullptr;
}

}  // namespace Script
