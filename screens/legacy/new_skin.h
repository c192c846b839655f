#pragma once
// `Legacy::NewSkin`: the older template's new-skin screen: the skin under a turning highlight with
// a collection gauge and next, claim and unlock buttons; where it leaves to depends on who opened
// it (`from`). Opened as the older scene "NewSkin": single from the shop's roulette, additively
// over the treasure box.
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "foundation/ui/ui_mono.h"
#include "screens/legacy/legacy_screen.h"

namespace Legacy {

class NewSkin : public Orbisk::UI::UIMono {
  public:
    enum class From {
        SkinShop_Skin = 0,
        SkinShop_Sword = 1,
        Result = 2,
        TreasureBox_Skin = 3,
        TreasureBox_Sword = 4,
        SkinUnlock_Skin = 5,
        SkinUnlock_Sword = 6
    };
    enum class State { NONE = 0, SKIN_COLLECT = 1, CLAIM = 2, UNLOCKED = 3 };

    enum class IMG { Reward = 0, Dim = 1, GaugeOn = 2, Max = 3 };
    enum class BTN { Next = 0, Claim = 1, Unlock = 2, Max = 3 };
    enum class TXT { Title = 0, Prgress = 1, Next = 2, Claim = 3, UnlockLabel = 4, Max = 5 };
    enum class RT { HighLight = 0, Max = 1 };
    enum class IF { Max = 0 };
    enum class GO { Gauge = 0, Particle = 1, Max = 2 };

    engine::Image* operator[](IMG i) const { return LegacyScreen::At(m_Img, i); }
    engine::Button* operator[](BTN i) const { return LegacyScreen::At(m_Btn, i); }
    engine::Text* operator[](TXT i) const { return LegacyScreen::At(m_Txt, i); }
    engine::RectTransform* operator[](RT i) const { return LegacyScreen::At(m_Rt, i); }
    engine::InputField* operator[](IF i) const { return LegacyScreen::At(m_If, i); }
    engine::Object* operator[](GO i) const { return LegacyScreen::At(m_Go, i); }

    // Who opens the next screen; kept until the next writer.
    static inline From from = From::SkinShop_Skin;
    static void ResetForTests() { from = From::SkinShop_Skin; }

    /* AUTHORED */
    engine::Ref<engine::Object> _eventSystem;  // the scene's input event system
    int _rewardSkinID = 0;
    int _skinIncreaseValue = 0;  // collected count added by the gauge
    bool _isFirstSkin = false;
    engine::Ref<engine::Transform> _pivotRoot, _pivot;

    /* STATE */
    State _state = State::NONE;

    void Start() override;
    void Update() override;
    void OnButtonEvent(int buttonId) override;

    // Reads the reward skin's row (no effect).
    void SetRewardInfo();
    // The gauge: counts the reward skin's collected share up to at most 100 %, then offers the
    // next button, claims the first skin, or hands over to the unlock screen.
    engine::Routine Co_Progress();

    void SetReward() {}
    void SetInfo() {}
    void RefreshText() {}
    void SetRewardInfo_Skin() {}
    void SetRewardInfo_Sword() {}
    void TryUnlockWithAds() {}
};

}  // namespace Legacy
