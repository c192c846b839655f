#pragma once
// `SkinShop_v2`: the scene "SkinShop", the pen shop and the frame shop in one. The director sets
// `StartParam::ShopType` (PEN: pen skins and accessories; THEME: photo frames), loads the scene
// additively over the game scene and unloads it when the shop raises CLOSE_SKIN_SHOP. The shop
// builds one tab per item kind of that shop in the skin table, each a snapping row of pages of
// cells, and shows what is equipped on a turning preview pen or in a frame picture. A tap on a cell
// equips an owned item or gets a locked one by its price: coins, watched rewarded ads, or one
// rewarded ad for a found shadow-reward item; a button pays coins for a rewarded ad. New items are
// presented by the new-item popup.
//
// One class over two files: skin_shop_v2.cpp (start, tabs, preview, cells, buttons) and
// skin_shop_v2_purchase.cpp (the purchase and ad routines).
//
// Closing is safe at any time: what a watched ad pays is granted and saved inside the ad's result
// callback, which holds no pointer into the shop, so an ad that ends after the shop is gone still
// pays; the routines stop with the shop, and a new-item popup the shop opened is unloaded with it.
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/ui/behaviour_base.h"
#include "framework/statics/skin.h"
#include "gameplay/drawing/dummy_pen.h"
#include "screens/shop/tap_button.h"
#include "screens/shop/tap_content.h"
#include "screens/shop/tap_page_item.h"
#include "screens/widgets/coin_hud.h"

class SkinShop_v2 : public Orbisk::Util::BehaviourBase {
  public:
    ENGINE_CLONEABLE(SkinShop_v2)
    void RemapReferences(const engine::CloneMap& map) override;

    static constexpr const char* SCENE_NAME = "SkinShop";
    using Skin = Orbisk::Statics::Skin;
    using EShopType = Orbisk::Statics::EShopType;
    using ETapType = Orbisk::Statics::ETapType;

    // What the opener hands to the next showing (static: the scene is built fresh each time).
    struct StartParam {
        static inline EShopType ShopType = EShopType::Unknown;
        // Runs when the skin table holds no item of the shop type (the director sets none).
        static inline std::function<void()> OnClose;
        // Presents a newly got item and ends when the presentation has closed; unset, nothing is
        // presented. The new-item popup's opener goes here.
        static inline std::function<engine::Routine(const Skin*)> PresentNewSkin;
        static void ResetForTests() {
            ShopType = EShopType::Unknown;
            OnClose = nullptr;
            PresentNewSkin = nullptr;
        }
    };

    /* AUTHORED */
    std::vector<engine::Ref<TapButton>> _tapButtons;    // at least one: the template
    std::vector<engine::Ref<TapContent>> _tapContents;  // at least one: the template
    engine::Ref<engine::Button> BTN_GetMoreCoin;
    engine::Ref<engine::Text> TXT_GetMoreCoin_Get;     // the button's caption
    engine::Ref<engine::Text> TXT_GetMoreCoin_Amount;  // the coins it pays
    engine::Ref<engine::Transform> _rotationPivot_Parent, _rotationPivot_Pen;
    engine::Ref<Script::DummyPen> _dummyPen;
    engine::Ref<engine::Object> _themeFrame;
    engine::Ref<engine::Image> IMG_ThemeFrame;
    engine::Ref<engine::Button> BTN_Close;
    engine::Ref<Script::CoinHud> _coinHud;
    engine::Ref<engine::Transform> _center;        // where gained coins spread
    engine::Ref<engine::Object> _adsLoadingGo;     // switched off at start
    engine::Ref<engine::AudioSource> audioSource;  // button sound
    float _penRotationSpeed = 45;                  // degrees per second

    /* STATE */
    std::map<int, const Skin*> _allSkinSet;  // item id -> row of this shop
    // Tap type -> its rows, in the order the tap types were first met; rows sorted by `order`.
    std::vector<std::pair<ETapType, std::vector<const Skin*>>> _skinSetByTap;
    int _currentTapIndex = -1;
    float _penRotationY = 0;      // degrees, 0..360
    bool _lockedButtons = false;  // a purchase or an ad routine runs

    /* BUILDING */
    void CollectSkins();
    void SetTapButtons();
    void SetTapContents();
    void AppendTabButton(int count);
    void AppendTapContents(int count);
    void OnClickTapBtn(int tapBtnIndex);

    /* PREVIEW */
    void SetView_Pen();
    void SetView_Theme();
    void RefreshPreview(const Skin* skin);

    /* CELLS */
    void OnClickTapPageItem(TapPageItem* item);
    // Equips an owned item (saved), then refreshes the preview and every cell.
    void TryAttachSkin(const Skin* skin);
    void RefreshAllContents();
    void PlayButtonSound();

    /* BUTTONS */
    void OnClickClose();
    void OnClickGetMoreCoin();

    /* ROUTINES */
    engine::Routine Co_TryGetSkinWithCoin(const Skin* skin);
    engine::Routine Co_TryGetSkinWithAds(const Skin* skin);
    engine::Routine Co_TryGetShadowReward(const Skin* skin);
    engine::Routine Co_TryGetMoreCoin();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // Starts the rewarded ad of the shop for `placement`: overlay, request, analytics, toast.
    // `onWatched` runs inside the result callback on a watched ad (whether the shop still exists
    // or not) and `watched` is set then; the returned step waits until the result has arrived.
    static std::unique_ptr<engine::WaitStep> ShowRewardAds(const std::string& placement,
                                                           std::function<void()> onWatched,
                                                           std::shared_ptr<bool> watched);
    // Presents a newly got item; the popup it opens is unloaded with the shop.
    engine::Routine Co_PresentNewSkin(const Skin* skin);
    const std::vector<const Skin*>* RowsOf(ETapType tapType) const;

    bool _presenting = false;  // a new-item popup opened by this shop is up
};
