#pragma once
// `Script::LocaleOption`: the language picker: its button opens a list of `LocaleButton`s;
// choosing one sets the language and raises the static `OnChangedLanguageEvent` (true), on
// which every localised label and picker refreshes. The flag and caption follow the language.
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

class LocaleButton;

namespace Script {

// One bool argument: true when the player chose a language.
class ChangedLanguageEvent : public engine::UIEvent<bool> {};

class LocaleOption : public engine::Behaviour {
  public:
    ENGINE_CLONEABLE(LocaleOption)
    void RemapReferences(const engine::CloneMap& map) override;

    /* AUTHORED */
    engine::Ref<engine::Button> _languageBtn;  // opens the list
    engine::Ref<engine::Button> _outBtn;       // closes it
    engine::Ref<engine::Object> _scollBox;
    std::vector<engine::Ref<LocaleButton>> _btnGroups;
    engine::Ref<engine::Image> _countryIcon;
    engine::Ref<engine::Text> _countryTmp;
    bool _isScollClick = false;

    // Created on first use; listeners keep the event they were added to.
    static std::shared_ptr<ChangedLanguageEvent> OnChangedLanguageEvent();
    static void SetOnChangedLanguageEvent(std::shared_ptr<ChangedLanguageEvent> value);

    // Click events of _languageBtn and _outBtn; nullptr when the button is missing.
    engine::UIEvent<>* OnClickLanguageBtn() const;
    engine::UIEvent<>* OnClickOutBtn() const;

    // Flag, caption font and caption text for the current language (the argument is not used).
    void ChangeLanguageButton(bool isChange);
    // Hides every button's check mark.
    void RefreshAllButton();
    // The current language's font on the caption.
    void ChangeFont();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void OnChooseLanguage(size_t index);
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
