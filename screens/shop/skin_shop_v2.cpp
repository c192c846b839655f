// SkinShop_v2: start, tabs, preview, cells and buttons.
#include "screens/shop/skin_shop_v2.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "foundation/util/collection_extensions.h"
#include "foundation/util/enum_members.h"
#include "foundation/util/hierarchy_extensions.h"
#include "framework/ads/ads_helper.h"
#include "framework/analytics/analytics.h"
#include "framework/profile/user.h"
#include "framework/statics/build_setting.h"
#include "framework/statics/data_base.h"
#include "framework/statics/extension_method.h"
#include "framework/statics/remote_config_extension.h"
#include "gameplay/drawing/skin_resource_manager.h"
#include "gameplay/progress/etc_helper.h"
#include "gameplay/progress/global_event.h"
#include "gameplay/progress/user_data_util.h"
#include "screens/widgets/toast.h"
#include "sdk/ad_mediation_sdk.h"

using Orbisk::Core::Analytics;
using Orbisk::Core::User;
using Orbisk::Statics::DataBase;
using Orbisk::Statics::ESkinPriceType;
using Orbisk::Statics::ExtensionMethod;
using Orbisk::Statics::RemoteConfigExtension;

namespace {

// Start uses this value twice: as the label of the coin button and to decide whether the button is
// offered.
constexpr const char* kMoreCoinKey = "SKINSHOP_ADS_REWARD_COIN";

template <class E>
std::string NameOf(E value) {
    // The names found here go into log lines and into the locale keys of the tabs, so renaming an
    // enum member also changes the key that is looked up. A value without a member gives its
    // number.
    for (const auto& m : Orbisk::Util::MembersOf<E>())
        if (m.value == value) return std::string(m.name);
    return std::to_string(static_cast<int>(value));
}

// The start parameters are static and outlive the shop scene, so they are registered for a reset
// by name.
const engine::RegisteredReset kReset{"SkinShop_v2::StartParam", &SkinShop_v2::StartParam::ResetForTests};

}  // namespace

void SkinShop_v2::RemapReferences(const engine::CloneMap& map) {
    // The loops take the entries by reference, so the remapped pointers land in the lists
    // themselves. Each reference field needs its line here, or a cloned shop would go on using the
    // original's object.
    for (auto& b : _tapButtons) map.Remap(b);
    for (auto& c : _tapContents) map.Remap(c);
    map.Remap(BTN_GetMoreCoin);
    map.Remap(TXT_GetMoreCoin_Get);
    map.Remap(TXT_GetMoreCoin_Amount);
    map.Remap(_rotationPivot_Parent);
    map.Remap(_rotationPivot_Pen);
    map.Remap(_dummyPen);
    map.Remap(_themeFrame);
    map.Remap(IMG_ThemeFrame);
    map.Remap(BTN_Close);
    map.Remap(_coinHud);
    map.Remap(_center);
    map.Remap(_adsLoadingGo);
    map.Remap(audioSource);
}

/* START */

void SkinShop_v2::Start() {
    if (_adsLoadingGo) _adsLoadingGo->SetActive(false);
    // The listeners stay on the buttons, so they hold the shop by Ref and test it before the call.
    engine::Ref<SkinShop_v2> self = this;
    if (BTN_Close) {
        // Old listeners are dropped first, so that one click leads to one call.
        BTN_Close->onClick.RemoveAllListeners();
        BTN_Close->onClick.AddListener([self] {
            if (self) self->OnClickClose();
        });
    }
    if (BTN_GetMoreCoin) {
        BTN_GetMoreCoin->onClick.RemoveAllListeners();
        BTN_GetMoreCoin->onClick.AddListener([self] {
            if (self) self->OnClickGetMoreCoin();
        });
    }

    // The amount is kept as text for the label and turned into a number only for the check below:
    // "50" leaves the button on, while "0" or a negative amount switches it off.
    const std::string amount = RemoteConfigExtension::GetRemoteConfigValue(kMoreCoinKey);
    if (TXT_GetMoreCoin_Amount) TXT_GetMoreCoin_Amount->SetText(amount);
    if (TXT_GetMoreCoin_Get)
        TXT_GetMoreCoin_Get->SetText(ExtensionMethod::Locale("UI_SHOP_BTN_GETMORECOIN_GET"));
    // An ad that would pay nothing is not offered.
    if (BTN_GetMoreCoin && Orbisk::Util::CollectionExtensions::IntValue(amount, 0) <= 0)
        BTN_GetMoreCoin->gameObject()->SetActive(false);

    // The tabs and pages are built from the groups collected here, so this comes first. Without
    // any row for this shop type there is nothing to show, and the opener is told to close.
    CollectSkins();
    if (_allSkinSet.empty()) {
        if (StartParam::OnClose) StartParam::OnClose();
        return;
    }
    SetTapButtons();
    SetTapContents();
    // With -1 the call for tab 0 is not taken for a repeated click, and there is no earlier tab to
    // switch off.
    _currentTapIndex = -1;
    OnClickTapBtn(0);

    // The preview follows the opening of the first tab, because SetView_Theme reads
    // _currentTapIndex to choose its tab type.
    if (StartParam::ShopType == EShopType::THEME)
        SetView_Theme();
    else if (StartParam::ShopType == EShopType::PEN)
        SetView_Pen();

    Analytics::EVENT_AdReward(Analytics::Ad_Action::prompt, "shop_coin", !User::IsRewardShown());
    if (_coinHud && _center) _coinHud->SetSpreadCenter_WorldPosition_WithoutZ(_center->position());
}

// Filters the skin table down to this shop's type and groups it by tab type. The position of a
// group in _skinSetByTap is also the index of its button and its page, so the order must not
// change once the tabs are built.
void SkinShop_v2::CollectSkins() {
    _allSkinSet.clear();
    _skinSetByTap.clear();
    const std::vector<Skin*> rows = DataBase::GetValues<Skin>(DataBase::TYPE_BY::ID);
    if (rows.empty()) {
        engine::Log::Error("[SkinShop_v2.CollectSkins] 단 하나의 스킨 정보도 찾을 수 없습니다.");
        return;
    }
    for (const Skin* row : rows) {
        if (!row || row->ShopType() != StartParam::ShopType) continue;
        _allSkinSet[row->id] = row;
        const ETapType tap = row->TapType();
        // A linear search over a vector keeps the tabs in the order in which their types first
        // appear in the table. Rows of types SKIN, ACC, SKIN give two groups: tab 0 with two rows
        // and tab 1 with one.
        auto it = std::find_if(_skinSetByTap.begin(), _skinSetByTap.end(),
                               [tap](const auto& entry) { return entry.first == tap; });
        if (it == _skinSetByTap.end()) it = _skinSetByTap.insert(_skinSetByTap.end(), {tap, {}});
        it->second.push_back(row);
    }
    // The sort is stable, so rows with an equal order value keep their order in the table: orders
    // 2, 1, 1 put the two rows with 1 first, in their old sequence.
    for (auto& [tap, list] : _skinSetByTap)
        std::stable_sort(list.begin(), list.end(),
                         [](const Skin* a, const Skin* b) { return a->order < b->order; });
}

// The pointer leads into _skinSetByTap, so it holds only until CollectSkins runs again. Null means
// that the shop has no rows of that type.
const std::vector<const Orbisk::Statics::Skin*>* SkinShop_v2::RowsOf(ETapType tapType) const {
    for (const auto& [tap, list] : _skinSetByTap)
        if (tap == tapType) return &list;
    return nullptr;
}

/* TABS */

void SkinShop_v2::AppendTabButton(int count) {
    for (int i = 0; i < count; ++i) {
        // The first button is the template, and its copies go under the same parent. The empty
        // check is needed because front() on an empty vector is undefined.
        TapButton* first = _tapButtons.empty() ? nullptr : _tapButtons.front().get();
        engine::Object* copy =
            first ? engine::Object::Instantiate(first->gameObject(), first->transform()->parent()) : nullptr;
        TapButton* button = copy ? copy->GetComponent<TapButton>() : nullptr;
        if (!button) {
            engine::Log::Error("[SkinShop_v2.AppendTabButton] 탭 버튼 추가 생성에 실패했습니다.");
            // A failed copy is logged and skipped, so the list can end up shorter than the number
            // of tabs; later code checks indexes against the list's own size.
            continue;
        }
        _tapButtons.emplace_back(button);
    }
}

void SkinShop_v2::AppendTapContents(int count) {
    for (int i = 0; i < count; ++i) {
        // Pages are copied like the buttons: the first one is the template, and a failure adds no
        // entry.
        TapContent* first = _tapContents.empty() ? nullptr : _tapContents.front().get();
        engine::Object* copy =
            first ? engine::Object::Instantiate(first->gameObject(), first->transform()->parent()) : nullptr;
        TapContent* content = copy ? copy->GetComponent<TapContent>() : nullptr;
        if (!content) {
            engine::Log::Error("[SkinShop_v2.AppendTapContents] 탭 컨텐츠 추가 생성에 실패했습니다.");
            continue;
        }
        _tapContents.emplace_back(content);
    }
}

// Fits the authored buttons to the number of tabs. With four tabs and two buttons, two copies are
// added; with two tabs and three buttons, the third is switched off.
void SkinShop_v2::SetTapButtons() {
    const int tabs = static_cast<int>(_skinSetByTap.size());
    if (static_cast<int>(_tapButtons.size()) < tabs)
        AppendTabButton(tabs - static_cast<int>(_tapButtons.size()));
    engine::Ref<SkinShop_v2> self = this;
    for (size_t i = 0; i < _tapButtons.size(); ++i) {
        TapButton* button = _tapButtons[i].get();
        if (!button) continue;
        // Surplus buttons leave the loop here, so the index into _skinSetByTap below stays in
        // range.
        if (static_cast<int>(i) >= tabs) {
            button->gameObject()->SetActive(false);
            continue;
        }
        const ETapType tap = _skinSetByTap[i].first;
        // The key is built from the two enum names: PEN and SKIN give "UI_SHOP_TAP_PEN_SKIN".
        const std::string name =
            ExtensionMethod::Locale("UI_SHOP_TAP_" + NameOf(StartParam::ShopType) + "_" + NameOf(tap));
        button->gameObject()->SetActive(true);
        button->SetView(tap, static_cast<int>(i), name, [self](int index) {
            if (self) self->OnClickTapBtn(index);
        });
        // Buttons start unselected; OnClickTapBtn marks the open one.
        button->SetSelect(false);
    }
}

// Must run before a tab is opened, since it leaves every page it handles switched off.
void SkinShop_v2::SetTapContents() {
    const int tabs = static_cast<int>(_skinSetByTap.size());
    if (static_cast<int>(_tapContents.size()) < tabs)
        AppendTapContents(tabs - static_cast<int>(_tapContents.size()));
    engine::Ref<SkinShop_v2> self = this;
    // One callback serves the cells of all pages; the cell passes itself, so the handler knows
    // which skin was tapped.
    const auto onClick = [self](TapPageItem* item) {
        if (self) self->OnClickTapPageItem(item);
    };
    for (size_t i = 0; i < _tapContents.size(); ++i) {
        TapContent* content = _tapContents[i].get();
        if (!content) continue;
        if (static_cast<int>(i) >= tabs) {
            content->gameObject()->SetActive(false);
            continue;
        }
        // The page is on while SetView fills it and off again afterwards, so that filling several
        // pages does not leave them on top of each other.
        content->gameObject()->SetActive(true);
        content->SetView(_skinSetByTap[i].first, static_cast<int>(i), _skinSetByTap[i].second, onClick);
        content->gameObject()->SetActive(false);
    }
}

// Moves the selection from the old tab to the new one, keeping one page on and one button marked.
// A click on the open tab does nothing.
void SkinShop_v2::OnClickTapBtn(int tapBtnIndex) {
    if (tapBtnIndex == _currentTapIndex) return;
    // The sign is tested before the cast, because -1 as size_t would be a huge number; the start
    // value -1 is thus simply out of range.
    const auto within = [](int i, size_t n) { return i >= 0 && static_cast<size_t>(i) < n; };
    if (within(_currentTapIndex, _tapContents.size()) && _tapContents[static_cast<size_t>(_currentTapIndex)])
        _tapContents[static_cast<size_t>(_currentTapIndex)]->gameObject()->SetActive(false);
    if (within(_currentTapIndex, _tapButtons.size()) && _tapButtons[static_cast<size_t>(_currentTapIndex)])
        _tapButtons[static_cast<size_t>(_currentTapIndex)]->SetSelect(false);
    // The index is stored before the range check, so an index without a page still closes the old
    // page and leaves none open.
    _currentTapIndex = tapBtnIndex;
    if (!within(tapBtnIndex, _tapContents.size())) return;
    if (TapContent* content = _tapContents[static_cast<size_t>(tapBtnIndex)].get())
        content->gameObject()->SetActive(true);
    if (within(tapBtnIndex, _tapButtons.size()) && _tapButtons[static_cast<size_t>(tapBtnIndex)])
        _tapButtons[static_cast<size_t>(tapBtnIndex)]->SetSelect(true);
}

/* PREVIEW */

void SkinShop_v2::SetView_Pen() {
    if (_themeFrame) _themeFrame->SetActive(false);
    if (_rotationPivot_Parent) _rotationPivot_Parent->gameObject()->SetActive(true);
    // Goes through all tab types, not just the open one, so that the preview pen wears the user's
    // choice for each of them, for example skin and accessory together. A type with nothing
    // selected is logged and the rest go on.
    for (const auto& [tap, list] : _skinSetByTap) {
        if (const Skin* skin = Script::UserDataUtil::GetSkin(EShopType::PEN, tap))
            RefreshPreview(skin);
        else
            engine::Log::Error(
                "[SkinShop_v2.SetView_Pen] 해당 탭 타입의 스킨이 착용되어 있지 않다. tapType: " +
                NameOf(tap));
    }
}

void SkinShop_v2::SetView_Theme() {
    if (_themeFrame) _themeFrame->SetActive(true);
    if (_rotationPivot_Parent) _rotationPivot_Parent->gameObject()->SetActive(false);
    // Without a valid open tab the type is Unknown; the lookup still runs, and a null result is
    // logged.
    const ETapType tap = _currentTapIndex >= 0 && static_cast<size_t>(_currentTapIndex) < _skinSetByTap.size()
                             ? _skinSetByTap[static_cast<size_t>(_currentTapIndex)].first
                             : ETapType::Unknown;
    if (const Skin* skin = Script::UserDataUtil::GetSkin(EShopType::THEME, tap))
        RefreshPreview(skin);
    else
        engine::Log::Error(
            "[SkinShop_v2.SetView_Theme] 테마 스킨을 가져오지 못했습니다. shopType: THEME,  tapType: " +
            NameOf(tap));
}

void SkinShop_v2::RefreshPreview(const Skin* skin) {
    if (!skin) return;
    // Branches on the skin's own shop type rather than on the type the shop was opened with; the
    // error line prints both so that a mismatch can be seen.
    switch (skin->ShopType()) {
        case EShopType::THEME:
            if (IMG_ThemeFrame)
                IMG_ThemeFrame->sprite = Script::SkinResourceManager::Instance().GetFrameSprite(skin);
            break;
        case EShopType::PEN:
            if (!_dummyPen) break;
            _dummyPen->Attach(skin);
            // Read after Attach, so that the accessory now in place gets the UI layer, along with
            // its children.
            if (engine::Object* acc = _dummyPen->CurrentAttachedAcc())
                Orbisk::Util::HierarchyExtensions::SetLayerWithChildren(acc, "UI");
            break;
        default:
            engine::Log::Error("[SkinShop_v2.TryAttachSkin] 장착할 수 없는 타입의 스킨입니다. skinId: " +
                               std::to_string(skin->id) + ",  shopType: " + NameOf(StartParam::ShopType) +
                               ",  skinShopType: " + NameOf(skin->ShopType()));
            break;
    }
}

void SkinShop_v2::Update() {
    if (_rotationPivot_Pen) {
        engine::Transform* parent = _rotationPivot_Parent.get();
        // The parent is set to no rotation while the pen's world rotation is written, and then
        // gets its own back. For a pen pivot below the parent, this makes the spin a local one,
        // and the parent's tilt is applied on top. With a direct write the pen would turn about
        // the world's vertical axis and ignore the tilt.
        const engine::Quaternion kept = parent ? parent->rotation() : engine::Quaternion::identity();
        if (parent) parent->SetRotation(engine::Quaternion::identity());
        _rotationPivot_Pen->SetRotation(engine::Quaternion::Euler(0, _penRotationY, 0));
        if (parent) parent->SetRotation(kept);
    }
    // The angle moves on after it has been used, so the first frame shows the starting angle. Past
    // 360 one turn is taken off: 360.5 becomes 0.5, which looks the same and keeps the float
    // small.
    _penRotationY += static_cast<float>(engine::Time::deltaTime()) * _penRotationSpeed;
    if (_penRotationY > 360) _penRotationY -= 360;
}

/* CELLS */

void SkinShop_v2::RefreshAllContents() {
    engine::Log::Info("RefreshAllContents");
    // Only pages that are switched on are redrawn, which after OnClickTapBtn is the open one.
    for (auto& content : _tapContents)
        if (content && content->gameObject()->activeSelf()) content->RefreshView();
}

void SkinShop_v2::TryAttachSkin(const Skin* skin) {
    // The choice is made before the preview and the cells are redrawn, so that a redraw that reads
    // the selection finds the new one.
    Script::UserDataUtil::SelectSkin(skin, true);
    RefreshPreview(skin);
    RefreshAllContents();
}

// Decides what a tap on a cell does: a skin that is owned is put on at once, and another starts
// the routine for its price type. While _lockedButtons is set taps are ignored, even on owned
// skins.
void SkinShop_v2::OnClickTapPageItem(TapPageItem* item) {
    if (!item || !item->Skin() || _lockedButtons) return;
    const Skin* skin = item->Skin();
    if (User::IsSkinUnlocked(skin->id)) {
        TryAttachSkin(skin);
        return;
    }
    // Locked before a routine starts, so that a second tap cannot begin another purchase. Each
    // branch below that starts no routine has to unlock again, or the cells would stay dead.
    _lockedButtons = true;
    switch (skin->SkinPriceType()) {
        case ESkinPriceType::GameMoney:
            // An exact amount is enough: 100 coins buy a skin that costs 100, while 99 lead to the
            // toast.
            if (User::Coin() >= skin->cost) {
                StartRoutine(Co_TryGetSkinWithCoin(skin));
            } else {
                Script::Toast::Show(ExtensionMethod::Locale("UI_TOAST_NOT_ENOUGH_MONEY"));
                _lockedButtons = false;
            }
            break;
        case ESkinPriceType::WatchingAd:
            StartRoutine(Co_TryGetSkinWithAds(skin));
            break;
        case ESkinPriceType::ShadowReward:
            // A shadow reward can be claimed only once the skin has been found; before that the
            // tap has no effect.
            if (User::IsSkinFound(skin->id))
                StartRoutine(Co_TryGetShadowReward(skin));
            else
                _lockedButtons = false;
            break;
        // Other price types cannot be bought by a tap, so the lock is released.
        default:
            _lockedButtons = false;
            break;
    }
}

void SkinShop_v2::PlayButtonSound() {
    auto clip = engine::Resources::Load<engine::AudioClip>("Sound/velotrace_btn");
    if (!audioSource) return;
    // The option is an off flag: true means that sound effects are off, so the source is stopped
    // instead of played.
    if (Script::Helper::ETCHelper::ReturnSfxOption()) {
        audioSource->Stop();
        return;
    }
    // A click during a sound that is still playing adds no second one, so quick taps do not pile
    // up.
    if (clip && !audioSource->isPlaying()) audioSource->PlayOneShot(clip);
}

/* BUTTONS */

void SkinShop_v2::OnClickClose() {
    PlayButtonSound();
    // The click announces the close as a global event before the interstitial is asked for.
    Script::GlobalEvent::Notify(Script::GlobalEventType::CLOSE_SKIN_SHOP);
    Orbisk::Kestrune::AdsHelper::Interstitial::ShowWithProb(
        Orbisk::Kestrune::AdsHelper::Interstitial::EPlacement::shopback, "IS_SHOP_PR", nullptr);
    // Development builds also open the mediation debugger on closing.
    if (Orbisk::BuildTools::BuildSetting::IS_DEV()) sdk::AdMediationSdk::Instance().ShowMediationDebugger();
}

void SkinShop_v2::OnClickGetMoreCoin() {
    // The sound comes before the lock check, so a tap that is refused can still be heard.
    PlayButtonSound();
    if (_lockedButtons) return;
    // This is the same lock as in OnClickTapPageItem, so a coin advert and a skin purchase cannot
    // run side by side.
    _lockedButtons = true;
    // The button is disabled as well, so that the wait can be seen; the lock alone would just
    // swallow the taps.
    if (BTN_GetMoreCoin) BTN_GetMoreCoin->SetInteractable(false);
    StartRoutine(Co_TryGetMoreCoin());
}
