#pragma once
// `Script::LocaleTable`: what the locale components know of each language: its font resource,
// flag sprite, label-picture suffix, per-label layout slot and picker country.
#include <string>

namespace Script {

struct LocaleLanguage {
    int language = 0;                     // App::Language number
    const char* font = nullptr;           // font resource path
    const char* flag = nullptr;           // flag sprite path
    const char* pictureSuffix = nullptr;  // suffix of the label pictures
    bool hasLayout = false;               // the helper has size/position/bold fields for it
    int country = 0;                      // LocaleButton::ECountry value; 0 none
};

class LocaleTable {
  public:
    // The row of a language number; nullptr for a language the components do not know.
    static const LocaleLanguage* Find(int language);
    // The row of a picker country (LocaleButton::ECountry value); nullptr for None or unknown.
    static const LocaleLanguage* FindByCountry(int country);
};

}  // namespace Script
