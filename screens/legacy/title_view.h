#pragma once
// `Legacy::TitleView`: the older template's title screen: tap to start, the nickname and country
// input, the skin shop and sword shop buttons and a colour button that only announces its ad.
// It lives in the older scene "GameScene".
#include <vector>

#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "engine/ui/image.h"
#include "foundation/ui/ui_mono.h"
#include "screens/legacy/legacy_screen.h"
#include "screens/legacy/user_name_input.h"

namespace Legacy {

class TitleView : public Orbisk::UI::UIMono {
  public:
    enum class IMG { Taptostart = 0, Country = 1, MarkArrow = 2, Max = 3 };
    enum class BTN {
        Start = 0,
        Option = 1,
        Close = 2,
        Country = 3,
        CharacterSkin = 4,
        SwordSkin = 5,
        SkinColor = 6,
        Max = 7
    };
    enum class TXT { Placeholder = 0, CharSkin = 1, SwordSkin = 2, ColorSkin = 3, Max = 4 };
    enum class RT { MarkDown = 0, Roulette = 1, Max = 2 };
    enum class IF { Name = 0, Max = 1 };
    enum class GO { Max = 0 };

    engine::Image* operator[](IMG i) const { return LegacyScreen::At(m_Img, i); }
    engine::Button* operator[](BTN i) const { return LegacyScreen::At(m_Btn, i); }
    engine::Text* operator[](TXT i) const { return LegacyScreen::At(m_Txt, i); }
    engine::RectTransform* operator[](RT i) const { return LegacyScreen::At(m_Rt, i); }
    engine::InputField* operator[](IF i) const { return LegacyScreen::At(m_If, i); }
    engine::Object* operator[](GO i) const { return LegacyScreen::At(m_Go, i); }

    // The last title view created; nothing else reads it.
    static TitleView* singleton();
    static void SetSingleton(TitleView* view);
    static void ResetForTests() { SetSingleton(nullptr); }

    /* AUTHORED */
    engine::Ref<UserNameInput> _userNameInput;
    std::vector<engine::Color> _randomColors;  // never read

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnButtonEvent(int buttonId) override;

    void OnStart();
    void OnSelectColor();
    void RefreshText() {}
    // Blinks the "tap to start" picture: fades out over a second, back in over the next, and on.
    engine::Routine Co_BlinkImage();
    engine::Routine Co_Roulette();

  private:
    static engine::Ref<TitleView>& Singleton();
};

}  // namespace Legacy
