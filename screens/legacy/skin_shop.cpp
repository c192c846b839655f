/*
 * Fills the COOL and CUTE tabs with cells for the rows of the shop held in the static `shop`,
 * equips what the player taps and snaps the CUTE pages after a drag. Start builds the cell lists
 * first, because the refresh steps, the selection marks and the roulette's target list are worked
 * out from them. Tapping a cell writes the choice to the `User` profile and refreshes the preview,
 * while the save comes later, on Close. Switching tabs runs the refresh again, so both lists are
 * brought back in line with the profile.
 */
#include "screens/legacy/skin_shop.h"

#include <algorithm>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/reset_registry.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "foundation/ui/simple_loading.h"
#include "framework/analytics/analytics.h"
#include "framework/profile/user.h"
#include "framework/statics/data_base.h"
#include "screens/legacy/legacy_scenes.h"

namespace Legacy {

namespace {
// `shop` is static and outlives a view, so a registered reset is needed to bring it back to SKIN.
const engine::RegisteredReset kReset{"Legacy::SkinShop", &SkinShop::ResetForTests};
}  // namespace

using Orbisk::Core::Analytics;
using Orbisk::Core::User;
using Orbisk::Statics::DataBase;
using Orbisk::Statics::Skin;

namespace {

// Scale and position are set after the parent because they are local to it. Activation comes last,
// so the cell appears when it is already in place. A null cell is ignored.
template <class Cell>
void Place(Cell* cell, engine::Transform* parent) {
    if (!cell) return;
    cell->transform()->SetParent(parent, false);
    cell->transform()->SetLocalScale({1, 1, 1});
    cell->transform()->SetLocalPosition({0, 0, 0});
    cell->gameObject()->SetActive(true);
}

// The first cell is the template itself and later ones are copies of it: three rows use the
// template and two copies. The caller must push the result before asking again, or an empty list
// would hand out the template twice. Returns null without a template or when the copy fails, and
// SetItems then skips that row.
template <class Cell>
Cell* NextCell(std::vector<engine::Ref<Cell>>& list, const engine::Ref<Cell>& templ) {
    if (!templ) return nullptr;
    if (list.empty()) return templ.get();
    engine::Object* copy = engine::Object::Instantiate(templ->gameObject());
    return copy ? copy->GetComponent<Cell>() : nullptr;
}

}  // namespace

const char* SkinShop::ShopName() {
    return shop == ESHOP::SWORD ? "SWORD" : "SKIN";
}

// The profile holds the equipped skin and the equipped sword separately, so the id has to be read
// from the side that matches `shop`.
int SkinShop::EquippedId() const {
    return shop == ESHOP::SKIN ? User::Skin() : User::Item();
}

/* LIFECYCLE */

void SkinShop::Start() {
    if (_cuteDots) _cuteDots->SetPage(1);
    // The order matters: RefreshItems walks the lists that SetItems fills, and RefreshBtns
    // collects locked cells by status, so it comes after RefreshStatus has run on them.
    SetItems();
    RefreshItems();
    RefreshBtns();
    // Opens on the tab of the equipped skin; a `tap` other than "COOL" opens the CUTE tab. Without
    // a row no tab is switched and the preview is not refreshed here, since ShowTab does both.
    if (const Skin* row = DataBase::Get<Skin>(EquippedId())) {
        if (row->tap == "COOL")
            SetCoolView();
        else
            SetCuteView();
    }
    // An empty right container means there is a single CUTE page, so scrolling and the page dots
    // are switched off. This has to follow SetItems, which decides whether anything lands on the
    // right.
    engine::RectTransform* right = (*this)[RT::CuteContainer_R];
    if (!right || right->transform()->childCount() == 0) {
        if (_cuteScroll) _cuteScroll->SetEnabled(false);
        if (_cuteDots) _cuteDots->gameObject()->SetActive(false);
    }
    Analytics::EVENT_VisitShop();
    Analytics::EVENT_AdReward(Analytics::Ad_Action::prompt, "shopcoin", !User::IsRewardShown());
}

void SkinShop::Update() {
    // 90 degrees a second whatever the frame rate: a frame of 1/60 s turns the pivots by 1.5
    // degrees.
    const float turn = static_cast<float>(90.0 * engine::Time::deltaTime());
    if (_skinPivot) _skinPivot->Rotate({0, turn, 0});
    if (_swordPivot) _swordPivot->Rotate({0, turn, 0});
    if (LegacyScreen::BackKeyDown()) OnButtonEvent(static_cast<int>(BTN::Close));
    // GetTouch(0) needs at least one touch, so frames without one stop here.
    if (engine::Input::touchCount() <= 0) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began) {
        _cuteScrollBegin = _cuteScroll ? _cuteScroll->horizontalNormalizedPosition() : 0;
        _prvTouch = {touch.position.x, touch.position.y, 0};
    } else if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
        const engine::Vector3 now{touch.position.x, touch.position.y, 0};
        // Movement of 10 pixels or less counts as a tap and leaves the page alone. From (30, 0) to
        // (36, 8) is exactly 10, so nothing snaps; from (30, 0) to (42, 5) is 13 and does.
        if (engine::Vector3::Distance(now, _prvTouch) > 10) ResetScrollPosition();
    }
}

// Drops the references to cells and previews. The optionals become empty, a state the methods that
// walk them test for first.
void SkinShop::OnDestroy() {
    _gachaTargetList.reset();
    _coolItemList.reset();
    _cuteItemList.reset();
    _cache.reset();
}

void SkinShop::OnButtonEvent(int buttonId) {
    UIMono::OnButtonEvent(buttonId);
    switch (static_cast<BTN>(buttonId)) {
        case BTN::Close:
            // Selecting a cell changes the profile without saving it, so the save must come before
            // the scene is replaced.
            User::Save();
            LegacyScenes::LoadScene(LegacyScenes::GAME_SCENE, engine::LoadSceneMode::Single);
            break;
        case BTN::COOL:
            SetCoolView();
            break;
        case BTN::CUTE:
            SetCuteView();
            break;
        case BTN::Random:
            UnlockRandom();
            break;
        case BTN::Ads:
            TryGetCoinWithAds();
            break;
        default:
            break;
    }
}

/* TABS AND CELLS */

void SkinShop::SetCoolView() {
    ShowTab(true);
}

void SkinShop::SetCuteView() {
    ShowTab(false);
}

void SkinShop::ShowTab(bool cool) {
    LegacyScreen::SetShown((*this)[TXT::AdInformation], false);
    // White restores the full alpha that TryGetCoinWithAds asks for before it reacts.
    if (auto* ads = (*this)[IMG::AdsBtn]) ads->SetColor(engine::Color::white());
    LegacyScreen::SetShown((*this)[GO::CoolView], cool);
    LegacyScreen::SetShown((*this)[GO::CoolOn], cool);
    LegacyScreen::SetShown((*this)[GO::CoolOff], !cool);
    LegacyScreen::SetShown((*this)[GO::CuteView], !cool);
    LegacyScreen::SetShown((*this)[GO::CuteOn], !cool);
    LegacyScreen::SetShown((*this)[GO::CuteOff], cool);
    RefreshItems();
    RefreshCurrentSkin(EquippedId());
}

void SkinShop::SetItems() {
    if (!_cuteItemList) _cuteItemList.emplace();
    if (!_coolItemList) _coolItemList.emplace();
    engine::RectTransform* left = (*this)[RT::CuteContainer_L];
    engine::RectTransform* right = (*this)[RT::CuteContainer_R];
    engine::RectTransform* cool = (*this)[RT::CoolContainer];
    const std::string name = ShopName();
    for (Skin* row : DataBase::GetValues<Skin>(DataBase::TYPE_BY::ID)) {
        if (!row || row->shop != name) continue;
        if (row->tap == "CUTE") {
            CuteItem* cell = NextCell(*_cuteItemList, _cuteItem);
            if (!cell) continue;
            _cuteItemList->push_back(cell);
            // The count is taken before this cell is placed. If the left container holds nothing
            // but these cells, the first six go left and the seventh finds six children there and
            // goes right.
            const bool leftFull = left && left->transform()->childCount() > 5;
            engine::RectTransform* parent = leftFull ? right : left;
            Place(cell, parent ? parent->transform() : nullptr);
        } else if (row->tap == "COOL") {
            CoolItem* cell = NextCell(*_coolItemList, _coolItem);
            if (!cell) continue;
            _coolItemList->push_back(cell);
            Place(cell, cool ? cool->transform() : nullptr);
        }
    }
    // A tab without rows shows no cell: its template stands for no skin.
    if (_cuteItem && _cuteItemList->empty()) _cuteItem->gameObject()->SetActive(false);
    if (_coolItem && _coolItemList->empty()) _coolItem->gameObject()->SetActive(false);
}

// Walks both lists, not just the visible tab's, so a mark left in the other tab after a selection
// is cleared here.
void SkinShop::RefreshItems() {
    const int equipped = shop != ESHOP::SKIN ? User::Item() : User::Skin();
    if (_cuteItemList)
        for (auto& cell : *_cuteItemList) {
            if (!cell) continue;
            cell->RefreshStatus();
            if (cell->id == equipped)
                cell->ShowSelectedImage();
            else
                cell->HideSelectedImage();
        }
    if (_coolItemList)
        for (auto& cell : *_coolItemList) {
            if (!cell) continue;
            cell->RefreshStatus();
            if (cell->id == equipped)
                cell->ShowSelectedImage();
            else
                cell->HideSelectedImage();
        }
}

void SkinShop::RefreshBtns() {
    RefreshGachaList();
    if (auto* icon = (*this)[IMG::IconCoin]) icon->SetColor(engine::Color::white());
    if (auto* cost = (*this)[TXT::UnlockCost]) cost->SetColor(engine::Color::white());
    if (auto* label = (*this)[TXT::RandomUnlock]) label->SetColor(engine::Color::white());
    if (auto* random = (*this)[IMG::RandomBtn]) random->SetColor(engine::Color::white());
}

// Rebuilt from scratch so that repeated calls add no duplicates. COOL cells are not looked at,
// which keeps them out of the roulette.
void SkinShop::RefreshGachaList() {
    if (!_gachaTargetList) _gachaTargetList.emplace();
    _gachaTargetList->clear();
    if (!_cuteItemList) return;
    for (auto& cell : *_cuteItemList)
        if (cell && cell->status == CuteItem::Status::LOCKED) _gachaTargetList->push_back(cell);
}

// Updates the marks of the CUTE list alone; a COOL cell marked earlier keeps its mark until
// RefreshItems runs at the next tab switch. The preview is refreshed even when there is no list.
void SkinShop::OnSelectCuteItem(int id) {
    if (!User::IsSkinUnlocked(id)) return;
    if (shop == ESHOP::SWORD)
        User::SetItem(id);
    else
        User::SetSkin(id);
    RefreshCurrentSkin(id);
    if (!_cuteItemList) return;
    for (auto& cell : *_cuteItemList) {
        if (!cell) continue;
        if (cell->id == id)
            cell->ShowSelectedImage();
        else
            cell->HideSelectedImage();
    }
}

void SkinShop::OnSelectCoolItem(int id) {
    if (!User::IsSkinUnlocked(id)) {
        (void)User::GetSkinCnt(id);
        return;
    }
    if (shop == ESHOP::SWORD)
        User::SetItem(id);
    else
        User::SetSkin(id);
    RefreshCurrentSkin(id);
    if (!_coolItemList) return;
    for (auto& cell : *_coolItemList) {
        if (!cell) continue;
        if (cell->id == id)
            cell->ShowSelectedImage();
        else
            cell->HideSelectedImage();
    }
}

/* CUTE PAGES */

void SkinShop::ResetScrollPosition() {
    engine::RectTransform* right = (*this)[RT::CuteContainer_R];
    if (!right || right->transform()->childCount() == 0) return;
    if (!_cuteScroll || !_cuteScroll->gameObject()->activeInHierarchy()) return;
    // The direction decides, not the distance: from 0 to 0.2 glides on to 1 and page 2, from 1 to
    // 0.9 glides back to 0 and page 1. An equal position counts as forward. The dots change at
    // once, before the glide ends.
    const bool forward = _cuteScroll->horizontalNormalizedPosition() >= _cuteScrollBegin;
    StartRoutine(Co_Scroll(_cuteScroll.get(), forward ? 1.0f : 0.0f));
    if (_cuteDots) _cuteDots->SetPage(forward ? 2 : 1);
}

// Moves from the position at the start towards `e`, with `p` growing by 3.3 a second. With frames
// of 0.1 s it runs 0.33, 0.66, 0.99, 1.32; the clamp turns the last into 1, so the view lands
// exactly on `e`. The reference is tested again after each wait because the view may be gone by
// then.
engine::Routine SkinShop::Co_Scroll(engine::ScrollView* sr, float e) {
    engine::Ref<engine::ScrollView> view(sr);
    if (!view) co_return;
    const float s = view->horizontalNormalizedPosition();
    float p = 0;
    while (p <= 1) {
        p += static_cast<float>(engine::Time::deltaTime() * 3.3);
        if (!view) co_return;
        view->StopMovement();
        view->SetHorizontalNormalizedPosition(s + (e - s) * std::clamp(p, 0.0f, 1.0f));
        co_yield nullptr;
    }
}

/* PREVIEW */

void SkinShop::RefreshCurrentSkin(int skinId) {
    if (_cache) {
        for (auto& [id, preview] : *_cache)
            if (preview) preview->gameObject()->SetActive(false);
        if (auto it = _cache->find(skinId); it != _cache->end() && it->second) {
            it->second->gameObject()->SetActive(true);
            return;
        }
    }
    const Skin* row = DataBase::Get<Skin>(skinId);
    if (!row) {
        engine::Log::Error("[SkinShop.RefreshCurrentSkin] 해당 스킨 정보를 찾을 수 없습니다. id: " +
                           std::to_string(skinId));
        return;
    }
    if (row->shop == "SKIN")
        AppendAndShowSkin(*row);
    else if (row->shop == "SWORD")
        AppendAndShowSword(*row);
    else
        engine::Log::Error("[SkinShop.RefreshCurrentSkin] 지원하지 않는 상점 입니다. tap: " + row->shop);
}

namespace {

// Notes both pivots' world rotations, straightens them and puts them back (the older preview
// was placed while they stood straight; nothing is placed now).
void Straighten(engine::Transform* root, engine::Transform* pivot) {
    if (!root || !pivot) return;
    const engine::Quaternion rootRotation = root->rotation();
    const engine::Quaternion pivotRotation = pivot->rotation();
    root->SetRotation(engine::Quaternion::identity());
    pivot->SetRotation(engine::Quaternion::identity());
    // The root goes back first: if the pivot hangs below it, turning the root turns the pivot too,
    // so the pivot's own world rotation must be written last.
    root->SetRotation(rootRotation);
    pivot->SetRotation(pivotRotation);
}

}  // namespace

void SkinShop::AppendAndShowSkin(const Skin& skin) {
    (void)skin;
    Straighten(_skinPivotRoot.get(), _skinPivot.get());
}

void SkinShop::AppendAndShowSword(const Skin& skin) {
    (void)skin;
    Straighten(_swordPivotRoot.get(), _swordPivot.get());
}

/* UNLOCKS */

void SkinShop::UnlockRandom() {
    if (_inputLock) return;
    (void)(_gachaTargetList ? _gachaTargetList->size() : 0);
}

void SkinShop::TryGetCoinWithAds() {
    engine::Image* ads = (*this)[IMG::AdsBtn];
    // A button that is missing or faded below full alpha does not react.
    if (!ads || ads->color().a < 1) return;
    LegacyScreen::AnnounceRewardedAd("shopcoin");
}

// Holds `_inputLock` from its first step to the end of the draw. With no candidate nothing is
// unlocked, and with one it is taken at once without flashing.
engine::Routine SkinShop::CO_Random() {
    _inputLock = true;
    int count = 8;
    float interval = 0.2f;
    engine::Ref<CuteItem> target;
    if (!_gachaTargetList) _gachaTargetList.emplace();
    // A private copy keeps the indices and `n` valid if `_gachaTargetList` is rebuilt during a
    // wait.
    std::vector<engine::Ref<CuteItem>> candidates;
    for (auto& cell : *_gachaTargetList)
        if (cell) candidates.push_back(cell);
    const int n = static_cast<int>(candidates.size());
    if (n == 1) {
        target = candidates[0];
    } else if (n >= 2) {
        count = 7;
        for (;;) {
            for (auto& cell : candidates)
                if (cell) cell->HideGachaLight();
            engine::Ref<CuteItem> pick;
            // Draws again until the cell differs from the last one, so the light visibly moves.
            // This can end only with two or more candidates, which the branch guarantees.
            do {
                pick = candidates[engine::Random::Range(0, n)];
            } while (pick.get() == target.get());
            target = pick;
            if (target) target->ShowGachaLight();
            // `count` runs from 7 down to 0, which makes eight flashes. The first three wait 0.2
            // s, the next five 0.3, 0.4, 0.5, 0.6 and 0.7 s, about 3.1 s in total.
            if (count <= 4) interval += 0.1f;
            co_yield std::make_unique<engine::WaitForSeconds>(interval);
            if (count <= 0) break;
            --count;
        }
    }
    if (target) {
        target->HideGachaLight();
        target->RefreshStatus();
        // The unlock is recorded before ShowNewSkin, whose save then includes it.
        User::SetSkinUnlocked(target->id);
        ShowNewSkin(target->id);
    }
    _inputLock = false;
    RefreshItems();
    if (target) RefreshCurrentSkin(target->id);
}

void SkinShop::ShowNewSkin(int id) {
    User::SetSkin(id);
    User::Save();
    LegacyScenes::LoadScene(LegacyScenes::NEW_SKIN, engine::LoadSceneMode::Single);
}

}  // namespace Legacy
