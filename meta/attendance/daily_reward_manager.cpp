// DailyRewardManager: cell states from the counter and the date, opening and closing the panel,
// the three ways to claim (day cell, claim button, next day by ad), the restart of the row, and
// declining.
#include "meta/attendance/daily_reward_manager.h"

#include <algorithm>

#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "foundation/ui/simple_loading.h"
#include "foundation/util/coroutine_util.h"
#include "framework/ads/ad_manager.h"
#include "framework/ads/ads_helper.h"
#include "framework/analytics/analytics.h"
#include "framework/analytics/analytics_string.h"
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

/* CREATION */

void DailyRewardManager::Awake() {
    // The handlers keep a Ref and test it before calling, so a click that arrives after the
    // manager is destroyed does nothing.
    engine::Ref<DailyRewardManager> self = this;
    auto on = [this, self](engine::Component* owner, engine::UIEvent<>& ev,
                           std::function<void(DailyRewardManager&)> fn) {
        listeners_.On(owner, ev, [self, fn] {
            if (self) fn(*self.get());
        });
    };
    for (int i = 0; i < CellCount(); ++i)
        if (DailyButton* cell = Cell(i))
            on(cell, cell->OnclickDailyCoinBtn(), [i](DailyRewardManager& m) { m.OnClickDayButton(i); });
    if (PanelDaily* panel = _panelDaily.get()) {
        on(panel, panel->OnClickClaimButton(), [](DailyRewardManager& m) { m.OnClickClaim(); });
        on(panel, panel->OnClickNextDailyButton(), [](DailyRewardManager& m) { m.OnClickNextDay(); });
        on(panel, panel->OnClickNoThanksButton(), [](DailyRewardManager& m) { m.OnClickNoThanks(); });
        on(panel, panel->OnClickCloseButton(), [](DailyRewardManager& m) { m.OnClickClose(); });
    }
}

void DailyRewardManager::OnDestroy() {
    listeners_.RemoveAll();
}

void DailyRewardManager::Start() {
    const int n = CellCount();
    // An empty row has no cell 0 and would count as complete, since the counter 0 is not below n =
    // 0.
    if (n == 0) return;
    RefreshDailyButtonState();
    for (int i = 0; i < n; ++i)
        if (DailyButton* cell = Cell(i)) cell->SetDailyCost(i);
    // An unset cell does not count against the row being locked. With a full counter the refresh
    // above leaves the cell states alone, so a row still locked here has not yet been given its
    // completed look.
    bool allLocked = true;
    for (int i = 0; i < n; ++i)
        if (Cell(i) && Cell(i)->ButtonState() != EState::Lock) allLocked = false;
    // A completed row: shown claimed for the rest of the day, started again on a later day.
    if (!allLocked || Counter() < n) return;
    if (!CompareDailyDate()) {
        for (int i = 0; i < n; ++i)
            if (Cell(i)) Cell(i)->SetButtonState(EState::Acheive);
        Trigger("ShowClose", true);
        Trigger("HideClose", false);
    } else {
        // The counter goes back to 0 together with opening cell 0, because the claim button pays
        // the cell the counter points at.
        ETCHelper::SetUserDailyValue(0);
        if (Cell(0)) Cell(0)->SetButtonState(EState::Unlock);
    }
}

/* HELPERS */

DailyButton* DailyRewardManager::Cell(int i) const {
    // An index outside the row and an unset reference both give null, so callers need a single
    // test.
    return i >= 0 && i < CellCount() ? _dailyBtns[i].get() : nullptr;
}

int DailyRewardManager::Counter() const {
    // The clamp makes the value usable as the index of the next cell, with CellCount() meaning a
    // complete row. With 7 cells a stored 9 reads as 7 and a stored -2 as 0.
    return std::clamp(ETCHelper::UserDailyValue(), 0, CellCount());
}

bool DailyRewardManager::IsNewDay() const {
    const engine::DateTime last = ETCHelper::ReturnDailyDate();
    const engine::DateTime now = engine::DateTime::Now();
    // Calendar dates are compared, not elapsed hours: after a claim at 23:59, 00:01 is already a
    // new day.
    return last.Day() != now.Day() || last.Month() != now.Month() || last.Year() != now.Year();
}

int DailyRewardManager::FirstCell(EState state) const {
    for (int i = 0; i < CellCount(); ++i)
        if (Cell(i) && Cell(i)->ButtonState() == state) return i;
    return -1;
}

// Opposite triggers are handled in pairs by the callers, one set and the other reset, because an
// animator trigger that has not been consumed stays set and could fire a later transition.
void DailyRewardManager::Trigger(const char* name, bool set) {
    if (!_anim) return;
    if (set)
        _anim->SetTrigger(name);
    else
        _anim->ResetTrigger(name);
}

void DailyRewardManager::PlaySound(const std::string& clipName) {
    PlaySoundEffect(audioSource.get(), clipName);
}

/* STATES */

bool DailyRewardManager::CompareDailyDate() {
    // More than a query: on a new day it also sets the HideAds trigger. IsNewDay gives the same
    // answer without touching the animator.
    if (!IsNewDay()) return false;
    Trigger("HideAds", true);
    return true;
}

void DailyRewardManager::RefreshDailyButtonState() {
    const int n = CellCount();
    if (n == 0) return;
    const int c = Counter();
    // A complete row has no cell c to open, so only the triggers change here and the cell states
    // stay as they are.
    if (c >= n) {
        Trigger("ShowAds", false);
        Trigger("HideAds", true);
        return;
    }
    Trigger("ShowClose", false);
    Trigger("HideClose", true);
    // The counter splits the row. With c = 2 of 7, cells 0 and 1 become claimed, cell 2 opens on a
    // new day or is locked otherwise, and cells 3 to 6 keep their state.
    for (int i = 0; i < c; ++i)
        if (Cell(i)) Cell(i)->SetButtonState(EState::Acheive);
    if (Cell(c)) Cell(c)->SetButtonState(CompareDailyDate() ? EState::Unlock : EState::Lock);
    RefreshDailyButtonSprite();
}

void DailyRewardManager::RefreshDailyButtonSprite() {
    for (int i = 0; i < CellCount(); ++i)
        if (Cell(i)) Cell(i)->ChangeButtonSprite();
}

/* OPENING AND CLOSING */

void DailyRewardManager::Show() {
    if (!_contents) return;
    _contents->SetActive(true);
    Trigger("VisialbeNoThanks", true);
    const int n = CellCount();
    int locked = 0;
    bool claimed = false;
    for (int i = 0; i < n; ++i) {
        // Unset cells add to neither tally, so the fresh-row branch below needs all n cells
        // present and locked.
        if (!Cell(i)) continue;
        locked += Cell(i)->ButtonState() == EState::Lock;
        claimed = claimed || Cell(i)->ButtonState() == EState::Acheive;
    }
    engine::Log::Info("Check Index = " + std::to_string(locked));
    if (n > 0 && locked == n) {
        // A fresh row: cell 0 opens only on a day other than that of the last claim.
        ETCHelper::SetUserDailyValue(0);
        if (IsNewDay() && Cell(0)) Cell(0)->SetButtonState(EState::Unlock);
    }
    engine::Log::Info("Check Index = " + std::to_string(claimed ? 1 : 0));
    if (claimed && locked < n) {
        Trigger("HideAds", false);
        Trigger("ShowAds", true);
    }
    // Tested after the fresh-row branch, which may have just opened cell 0.
    if (FirstCell(EState::Unlock) >= 0) {
        Trigger("HideClaim", false);
        Trigger("ShowClaim", true);
    }
}

void DailyRewardManager::Hide() {
    if (!_contents) return;
    _contents->SetActive(false);
    Trigger("HideClaim", true);
    Trigger("ShowClaim", false);
}

/* CLAIMS */

void DailyRewardManager::Claim(int i, bool setDate) {
    // The payout step shared by the three ways to claim. It checks neither the cell's state nor
    // its cost, so callers must do that first.
    DailyButton* cell = Cell(i);
    if (!cell) return;
    User::SetCoin(User::Coin() + cell->Cost());
    cell->SetButtonState(EState::Acheive);
    cell->ChangeButtonSprite();
    // The counter grows by one rather than being set to i + 1, so it matches the row while cells
    // are claimed in order. With 7 cells it goes from 6 to 7 and then stays there.
    ETCHelper::SetUserDailyValue(std::min(Counter() + 1, CellCount()));
    ETCHelper::UpdateUserDailyContentsValue();
    // An ad claim passes false and leaves the stored date alone, so it does not affect when the
    // next cell opens by date.
    if (setDate) ETCHelper::UpdateDailyDate(engine::DateTime::Now());
    // Saving comes last, after the coins, counter and date have been updated.
    User::Save();
}

void DailyRewardManager::OnClickDayButton(int index) {
    DailyButton* cell = Cell(index);
    if (!cell) return;
    const EState state = cell->ButtonState();
    if (state == EState::Unlock) PlaySound("Sound/velotrace_btn");
    // Cells in state None can be claimed as well as unlocked ones, though without the click sound.
    // A cost of 0 blocks the claim, so such a cell is not marked as claimed.
    if ((state != EState::None && state != EState::Unlock) || cell->Cost() == 0) return;
    // Read before Claim raises the counter. With 7 cells, c = 5 still leaves a cell to claim,
    // while c = 6 means this click completes the row.
    const int c = Counter();
    Claim(index, true);
    if (c < CellCount() - 1) {
        Trigger("HideAds", false);
        Trigger("ShowAds", true);
        Trigger("ShowClose", false);
        Trigger("HideClose", true);
    } else {
        Trigger("ShowAds", false);
        Trigger("HideAds", true);
        Trigger("HideClose", false);
        Trigger("ShowClose", true);
    }
    Trigger("HideClaim", true);
    Trigger("ShowClaim", false);
}

void DailyRewardManager::OnClickClaim() {
    PlaySound("Sound/velotrace_btn");
    const int n = CellCount();
    const int c = Counter();
    // Pays the cell the counter points at, and only if it is open; a complete row or a locked cell
    // pays nothing.
    if (c < n && Cell(c) && Cell(c)->ButtonState() == EState::Unlock) {
        Claim(c, true);
        if (c < n - 1) {
            Trigger("ShowAds", true);
            Trigger("HideAds", false);
            Trigger("ShowAds", true);
        } else {
            Trigger("ShowAds", false);
            Trigger("HideAds", true);
            Trigger("HideClose", false);
            Trigger("ShowClose", true);
            // Completing the row starts the delayed reset that locks the cells again.
            StartRoutine(Co_CompareDailyDate());
        }
    }
    // These run whether or not a cell was paid.
    Trigger("ShowClaim", false);
    Trigger("HideClaim", true);
}

void DailyRewardManager::OnClickNextDay() {
    PlaySound("Sound/velotrace_btn");
    // With no locked cell left there is nothing an ad could claim.
    if (FirstCell(EState::Lock) < 0) return;
    using Orbisk::Ads::Code;
    const std::string name = AnalyticsString::NameOf(AnalyticsString::AD_Placement::jump_daily);
    Orbisk::Util::SimpleLoading::ShowFullOfScreen();
    Analytics::EVENT_AdReward(Analytics::Ad_Action::start, name, !User::IsRewardShown());
    // The ad may outlast this object, so the callback holds a Ref. The loading screen and the
    // analytics are handled even if the manager is gone.
    engine::Ref<DailyRewardManager> self = this;
    Orbisk::Ads::AdManager::ShowRewardedVideo(
        [self, name](Code code) {
            // Hidden before the result is looked at, so the loading screen goes away on success
            // and failure alike.
            Orbisk::Util::SimpleLoading::HideFullOfScreen();
            if (code == Code::REWARED) {
                // Set before the claim, so that the User::Save inside Claim runs after the flag
                // has changed.
                User::SetIsRewardShown(true);
                if (self) self->OnNextDayAdResult(true);
                Analytics::EVENT_AdReward(Analytics::Ad_Action::rewarded, name, !User::IsRewardShown());
            } else {
                Analytics::EVENT_AdReward(Analytics::Ad_Action::close, name, !User::IsRewardShown());
                CommonHelper::ShowFailedToast_Ads(static_cast<int>(code));
                if (self) self->OnNextDayAdResult(false);
            }
        },
        name, true, 5);
}

void DailyRewardManager::OnNextDayAdResult(bool granted) {
    if (!granted) {
        Toast::Show(Orbisk::Statics::ExtensionMethod::Locale("TOAST_AD_STAY"));
        return;
    }
    // Searched again rather than carried over from the click, because the cells may have changed
    // while the ad ran, for example through the delayed reset.
    const int i = FirstCell(EState::Lock);
    if (i < 0) {
        engine::Log::Warning("[DailyRewardManager - OnNextDayAdResult] no locked cell to claim");
        return;
    }
    engine::Log::Info("index " + std::to_string(i));
    // Taken before Claim for the same reason as in OnClickDayButton: it tells whether this claim
    // is the last of the row.
    const int c = Counter();
    Claim(i, false);
    if (c < CellCount() - 1) {
        Trigger("ShowAds", true);
    } else {
        Trigger("ShowAds", false);
        Trigger("HideAds", true);
        if (_panelDaily) _panelDaily->VisiableCloseButton(true);
        Trigger("HideClose", false);
        Trigger("ShowClose", true);
        StartRoutine(Co_CompareDailyDate());
    }
    Trigger("HideClaim", true);
    Trigger("ShowClaim", false);
}

engine::Routine DailyRewardManager::Co_CompareDailyDate() {
    // Taken before the wait, because the manager may be destroyed during it; the test after the
    // wait then ends the routine without touching members.
    engine::Ref<DailyRewardManager> self = this;
    co_yield Orbisk::Util::CoroutineUtil::WaitForSeconds(RESET_SECONDS);
    if (!self) co_return;
    for (int i = 0; i < CellCount(); ++i)
        if (Cell(i)) Cell(i)->SetButtonState(EState::Lock);
    // States and counter are reset together: Show judges the row by its states,
    // RefreshDailyButtonState by the counter.
    ETCHelper::SetUserDailyValue(0);
    ETCHelper::UpdateUserDailyContentsValue();
    // The new row's first cell waits for a day other than that of the last claim.
    if (IsNewDay() && Cell(0)) Cell(0)->SetButtonState(EState::Unlock);
}

/* DECLINING AND CLOSING */

void DailyRewardManager::OnClickNoThanks() {
    PlaySound("Sound/velotrace_btn");
    // Without contents the method ends here, so no interstitial is requested either.
    if (!_contents) return;
    Trigger("CloseNoThanks", true);
    Trigger("HideAds", true);
    // The contents are hidden before the interstitial is requested.
    _contents->SetActive(false);
    Orbisk::Kestrune::AdsHelper::Interstitial::ShowWithProb(
        Orbisk::Kestrune::AdsHelper::Interstitial::EPlacement::dailyend, "IS_DAILY_PR", nullptr);
}

void DailyRewardManager::OnClickClose() {
    PlaySound("Sound/velotrace_btn");
    // Unlike declining, closing requests no ad and sets no triggers.
    if (_contents) _contents->SetActive(false);
}

}  // namespace Script
