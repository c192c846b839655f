#pragma once
// `Legacy::UserNameInput`: the older title's nickname field and country picker: a flag list that
// opens under the country button, and an ad button that only announces its ad to unlock them all.
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "foundation/ui/ui_mono.h"
#include "screens/legacy/legacy_screen.h"

namespace Legacy {

class UserNameInput : public Orbisk::UI::UIMono {
  public:
    enum class IMG { Country = 0, MarkArrow = 1, Locked = 2, Max = 3 };
    enum class BTN { Country = 0, Flag = 1, UnlockAll = 2, Max = 3 };
    enum class TXT { Placeholder = 0, SelectFlag = 1, UnlockAll = 2, Max = 3 };
    enum class RT { MarkDown = 0, FlagContainer = 1, Max = 2 };
    enum class IF { Name = 0, Max = 1 };
    enum class GO { SelectCountry = 0, Max = 1 };

    engine::Image* operator[](IMG i) const { return LegacyScreen::At(m_Img, i); }
    engine::Button* operator[](BTN i) const { return LegacyScreen::At(m_Btn, i); }
    engine::Text* operator[](TXT i) const { return LegacyScreen::At(m_Txt, i); }
    engine::RectTransform* operator[](RT i) const { return LegacyScreen::At(m_Rt, i); }
    engine::InputField* operator[](IF i) const { return LegacyScreen::At(m_If, i); }
    engine::Object* operator[](GO i) const { return LegacyScreen::At(m_Go, i); }

    /* AUTHORED */
    engine::Ref<engine::Object> _closeBtn;  // the close button shown with the flag list

    void Start() override;
    void OnButtonEvent(int buttonId) override;
    // The stored nickname into the name field (an empty or "null" name leaves it as authored).
    void RefreshText();
    // The name, and the lock shown while the flags are not unlocked.
    void Refresh();
    void ShowCountry();
    void TryUnlockCountry();
    // End of editing the name field: the field's text becomes the nickname.
    void OnInputFieldEnd(engine::InputField* inputField) override;
    void CloseCountryView();
    // A flag button of the list: its first child's image names the country and gives the flag.
    void OnSelecetedCountry(engine::Button* btn);
    void LoadCountryFlag() {}
};

}  // namespace Legacy
