// ThemeManager: loading the rows, drawing the room, the preview's price, buying a step,
// selecting and opening groups, coins for an ad, the lobby's badge and the shared ad pattern.
#include "meta/themes/theme_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "foundation/ui/simple_loading.h"
#include "foundation/util/coroutine_util.h"
#include "framework/ads/ad_manager.h"
#include "framework/analytics/analytics.h"
#include "framework/profile/user.h"
#include "framework/statics/extension_method.h"
#include "gameplay/progress/etc_helper.h"
#include "screens/widgets/common_helper.h"
#include "screens/widgets/sound_effect.h"
#include "screens/widgets/toast.h"

namespace Script {

using Helper::ETCHelper;
using Orbisk::Core::Analytics;
using Orbisk::Core::AnalyticsString;
using Orbisk::Core::User;
using AD_Placement = AnalyticsString::AD_Placement;
using EButtonState = ThemeButton::EButtonState;

namespace {
// The cast has to give 2, the library's case in RowsOf and ItemsOf.
constexpr int kLibrary = static_cast<int>(PanelTheme::EThemeType::Library);
}

/* CREATION */

void ThemeManager::Awake() {
    engine::Ref<ThemeManager> self = this;
    // Handlers hold a counted or checked reference rather than a bare `this`, and do nothing once
    // the manager is gone.
    auto on = [this, self](engine::Component* owner, engine::UIEvent<>& ev,
                           std::function<void(ThemeManager&)> fn) {
        listeners_.On(owner, ev, [self, fn] {
            if (self) fn(*self.get());
        });
    };
    if (PanelTheme* panel = _panelTheme.get()) {
        const std::pair<engine::UIEvent<>*, EThemeType> groups[] = {
            {&panel->OnClickDefaultTheme(), EThemeType::Default},
            {&panel->OnClickPlayRoomTheme(), EThemeType::PlayRoom},
            {&panel->OnClickLibraryTheme(), EThemeType::Library},
            {&panel->OnClickGardenTheme(), EThemeType::Garden},
            {&panel->OnClickParkTheme(), EThemeType::Park},
            {&panel->OnClickMoviesTheme(), EThemeType::Movies}};
        for (const auto& entry : groups) {
            // The group is copied into each handler by value, since the table and its entries end
            // with this block.
            const EThemeType group = entry.second;
            on(panel, *entry.first, [group](ThemeManager& m) {
                m.PlaySound("Sound/velotrace_btn");
                // Only the library passes true here, which sends it down the coin branch when it
                // is locked; the other groups go to the ad branch.
                m.ChangeThemeInfo(group, group == EThemeType::Library);
            });
        }
        on(panel, panel->OnClickReturn(), [](ThemeManager& m) { m.OnClickReturn(); });
    }
    if (PanelThemePreview* preview = _panelThemePreview.get()) {
        on(preview, preview->OnClickPurchase(), [](ThemeManager& m) { m.OnClickPurchase(); });
        on(preview, preview->OnClickThemePenel(), [](ThemeManager& m) { m.OnClickThemePanel(); });
        on(preview, preview->OnClickAdsCoin(), [](ThemeManager& m) { m.OnClickAdsCoin(); });
        on(preview, preview->OnClickPopUpClose(), [](ThemeManager& m) { m.OnClickPopUpClose(); });
    }
}

void ThemeManager::OnDestroy() {
    // Removes the handlers from the views' events, so none stays registered on behalf of a
    // destroyed manager.
    listeners_.RemoveAll();
}

/* ROWS AND ROOM */

ThemeManager::Rows& ThemeManager::RowsOf(int group) {
    switch (group) {
        case 0:
            return _defaultThemes;
        case 1:
            return _playRoomThemes;
        case 2:
            return _libraryThemes;
        case 3:
            return _gardenThemes;
        case 4:
            return _themeParkThemes;
        case 5:
            return _moviesThemes;
    }
    // The shared empty list is cleared on each use, so rows a caller added to it earlier can't
    // show up for another unknown group.
    emptyRows_.clear();
    return emptyRows_;
}

ThemeManager::Items& ThemeManager::ItemsOf(int group) {
    switch (group) {
        case 0:
            return _defaultThemeItems;
        case 1:
            return _playRoomThemeItems;
        case 2:
            return _libraryThemeItems;
        case 3:
            return _gardenThemeItems;
        case 4:
            return _themeParkThemeItems;
        case 5:
            return _moviesThemeItems;
    }
    emptyItems_.clear();
    return emptyItems_;
}

// The lists are cleared and refilled in place, so `_userThemeGroups`, which points at one of them,
// stays valid across a reload. Null rows and rows with a group outside 0 to 5 are skipped.
void ThemeManager::LoadRows() {
    for (int g = 0; g < MAX_THEME_COUNT; ++g) RowsOf(g).clear();
    for (const Orbisk::Statics::Theme* row : ETCHelper::ThemeInfos)
        if (row && row->theme >= 0 && row->theme < MAX_THEME_COUNT) RowsOf(row->theme).push_back(row);
    for (int g = 0; g < MAX_THEME_COUNT; ++g) {
        Rows& rows = RowsOf(g);
        // A row's place in its sorted list is its step number, so the ids set the buying order.
        // Rows with equal ids keep their table order.
        std::stable_sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->id < b->id; });
    }
}

// The step is read from the stored progress, so a changed step has to be stored before the group
// is selected again, or the change is lost. PurchaseThemeItem does this right after raising it.
void ThemeManager::SelectGroup(int group) {
    _userThemeGroupIndex = group;
    if (group >= 0 && group < MAX_THEME_COUNT) _userThemeGroups = &RowsOf(group);
    _userThemeGroupCountIndex = ETCHelper::ReturnUserThemeCount(group);
}

// The order matters: the rows must be loaded before the selection is used, and the room is drawn
// from both. With an empty table the old rows, selection and room stay untouched.
void ThemeManager::InitThemeInfos() {
    if (ETCHelper::ThemeInfos.empty()) {
        engine::Log::Error("[ThemeManager - InitThemeInfos] theme Infos is Null!");
        return;
    }
    LoadRows();
    SelectGroup(ETCHelper::ReturnUserThemeGroup());
    RefreshRoom(-1);
}

// The items of all groups are hidden first, so nothing of a previously selected group remains in
// the room.
void ThemeManager::RefreshRoom(int reveal) {
    for (int g = 0; g < MAX_THEME_COUNT; ++g)
        for (auto& item : ItemsOf(g))
            if (item) item->gameObject()->SetActive(false);
    Items& items = ItemsOf(_userThemeGroupIndex);
    const int rows = _userThemeGroups ? static_cast<int>(_userThemeGroups->size()) : 0;
    const int step = _userThemeGroupCountIndex;
    // A step at or past the row count is drawn as sold out too, even when the stored value isn't
    // -1.
    const bool soldOut = step == -1 || step >= rows;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        // With 3 rows and 4 items, step 0 shows item 0, step 2 shows items 0 to 2, and a sold-out
        // group shows items 1 to 3 without item 0.
        const bool shown = soldOut ? i > 0 : i <= step;
        if (items[i]) items[i]->gameObject()->SetActive(shown);
    }
    if (reveal >= 0 && reveal < static_cast<int>(items.size()) && items[reveal]) items[reveal]->ShowTheme();
}

// The step doubles as the index of the next row to buy: at step 0 the price is row 0's stepCost. A
// sold-out group has step -1 and so gets -1, which callers must test before comparing with coins.
int ThemeManager::CurrentStepCost() const {
    const int step = _userThemeGroupCountIndex;
    if (!_userThemeGroups || step < 0 || step >= static_cast<int>(_userThemeGroups->size())) return -1;
    return (*_userThemeGroups)[step]->stepCost;
}

/* PREVIEW AND PANEL */

void ThemeManager::ChangeCostByPreview() {
    PanelThemePreview* preview = _panelThemePreview.get();
    if (!preview) return;
    const int cost = CurrentStepCost();
    // The cost is tested as well because a step past the last row has no price although
    // IsThemeSoldOut only recognises -1.
    if (IsThemeSoldOut() || cost < 0) {
        preview->HidePurchaseButton();
        return;
    }
    preview->ShowPurchaseButton();
    preview->RefreshThemeCost(cost);
    // The lock shows only when coins are short; with a price of 100, 99 coins show it and 100
    // don't.
    preview->VisiableThemePurchaseLockImage(User::Coin() < cost);
}

void ThemeManager::ShowThemePanel() {
    if (_panelTheme) _panelTheme->gameObject()->SetActive(true);
}

void ThemeManager::HideThemePanel() {
    if (_panelTheme) _panelTheme->gameObject()->SetActive(false);
}

void ThemeManager::StopParticle() {
    if (_defaultThemeItems.size() > 1 && _defaultThemeItems[1]) _defaultThemeItems[1]->StopResultParticle();
}

void ThemeManager::MarkTarget(int group) {
    if (!_panelTheme) return;
    _panelTheme->ChangeButtonState(static_cast<EThemeType>(group), EButtonState::Target);
    _panelTheme->RefreshButtonContents(static_cast<EThemeType>(group), EButtonState::Target);
}

/* BUYING A STEP */

void ThemeManager::PurchaseThemeItem() {
    // Every check comes before the first change, so a refused purchase leaves coins and step
    // alone. Too few coins open the popup that offers coins for an ad.
    if (IsThemeSoldOut()) return;
    const int cost = CurrentStepCost();
    if (cost < 0) return;
    if (User::Coin() < cost) {
        if (_panelThemePreview) _panelThemePreview->VisialbeAdsPopUp(true);
        return;
    }
    User::SetCoin(User::Coin() - cost);
    User::Save();
    ++_userThemeGroupCountIndex;
    ETCHelper::UpdateUserThemeCount(_userThemeGroupIndex, _userThemeGroupCountIndex);
    engine::Log::Info("Index Count " + std::to_string(_userThemeGroupCountIndex));
    // The raised step is also the index of the item to reveal: buying at step 0 gives 1 and
    // reveals item 1. It is kept in a local because the field may become -1 below.
    const int bought = _userThemeGroupCountIndex;
    // With 3 rows, buying at step 2 gives 3, so -1 is stored as sold out. RefreshRoom then reads
    // -1, shows items 1 to 3 and plays the reveal of item 3.
    if (_userThemeGroups && bought >= static_cast<int>(_userThemeGroups->size())) {
        _userThemeGroupCountIndex = -1;
        ETCHelper::UpdateUserThemeCount(_userThemeGroupIndex, -1);
        RefreshRoom(bought);
        if (_panelThemePreview) _panelThemePreview->HidePurchaseButton();
        return;
    }
    RefreshRoom(bought);
    ChangeCostByPreview();
}

void ThemeManager::SetPreviewButtonsInteractable(bool on) {
    PanelThemePreview* p = _panelThemePreview.get();
    if (!p) return;
    for (engine::Button* b : {p->_purchaseBtn.get(), p->_themePanelBtn.get(), p->_returnBtn.get()})
        if (b) b->SetInteractable(on);
}

// The buttons are switched off before the purchase, so a quick second tap can't buy another step.
// The timer switches them on again whether or not anything was bought.
void ThemeManager::OnClickPurchase() {
    PlaySound("Sound/velotrace_btn");
    SetPreviewButtonsInteractable(false);
    PurchaseThemeItem();
    StartRoutine(CoUnlockPurchaseButtons());
}

engine::Routine ThemeManager::CoUnlockPurchaseButtons() {
    engine::Ref<ThemeManager> self = this;
    co_yield Orbisk::Util::CoroutineUtil::WaitForSeconds(PURCHASE_LOCK_SECONDS);
    // The manager may be destroyed during the wait, so the reference is tested before its panel is
    // touched.
    if (self) self->SetPreviewButtonsInteractable(true);
}

/* GROUPS */

void ThemeManager::ChangeThemeInfo(EThemeType type, bool isCoinGroup) {
    const int group = static_cast<int>(type);
    // Without a theme panel the state is None, so the group is treated as open and simply
    // selected.
    const EButtonState state = _panelTheme ? _panelTheme->ReturnButtonState(type) : EButtonState::None;
    // Shared by the coin and ad branches once the group is paid for. It stores the group before
    // InitThemeInfos, which reads the selection back from storage. It captures a bare `this`, so a
    // delayed caller must first check that the manager still exists.
    auto open = [this, group] {
        ETCHelper::UpdateUserThemeGroup(group);
        SelectGroup(group);
        ETCHelper::UpdateUserThemeCount(group, _userThemeGroupCountIndex);
        ETCHelper::UpdateUserThemeOpenInfos(group, true);
        InitThemeInfos();
        MarkTarget(group);
        HideThemePanel();
        ChangeCostByPreview();
    };
    // An open group takes the same steps as `open` but has no open flag to write and nothing to
    // pay.
    if (state != EButtonState::Lock) {
        ETCHelper::UpdateUserThemeGroup(group);
        SelectGroup(group);
        ETCHelper::UpdateUserThemeCount(group, _userThemeGroupCountIndex);
        InitThemeInfos();
        MarkTarget(group);
        HideThemePanel();
    } else if (isCoinGroup) {
        // The closed group is selected provisionally, because its stored step decides which row
        // holds the opening price. The previous group is remembered so that a refusal can restore
        // both the stored group and the selection.
        preGroupIndex = _userThemeGroupIndex;
        ETCHelper::UpdateUserThemeGroup(group);
        SelectGroup(group);
        const int step = _userThemeGroupCountIndex;
        const Rows& rows = RowsOf(group);
        // The opening price is themeCost, not the stepCost charged for each step. A step without a
        // row gives -1 and is refused just like too few coins.
        const int price = step >= 0 && step < static_cast<int>(rows.size()) ? rows[step]->themeCost : -1;
        if (price < 0 || User::Coin() < price) {
            Toast::Show(Orbisk::Statics::ExtensionMethod::Locale("TOAST_NOT_ENOUGH_MONEY"));
            ETCHelper::UpdateUserThemeGroup(preGroupIndex);
            SelectGroup(preGroupIndex);
        } else {
            User::SetCoin(User::Coin() - price);
            User::Save();
            open();
        }
    } else {
        // The selection stays on the old group until the video is rewarded, so a cancelled ad
        // needs no undoing.
        engine::Ref<ThemeManager> self = this;
        ShowRewardAds(
            [self, open](bool granted) {
                if (!self || !granted) return;
                open();
            },
            AD_Placement::ThemeUnlock);
    }
    // An ad can finish after this line has run; `open` therefore refreshes the price itself.
    ChangeCostByPreview();
}

/* COINS FOR AN AD */

void ThemeManager::OnClickAdsCoin() {
    engine::Ref<ThemeManager> self = this;
    ShowRewardAds(
        [self](bool granted) {
            if (self) self->OnThemeAdCoinResult(granted);
        },
        AD_Placement::ThemeAdCo);
}

void ThemeManager::OnThemeAdCoinResult(bool granted) {
    if (!granted) return;
    User::SetCoin(User::Coin() + ETCHelper::ThemeAdsCoin);
    User::Save();
    if (!_panelThemePreview) return;
    _panelThemePreview->VisialbeAdsPopUp(false);
    const int cost = CurrentStepCost();
    // Only the lock image is updated, since the coins changed but the step and its price didn't. A
    // cost of -1 never shows the lock.
    _panelThemePreview->VisiableThemePurchaseLockImage(cost >= 0 && User::Coin() < cost);
}

void ThemeManager::OnClickThemePanel() {
    PlaySound("Sound/velotrace_btn");
    ShowThemePanel();
    StopParticle();
}

void ThemeManager::OnClickPopUpClose() {
    PlaySound("Sound/velotrace_btn");
    if (_panelThemePreview) _panelThemePreview->VisialbeAdsPopUp(false);
    StopParticle();
}

void ThemeManager::OnClickReturn() {
    PlaySound("Sound/velotrace_btn");
    HideThemePanel();
}

/* BADGE */

bool ThemeManager::CheckPurchaseTheme() {
    SelectGroup(ETCHelper::ReturnUserThemeGroup());
    if (IsThemeSoldOut()) {
        // With the selected group sold out, the only purchase left to announce is opening the
        // library, and only while the panel's lock check returns true.
        if (!_panelTheme || !_panelTheme->CheckLockChapter(EThemeType::Library)) return false;
        const Rows& library = RowsOf(kLibrary);
        if (library.empty()) return false;
        // The first library row's themeCost is compared, as the goal is opening the group and not
        // buying a step in it.
        const int cost = library.front()->themeCost;
        engine::Log::Info("THeme Cost 1 = " + std::to_string(cost));
        return User::Coin() >= cost;
    }
    const int cost = CurrentStepCost();
    return cost >= 0 && User::Coin() >= cost;
}

/* SHARED */

void ThemeManager::ShowRewardAds(std::function<void(bool)> onDone, AD_Placement placement) {
    using Orbisk::Ads::Code;
    const std::string name = AnalyticsString::NameOf(placement);
    // The overlay goes up before the video is requested and comes down first in the callback, on
    // both outcomes, so it doesn't cover the toast or whatever `onDone` shows.
    Orbisk::Util::SimpleLoading::ShowFullOfScreen();
    Analytics::EVENT_AdReward(Analytics::Ad_Action::start, name, !User::IsRewardShown());
    Orbisk::Ads::AdManager::ShowRewardedVideo(
        [onDone, name](Code code) {
            Orbisk::Util::SimpleLoading::HideFullOfScreen();
            // Only this code counts as a reward. Any other takes the failure path, with a toast
            // and then `onDone(false)`, so callers hear of both outcomes.
            if (code == Code::REWARED) {
                User::SetIsRewardShown(true);
                if (onDone) onDone(true);
                Analytics::EVENT_AdReward(Analytics::Ad_Action::rewarded, name, !User::IsRewardShown());
            } else {
                Analytics::EVENT_AdReward(Analytics::Ad_Action::close, name, !User::IsRewardShown());
                CommonHelper::ShowFailedToast_Ads(static_cast<int>(code));
                if (onDone) onDone(false);
            }
        },
        name, true, 5);
}

void ThemeManager::PlaySound(const std::string& clipName) {
    PlaySoundEffect(audioSource.get(), clipName);
}

}  // namespace Script
