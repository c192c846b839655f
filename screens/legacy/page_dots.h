#pragma once
// `Legacy::PageDots`: the older skin shop's two-dot page indicator.
#include "engine/ui/image.h"
#include "foundation/ui/ui_mono.h"
#include "screens/legacy/legacy_screen.h"

namespace Legacy {

class PageDots : public Orbisk::UI::UIMono {
  public:
    ENGINE_CLONEABLE(PageDots)

    enum class IMG { DotGrey_1 = 0, Dot_1 = 1, DotGrey_2 = 2, Dot_2 = 3, Max = 4 };
    enum class BTN { Max = 0 };
    enum class TXT { Max = 0 };
    enum class RT { Max = 0 };
    enum class IF { Max = 0 };
    enum class GO { Max = 0 };

    engine::Image* operator[](IMG i) const { return LegacyScreen::At(m_Img, i); }
    engine::Button* operator[](BTN i) const { return LegacyScreen::At(m_Btn, i); }
    engine::Text* operator[](TXT i) const { return LegacyScreen::At(m_Txt, i); }
    engine::RectTransform* operator[](RT i) const { return LegacyScreen::At(m_Rt, i); }
    engine::InputField* operator[](IF i) const { return LegacyScreen::At(m_If, i); }
    engine::Object* operator[](GO i) const { return LegacyScreen::At(m_Go, i); }

    // Lights the first dot for page 1 and the second for page 2; the grey dots stay as they are.
    void SetPage(int page);
};

}  // namespace Legacy
