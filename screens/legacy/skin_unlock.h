#pragma once
// `Legacy::SkinUnlock`: the older template's skin-unlock screen: the skin on a turntable under a
// turning highlight, an ad button that does nothing and a close button that appears after a
// random delay. Opened as the older scene "SkinUnlock" after the opener set `SKIN_ID`.
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "foundation/ui/ui_mono.h"
#include "framework/statics/skin.h"
#include "screens/legacy/legacy_screen.h"

namespace Legacy {

class SkinUnlock : public Orbisk::UI::UIMono {
  public:
    enum class IMG { HighLight = 0, Max = 1 };
    enum class BTN { Close = 0, Ads = 1, Max = 2 };
    enum class TXT { Title = 0, LoseIt = 1, Claim = 2, Max = 3 };
    enum class RT { Max = 0 };
    enum class IF { Max = 0 };
    enum class GO { Max = 0 };

    engine::Image* operator[](IMG i) const { return LegacyScreen::At(m_Img, i); }
    engine::Button* operator[](BTN i) const { return LegacyScreen::At(m_Btn, i); }
    engine::Text* operator[](TXT i) const { return LegacyScreen::At(m_Txt, i); }
    engine::RectTransform* operator[](RT i) const { return LegacyScreen::At(m_Rt, i); }
    engine::InputField* operator[](IF i) const { return LegacyScreen::At(m_If, i); }
    engine::Object* operator[](GO i) const { return LegacyScreen::At(m_Go, i); }

    // The skin shown by the next opening; kept until the next writer.
    static inline int SKIN_ID = 0;
    static void ResetForTests() { SKIN_ID = 0; }

    /* AUTHORED */
    engine::Ref<engine::Transform> _pivotRoot, _pivot;

    /* STATE */
    const Orbisk::Statics::Skin* _skin = nullptr;  // the row of SKIN_ID, or none

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnButtonEvent(int buttonId) override;

    // Reads the row of SKIN_ID; a shop other than "SKIN" and "SWORD" is logged.
    void SetInfo();
    // Shows the close button (called by name after the delay).
    void ShowCloseBtn();
    void RefreshText() {}
    void SetInfo_Skin() {}
    void SetInfo_Sword() {}
    void TryUnlockSkin() {}
};

}  // namespace Legacy
