#pragma once
// `Legacy::TreasureBox`: the older template's key-opened chest screen. Nine chests; each key opens
// one, which pays coins or, from the fourth open on and by chance, one skin not found yet. After
// the ninth open the screen hands over to the older result scene. Opened as the older scene
// "TreasureBox".
#include <vector>

#include "engine/core/routine.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "foundation/ui/ui_mono.h"
#include "framework/statics/skin.h"
#include "screens/legacy/box_item.h"
#include "screens/legacy/legacy_screen.h"

namespace Legacy {

class TreasureBox : public Orbisk::UI::UIMono {
  public:
    static constexpr int BOX_COUNT = 9;

    enum class IMG { RewardCoin = 0, BestReward = 1, key_1 = 2, key_2 = 3, key_3 = 4, Max = 5 };
    enum class BTN { Item = 0, Close = 1, Ads = 2, Max = 3 };
    enum class TXT { Title = 0, RewardCoin = 1, ChooseAChest = 2, LoseIt = 3, Claim = 4, Max = 5 };
    enum class RT { ItemContainer = 0, Max = 1 };
    enum class IF { Max = 0 };
    enum class GO { Max = 0 };

    engine::Image* operator[](IMG i) const { return LegacyScreen::At(m_Img, i); }
    engine::Button* operator[](BTN i) const { return LegacyScreen::At(m_Btn, i); }
    engine::Text* operator[](TXT i) const { return LegacyScreen::At(m_Txt, i); }
    engine::RectTransform* operator[](RT i) const { return LegacyScreen::At(m_Rt, i); }
    engine::InputField* operator[](IF i) const { return LegacyScreen::At(m_If, i); }
    engine::Object* operator[](GO i) const { return LegacyScreen::At(m_Go, i); }

    /* AUTHORED */
    engine::Ref<BoxItem> _item;  // the chest template, the first child of ItemContainer
    // Coin amounts, the next one to pay last (a stack).
    std::vector<int> _coinRewardStack;

    /* STATE */
    engine::Ref<engine::Camera> _main;  // disabled while the screen is up
    int _rewardSkinID = 0;              // the skin a chest may pay; 0: none
    int _boxOpenCount = 0;
    int _totalReward = 0;  // coins paid so far

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnButtonEvent(int buttonId) override;

    // The close and ad buttons while no key is left, else the "choose a chest" text; the keys.
    void Refresh();
    // Picks the skin a chest may pay among the unfound COOL skins.
    void SetBestReward();
    // Fills the container up to nine chests with copies of the template.
    void PlaceItems();
    // Ids, in id order, of the skins of `tap` neither owned nor collected to 100.
    std::vector<int> GetNotFoundSkinList(const std::string& tap) const;
    // A chest was pressed: with a key it opens (once) and pays what it then shows.
    void OnSelectedBox(BoxItem* item);
    // Saves, hands over to the older result scene and reports the coins paid; runs once.
    void Close();
    // Announces the rewarded ad (no ad is shown).
    void TryGetCoinWithAds();
    void RefreshText() {}

    bool IsClosing() const { return _closing; }

  private:
    void UnlockSkin(BoxItem* item, const Orbisk::Statics::Skin& skin);
    engine::Routine Co_DelayLoad();
    // The next amount of 1 or more from the stack (amounts below 1 are dropped); 0 when none is left.
    int PopCoin();
    bool HasCoinLeft() const;
    bool _closing = false;
};

}  // namespace Legacy
