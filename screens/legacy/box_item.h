#pragma once
// `Legacy::BoxItem`: one chest of the treasure box: pressed, it asks its owner to open it; opened,
// it plays its animation and a second later shows the coins or the skin it paid.
#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "foundation/ui/ui_mono.h"
#include "framework/statics/skin.h"
#include "screens/legacy/legacy_screen.h"

namespace Legacy {

class TreasureBox;

class BoxItem : public Orbisk::UI::UIMono {
  public:
    ENGINE_CLONEABLE(BoxItem)
    void RemapReferences(const engine::CloneMap& map) override;

    enum class IMG { BG = 0, Coin = 1, SKin = 2, Box = 3, Max = 4 };
    enum class BTN { Item = 0, Max = 1 };
    enum class TXT { reward = 0, Max = 1 };
    enum class RT { Max = 0 };
    enum class IF { Max = 0 };
    enum class GO { Max = 0 };

    engine::Image* operator[](IMG i) const { return LegacyScreen::At(m_Img, i); }
    engine::Button* operator[](BTN i) const { return LegacyScreen::At(m_Btn, i); }
    engine::Text* operator[](TXT i) const { return LegacyScreen::At(m_Txt, i); }
    engine::RectTransform* operator[](RT i) const { return LegacyScreen::At(m_Rt, i); }
    engine::InputField* operator[](IF i) const { return LegacyScreen::At(m_If, i); }
    engine::Object* operator[](GO i) const { return LegacyScreen::At(m_Go, i); }

    /* AUTHORED (the template's; every copy keeps the owner) */
    engine::Ref<TreasureBox> owner;
    engine::Ref<engine::Object> _box;
    engine::Ref<engine::Animator> _boxAni;  // flag "Open"

    void OnButtonEvent(int buttonId) override;
    // After a second: the open box with the skin.
    void SetRewardSkin(const Orbisk::Statics::Skin& skin);
    // After a second: the open box with "+" and the amount ("+1,234").
    void SetRewardCoin(int coin);
    // Opens the box: the animator's "Open" flag.
    void PalyAnimation();
    // True once the box was opened; an open box takes no further key.
    bool IsOpened() const { return _opened; }

    // The coin text: "+" and the amount with thousands separated.
    static std::string CoinText(int coin);

  private:
    engine::Routine Co_Reveal(bool coin, int amount);
    bool _opened = false;
};

}  // namespace Legacy
