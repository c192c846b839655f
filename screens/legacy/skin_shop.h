#pragma once
// `Legacy::SkinShop`: the older template's skin shop: a COOL tab of cells and a CUTE tab of two
// scrolling pages of cells with a page indicator, turntable previews, a roulette that unlocks a
// random locked CUTE skin, and an ad button that only announces its ad. Opened as the older scene
// "SkinShop" after the opener set `shop`.
#include <map>
#include <optional>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "foundation/ui/ui_mono.h"
#include "framework/statics/skin.h"
#include "screens/legacy/cool_item.h"
#include "screens/legacy/cute_item.h"
#include "screens/legacy/legacy_screen.h"
#include "screens/legacy/page_dots.h"

namespace Legacy {

class SkinShop : public Orbisk::UI::UIMono {
  public:
    enum class ESHOP { SKIN = 0, SWORD = 1 };

    enum class IMG { RandomBtn = 0, AdsBtn = 1, IconCoin = 2, Max = 3 };
    enum class BTN { Close = 0, COOL = 1, CUTE = 2, Random = 3, Ads = 4, Max = 5 };
    enum class TXT {
        CoolOff = 0,
        CoolOn = 1,
        CuteOff = 2,
        CuteOn = 3,
        AdInformation = 4,
        UnlockCost = 5,
        RandomUnlock = 6,
        AdReward = 7,
        Information = 8,
        Max = 9
    };
    enum class RT { CuteContainer_L = 0, CuteContainer_R = 1, CoolContainer = 2, Max = 3 };
    enum class IF { Max = 0 };
    enum class GO { CoolOff = 0, CoolOn = 1, CuteOff = 2, CuteOn = 3, CuteView = 4, CoolView = 5, Max = 6 };

    engine::Image* operator[](IMG i) const { return LegacyScreen::At(m_Img, i); }
    engine::Button* operator[](BTN i) const { return LegacyScreen::At(m_Btn, i); }
    engine::Text* operator[](TXT i) const { return LegacyScreen::At(m_Txt, i); }
    engine::RectTransform* operator[](RT i) const { return LegacyScreen::At(m_Rt, i); }
    engine::InputField* operator[](IF i) const { return LegacyScreen::At(m_If, i); }
    engine::Object* operator[](GO i) const { return LegacyScreen::At(m_Go, i); }

    // Which shop the next opening shows; set by the opener, kept until the next writer.
    static inline ESHOP shop = ESHOP::SKIN;
    // "SKIN" or "SWORD": the skin table's `shop` value of `shop`.
    static const char* ShopName();
    // Back to the skin shop (tests).
    static void ResetForTests() { shop = ESHOP::SKIN; }

    /* AUTHORED */
    engine::Ref<engine::Transform> _skinPivotRoot, _skinPivot;
    engine::Ref<engine::Transform> _swordPivotRoot, _swordPivot;
    engine::Ref<PageDots> _cuteDots;
    engine::Ref<engine::ScrollView> _cuteScroll;
    engine::Ref<CoolItem> _coolItem;  // the cell templates, placed in their containers
    engine::Ref<CuteItem> _cuteItem;

    /* STATE */
    std::optional<std::vector<engine::Ref<CuteItem>>> _cuteItemList;
    std::optional<std::vector<engine::Ref<CoolItem>>> _coolItemList;
    std::optional<std::map<int, engine::Ref<engine::Transform>>> _cache =
        std::map<int, engine::Ref<engine::Transform>>{};  // skin id -> preview; never filled
    std::optional<std::vector<engine::Ref<CuteItem>>> _gachaTargetList;
    bool _inputLock = false;
    engine::Vector3 _prvTouch;   // screen pixels where the last touch began
    float _cuteScrollBegin = 0;  // the CUTE scroll's position then (0..1)

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnButtonEvent(int buttonId) override;

    /* TABS AND CELLS */
    void SetCoolView();
    void SetCuteView();
    // Shows the COOL tab (true) or the CUTE tab, each tab's on/off marks, and refreshes the cells.
    void ShowTab(bool cool);
    // Places one cell per skin row of this shop: CUTE rows in the left container until it holds
    // more than five children, then in the right one; COOL rows in their container.
    void SetItems();
    void RefreshItems();
    void RefreshBtns();
    void RefreshGachaList();
    void RefreshText() {}
    // Called by the cells with their skin id; a locked skin changes nothing.
    void OnSelectCuteItem(int id);
    void OnSelectCoolItem(int id);

    /* CUTE PAGES */
    // Snaps the CUTE scroll to the page in the direction it moved since the touch began.
    void ResetScrollPosition();
    // Glides `sr` to the horizontal position `e` in about 0.3 s.
    engine::Routine Co_Scroll(engine::ScrollView* sr, float e);

    /* PREVIEW */
    void RefreshCurrentSkin(int skinId);
    void AppendAndShowSkin(const Orbisk::Statics::Skin& skin);
    void AppendAndShowSword(const Orbisk::Statics::Skin& skin);

    /* UNLOCKS */
    void UnlockRandom();
    void TryGetCoinWithAds();
    void TryUnlockWithAd(int skinID) { (void)skinID; }
    // The roulette: flashes random locked CUTE cells, slowing down, then unlocks the last one.
    engine::Routine CO_Random();
    void ShowNewSkin(int id);

  private:
    int EquippedId() const;
};

}  // namespace Legacy
