#pragma once
// `LocaleButton`: one language of the picker: its button, its check mark and the language it sets.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_event.h"

class LocaleButton : public engine::Behaviour {
  public:
    ENGINE_CLONEABLE(LocaleButton)
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_languageBtn);
        map.Remap(_checkGo);
    }

    enum class ECountry {
        None = 0,
        English = 1,
        China_Simp = 2,
        China_Trad = 3,
        Japan = 4,
        Korea = 5,
        Germany = 6,
        France = 7,
        Portugal = 8,
        Arab = 9,
        Italy = 10,
        Turkey = 11,
        Spain = 12
    };

    /* AUTHORED */
    ECountry _country = ECountry::None;
    engine::Ref<engine::Button> _languageBtn;
    engine::Ref<engine::Object> _checkGo;
    bool isClickBtn = false;

    // The click event of _languageBtn; nullptr without the button.
    engine::UIEvent<>* OnClickLanguageBtn() const { return _languageBtn ? &_languageBtn->onClick : nullptr; }
    // Check mark on or off.
    void VisiableClickInfo(bool isShow);
    // Sets App::Language to this button's language; None changes nothing.
    void ChangeLanguage();

    void Start() override;
};
