#pragma once
// `Legacy::CoolItem`: one cell of the older skin shop's COOL tab: the skin's picture, whether it is
// owned, an ad badge once enough ads were watched, and the selection mark.
#include <string>

#include "engine/ui/image.h"
#include "foundation/ui/ui_mono.h"
#include "screens/legacy/legacy_screen.h"

namespace Legacy {

class SkinShop;

class CoolItem : public Orbisk::UI::UIMono {
  public:
    ENGINE_CLONEABLE(CoolItem)

    enum class IMG { BG = 0, Active = 1, Select = 2, Item = 3, Ad = 4, Max = 5 };
    enum class BTN { CoolItem = 0, Max = 1 };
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

    // The shop; authored on the template, so every copy keeps it.
    engine::Ref<SkinShop> owner;
    Status status = Status::NONE;
    int id = 0;  // skin id; 0 in a new cell

    void OnButtonEvent(int buttonId) override;
    // While the cell has no id yet, loads the picture "Sprites/skin/" or "Sprites/sword/" + inRes
    // (by the shop's kind); then takes the id and refreshes.
    void SetInfo(int inId, const std::string& inRes);
    // Owned, locked with an ad badge (100 or more ads watched) or locked and dimmed.
    void RefreshStatus();
    void ShowSelectedImage();
    void HideSelectedImage();
};

}  // namespace Legacy
