/*
 * Draws one shop cell from its skin row and the player's current state. SetView stores the row and
 * the tap callback, then RefreshView reads owned and equipped, sets the common parts and lets the
 * row's price type choose one of four looks. Cells are reused for other rows, so each look sets
 * the coin cost, ads cost and both light images, also when it only hides them. RefreshView can run
 * again at any time to pick up a changed profile.
 */
#include "screens/shop/tap_page_item.h"

#include <string>

#include "engine/core/log.h"
#include "foundation/util/enum_members.h"
#include "framework/profile/user.h"
#include "framework/statics/extension_method.h"
#include "gameplay/drawing/skin_resource_manager.h"
#include "gameplay/progress/user_data_util.h"

using Orbisk::Core::User;
using Orbisk::Statics::ESkinPriceType;

namespace {

template <class G>
void Show(const engine::Ref<G>& g, bool show) {
    if (g) g->gameObject()->SetActive(show);
}

// Gives the enum member's name for the log, or the plain number when the value matches no member.
std::string PriceTypeName(ESkinPriceType type) {
    for (const auto& m : Orbisk::Util::MembersOf<ESkinPriceType>())
        if (m.value == type) return std::string(m.name);
    return std::to_string(static_cast<int>(type));
}

}  // namespace

void TapPageItem::RemapReferences(const engine::CloneMap& map) {
    map.Remap(IMG_BgLocked);
    map.Remap(IMG_BgUnlocked);
    map.Remap(IMG_BgLight);
    map.Remap(IMG_FxLight);
    map.Remap(IMG_SelectedFrame);
    map.Remap(IMG_Icon);
    map.Remap(IMG_CoinCostBg);
    map.Remap(IMG_CoinCostIcon);
    map.Remap(IMG_AdsCostBg);
    map.Remap(TXT_CoinCost);
    map.Remap(TXT_AdsCost);
    map.Remap(BTN_Self);
}

void TapPageItem::SetView(int indexInPage, int indexInTotalPage, const Orbisk::Statics::Skin* skin,
                          std::function<void(TapPageItem*)> onClickSelf) {
    _indexInPage = indexInPage;
    _indexInTotalPage = indexInTotalPage;
    _skin = skin;
    if (BTN_Self) {
        BTN_Self->onClick.RemoveAllListeners();
        engine::Ref<TapPageItem> self = this;
        BTN_Self->onClick.AddListener([self, onClickSelf] {
            // The callback may be empty, and calling an empty std::function would throw.
            if (self && onClickSelf) onClickSelf(self.get());
        });
    }
    RefreshView();
}

void TapPageItem::RefreshView() {
    if (!_skin) return;
    // Both flags are stored first because the SetView_ methods below read `_isUnlocked` instead of
    // asking the profile again.
    _isUnlocked = User::IsSkinUnlocked(_skin->id);
    _isSelected = Script::UserDataUtil::IsSelectedSkin(_skin);

    // An item that is equipped but not owned gets the frame and neither of the two backgrounds.
    Show(IMG_BgLocked, !_isUnlocked && !_isSelected);
    Show(IMG_BgUnlocked, _isUnlocked);
    Show(IMG_SelectedFrame, _isSelected);
    if (IMG_Icon) {
        IMG_Icon->sprite = Script::SkinResourceManager::Instance().GetIcon(_skin);
        // Undoes the black that a shadow-reward or locked look may have left on this cell; those
        // looks set it again below if they still apply.
        IMG_Icon->SetColor(engine::Color::white());
        IMG_Icon->material = _matColor;
    }

    // This has to come after the common part: SetView_Locked hides the owned background and the
    // frame that may just have been shown.
    switch (_skin->SkinPriceType()) {
        case ESkinPriceType::GameMoney:
            SetView_Coin();
            break;
        case ESkinPriceType::WatchingAd:
            SetView_WatchingAds();
            break;
        case ESkinPriceType::ShadowReward:
            SetView_ShadowReward();
            break;
        default:
            engine::Log::Error("[TapPageItem.SetView] 지원하지 않는 스킨의 PriceType 입니다.  skinId: " +
                               std::to_string(_skin->id) +
                               ",  priceType: " + PriceTypeName(_skin->SkinPriceType()));
            SetView_Locked();
            break;
    }
}

// Like the ads look, this one reads `_skin->cost` without a null test and relies on the one at the
// top of RefreshView.
void TapPageItem::SetView_Coin() {
    if (IMG_BgLocked) IMG_BgLocked->SetColor(_bgColorCoinStyle);
    Show(IMG_CoinCostBg, !_isUnlocked);
    if (!_isUnlocked) {
        if (TXT_CoinCost) {
            TXT_CoinCost->SetText(std::to_string(_skin->cost));
            TXT_CoinCost->SetColor(_coinCostColor_Enable);
        }
        if (IMG_CoinCostIcon) IMG_CoinCostIcon->material = _matColor;
    }
    Show(IMG_AdsCostBg, false);
    Show(IMG_BgLight, false);
    Show(IMG_FxLight, false);
}

void TapPageItem::SetView_WatchingAds() {
    if (IMG_BgLocked) IMG_BgLocked->SetColor(_bgColorAdsStyle);
    Show(IMG_AdsCostBg, !_isUnlocked);
    // Here `cost` is a number of ads, not coins: 2 watched with a cost of 5 reads "2/5".
    if (!_isUnlocked && TXT_AdsCost)
        TXT_AdsCost->SetText(std::to_string(Script::UserDataUtil::GetWatchedAdsCount(_skin)) + "/" +
                             std::to_string(_skin->cost));
    Show(IMG_CoinCostBg, false);
    Show(IMG_BgLight, true);
    Show(IMG_FxLight, !_isUnlocked);
}

void TapPageItem::SetView_ShadowReward() {
    if (IMG_BgLocked) IMG_BgLocked->SetColor(_bgColorShadowReward);
    Show(IMG_CoinCostBg, false);
    Show(IMG_BgLight, true);
    // A found item shows its icon in colour and, until it is owned, the claim text in the place of
    // the ads count. One not yet found stays a black silhouette without any price.
    if (User::IsSkinFound(_skin->id)) {
        Show(IMG_AdsCostBg, !_isUnlocked);
        if (!_isUnlocked && TXT_AdsCost)
            TXT_AdsCost->SetText(Orbisk::Statics::ExtensionMethod::Locale("UI_SHOP_TAPPAGEITEM_SHADOW_GET"));
        Show(IMG_FxLight, !_isUnlocked);
        if (IMG_Icon) IMG_Icon->SetColor(engine::Color::white());
    } else {
        Show(IMG_AdsCostBg, false);
        Show(IMG_FxLight, false);
        if (IMG_Icon) IMG_Icon->SetColor(engine::Color::black());
    }
}

void TapPageItem::SetView_Locked() {
    if (IMG_BgLocked) IMG_BgLocked->SetColor(_bgColorGray);
    Show(IMG_CoinCostBg, false);
    Show(IMG_AdsCostBg, false);
    Show(IMG_BgUnlocked, false);
    Show(IMG_SelectedFrame, false);
    Show(IMG_BgLight, false);
    Show(IMG_FxLight, false);
    if (IMG_Icon) IMG_Icon->SetColor(engine::Color::black());
}
