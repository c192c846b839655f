#pragma once
// `Legacy::CuteItem`: one cell of the older skin shop's CUTE tab: the skin's picture, whether it
// is owned, the selection mark and the roulette's light.
#include <string>

#include "engine/ui/image.h"
#include "foundation/ui/ui_mono.h"
#include "screens/legacy/legacy_screen.h"

namespace Legacy {

class SkinShop;

class CuteItem : public Orbisk::UI::UIMono {
  public:
    ENGINE_CLONEABLE(CuteItem)

    enum class IMG { BG = 0, Active = 1, Select = 2, Gatcha = 3, Item = 4, Max = 5 };
    enum class BTN { CuteItem = 0, Max = 1 };
    enum class TXT { Max = 0 };
    enum class RT { Max = 0 };
    enum class IF { Max = 0 };
    enum class GO { Max = 0 };
    enum class Status { NONE = 0, LOCKED = 1, UNLOCKED = 2 };

    engine::Image* operator[](IMG i) const { return LegacyScreen::At(m_Img, i); }
    engine::Button* operator[](BTN i) const { return LegacyScreen::At(m_Btn, i); }
    engine::Text* operator[](TXT i) const { return LegacyScreen::At(m_Txt, i); }
    engine::RectTransform* operator[](RT i) const { return LegacyScreen::At(m_Rt, i); }
    engine::InputField* operator[](IF i) const { return LegacyScreen::At(m_If, i); }
    engine::Object* operator[](GO i) const { return LegacyScreen::At(m_Go, i); }

    engine::Ref<SkinShop> owner;
    Status status = Status::NONE;
    int id = 0;

    void OnButtonEvent(int buttonId) override;
    void SetInfo(int inId, const std::string& inRes);
    // Owned (lit) or locked (dimmed).
    void RefreshStatus();
    void ShowSelectedImage();
    void HideSelectedImage();
    void ShowGachaLight();
    void HideGachaLight();
};

}  // namespace Legacy
