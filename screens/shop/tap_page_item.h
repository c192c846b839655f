#pragma once
// `TapPageItem`: one cell of the shop: the item's icon on a background that tells owned, equipped
// and locked apart, and for a locked item its price (coins, ads watched out of ads needed, or the
// claim text of a found shadow-reward item). A tap calls the callback given by its page.
#include <functional>
#include <memory>

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/ui/behaviour_base.h"
#include "framework/statics/skin.h"

class TapPageItem : public Orbisk::Util::BehaviourBase {
  public:
    ENGINE_CLONEABLE(TapPageItem)
    void RemapReferences(const engine::CloneMap& map) override;

    /* AUTHORED */
    engine::Color _bgColorCoinStyle{0, 0.3960784f, 0.6784314f, 1};
    engine::Color _bgColorAdsStyle{0.3960784f, 0.1019608f, 0.8862746f, 1};
    engine::Color _bgColorShadowReward{0.7647059f, 0, 0.4078431f, 1};
    engine::Color _bgColorGray{0.65f, 0.65f, 0.65f, 1};
    engine::Color _coinCostColor_Enable = engine::Color::white();
    engine::Ref<engine::Image> IMG_BgLocked, IMG_BgUnlocked, IMG_BgLight, IMG_FxLight, IMG_SelectedFrame;
    engine::Ref<engine::Image> IMG_Icon, IMG_CoinCostBg, IMG_CoinCostIcon, IMG_AdsCostBg;
    engine::Ref<engine::Text> TXT_CoinCost, TXT_AdsCost;
    engine::Ref<engine::Button> BTN_Self;
    std::shared_ptr<engine::Material> _matColor;  // the icons' normal look (shared)

    /* STATE */
    int IndexInPage() const { return _indexInPage; }
    int IndexInTotalPage() const { return _indexInTotalPage; }
    // The row shown (owned by the skin table), or nullptr.
    const Orbisk::Statics::Skin* Skin() const { return _skin; }
    bool IsUnlocked() const { return _isUnlocked; }
    bool IsSelected() const { return _isSelected; }

    // Stores the indices and the row, makes a tap call `onClickSelf` with this cell, refreshes.
    void SetView(int indexInPage, int indexInTotalPage, const Orbisk::Statics::Skin* skin,
                 std::function<void(TapPageItem*)> onClickSelf);
    // Reads owned and equipped from the profile and the inventory and redraws (nothing without a row).
    void RefreshView();

    /* LOOKS BY PRICE TYPE */
    void SetView_Coin();
    void SetView_WatchingAds();
    void SetView_ShadowReward();
    void SetView_Locked();

  private:
    int _indexInPage = -1;
    int _indexInTotalPage = -1;
    const Orbisk::Statics::Skin* _skin = nullptr;
    bool _isUnlocked = false;
    bool _isSelected = false;
};
