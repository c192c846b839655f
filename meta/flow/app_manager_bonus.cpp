// AppManager: the bonus level (its widget's entry, the rotation, the short result that pays a
// fixed 300 coins, the way back to the gallery and the widget's 24-hour cool-down) and the room
// theme preview opened from the lobby.
#include <cstdint>

#include "engine/core/date_time.h"
#include "engine/core/object.h"
#include "foundation/util/coroutine_util.h"
#include "framework/analytics/analytics.h"
#include "framework/statics/extension_method.h"
#include "gameplay/progress/app_cache.h"
#include "gameplay/progress/etc_helper.h"
#include "meta/flow/app_manager.h"
#include "screens/widgets/toast.h"

namespace Script {

using Helper::ETCHelper;
using Orbisk::Util::CoroutineUtil;

namespace {

// Seconds from the stored cool-down start (month, day, hour, minute, second of local time, no
// year) to now: the start falls in this year, or in the last when that is still ahead. A start
// that cannot be formed in its year (29 February outside a leap year) counts as long past.
int64_t CoolDownElapsed(const std::vector<int>& start, engine::DateTime now) {
    // Far above the 86400-second limit in UpdateBonusLevel, so a missing or malformed start ends
    // the cool-down instead of holding the widget locked.
    constexpr int64_t kLongPast = INT64_MAX / 4;
    if (start.size() < 5) return kLongPast;
    // Every field is range-checked before FromCivil sees it. The year matters because DaysInMonth
    // depends on it: day 29 of month 2 passes for a leap year and fails for the year before.
    auto form = [&](int year, engine::DateTime& out) {
        const int month = start[0], day = start[1];
        if (month < 1 || month > 12 || day < 1 || day > engine::DateTime::DaysInMonth(year, month))
            return false;
        if (start[2] < 0 || start[2] > 23 || start[3] < 0 || start[3] > 59 || start[4] < 0 || start[4] > 59)
            return false;
        out = engine::DateTime::FromCivil(year, month, day, start[2], start[3], start[4]);
        return true;
    };
    engine::DateTime at;
    if (!form(now.Year(), at)) return kLongPast;
    // A start of 31 December 23:00:00 read at 1 January 01:00:00 lies ahead in this year, so last
    // year is used and the result is 7200 seconds. Without this step the difference would be
    // negative and would pass as a running cool-down.
    if (at.ticks > now.ticks && !form(now.Year() - 1, at)) return kLongPast;
    return (now.ticks - at.ticks) / engine::TimeSpan::TicksPerSecond;
}

}  // namespace

/* LISTENERS */

void AppManager::AddMetaListeners() {
    // The handlers outlive this call, so they capture a Ref and test it before calling fn instead
    // of relying on the raw this pointer.
    engine::Ref<AppManager> self = this;
    auto on = [this, self](engine::Component* owner, engine::UIEvent<>& ev, void (AppManager::*fn)()) {
        listeners_.On(owner, ev, [self, fn] {
            if (self) (self.get()->*fn)();
        });
    };
    if (bonusLevel) on(bonusLevel.get(), bonusLevel->OnClickStartBonusGame(), &AppManager::OnClickBonusLevel);
    if (bonusFinishButton)
        on(bonusFinishButton.get(), bonusFinishButton->onClick, &AppManager::OnClickBonusFinish);
    if (panelLobby)
        on(panelLobby.get(), panelLobby->OnClickThemePreview(), &AppManager::OnClickThemePreviewOpen);
    if (panelThemePreview)
        on(panelThemePreview.get(), panelThemePreview->OnClickReturn(),
           &AppManager::OnClickThemePreviewReturn);
}

/* BONUS ENTRY */

void AppManager::OnClickBonusLevel() {
    PlaySound("Sound/velotrace_btn");
    // A tap counts only while the gallery waits for a choice. ChooseBonusLevel moves the state to
    // ToLobby, so a later tap stops here and does not choose a second level.
    if (currentState != State::Gallery) return;
    if (!ETCHelper::PossibledBonusPlay()) {
        Toast::Show(Orbisk::Statics::ExtensionMethod::Locale("TOAST_NO_BONUS_LEVEL"));
        return;
    }
    // Switched off before the ad starts, to keep a second tap from asking for another one. Paths
    // that give up the entry call UnLockButton; after a played level CoroutineBonusRound switches
    // it on again.
    if (bonusLevel) bonusLevel->OnOffButton(false);
    // With a play count of 0 and the free flag unset, the entry skips the ad.
    // CoroutineStateGallery computes the ad badge from the same two values, so the two conditions
    // have to change together.
    if (ETCHelper::ReturnBonusLevelPlayCount() != 0 || ETCHelper::IsFreeBonusLevelPlay) {
        if (!gameManager) {
            if (bonusLevel) bonusLevel->UnLockButton();
            return;
        }
        engine::Ref<AppManager> self = this;
        gameManager->ShowRewardAds(
            [self](bool earned) {
                if (!self) return;
                // The state is tested again because it may have changed while the ad was on
                // screen; choosing a level then would overwrite the target of a round already
                // under way.
                if (!earned || self->currentState != State::Gallery) {
                    if (self->bonusLevel) self->bonusLevel->UnLockButton();
                    return;
                }
                // Comes before the count is compared, since ChooseBonusLevel calls
                // UpdateBonusLevelPlayCount and this play has to be part of the comparison.
                self->ChooseBonusLevel();
                if (ETCHelper::ReturnBonusLevelPlayCount() >= ETCHelper::CountBonusLevelPlay) {
                    if (self->bonusLevel) self->bonusLevel->ShowTimer();
                    // One reading of the clock serves all five fields. Separate readings around
                    // 10:59:59 could combine hour 10 with minute 0 and store a start almost an
                    // hour early.
                    const engine::DateTime now = engine::DateTime::Now();
                    // Month, day, hour, minute, second is the order CoolDownElapsed expects in
                    // start[0] to start[4].
                    ETCHelper::InitBonusLevelCoolTime(now.Month(), now.Day(), now.Hour(), now.Minute(),
                                                      now.Second());
                }
            },
            AD_Placement::bonus_enter);
        return;
    }
    ChooseBonusLevel();
    // Reached on the ad-free path alone, as the ad branch has returned by now. The cool-down of
    // the free play is given just the day number, unlike the five fields above.
    ETCHelper::UseFreeBonusLevel(true);
    ETCHelper::SetFreeBonusLevelCoolTime(engine::DateTime::Now().Day());
}

// Starts nothing by itself: it sets the shared target and leaves State::Gallery, which ends the
// wait in CoroutineStateGallery. CoroutineAppFlow then hands isPass to CoroutineReadyGame, whose
// pass branch goes into the level without pen selection or a lobby stop.
void AppManager::ChooseBonusLevel() {
    isPass = true;
    targetChapter = BONUS_CHAPTER_CONDITION;
    // The stored value counts from 0 and levels from 1, so a stored 3 targets level 4. It is read
    // before UpdateUserPlayingBonusLevel below gets to change it.
    targetLevel = ETCHelper::ReturnUserPlayingBonusLevel() + 1;
    currentState = State::ToLobby;
    // As a photo tap does: a page turned on the way out would show the gallery's overlay again
    // over the bonus level, where nothing takes it away.
    if (gallery) gallery->SetInteractable(false);
    auto bonus = gameSettings ? gameSettings->GetChapterSettings(BONUS_CHAPTER_CONDITION) : nullptr;
    ETCHelper::UpdateUserPlayingBonusLevel(bonus ? bonus->LevelCount() : 1);
    ETCHelper::UpdateBonusLevelPlayCount();
}

/* BONUS RESULT */

engine::Routine AppManager::CoroutineStateBonusResult() {
    engine::Ref<AppManager> self = this;
    // This state makes OnClickBonusFinish accept a tap, and the closing loop runs until that
    // handler changes it. The button shows after 1.25 seconds; a tap during the two short waits
    // that follow is not lost, because the loop tests the state first.
    currentState = State::Result;
    if (coinHud) coinHud->gameObject()->SetActive(true);
    if (completeFX) completeFX->SetActive(true);
    co_yield CoroutineUtil::WaitForSeconds(1.25);
    if (!self) co_return;
    if (bonusFinishButton) bonusFinishButton->gameObject()->SetActive(true);
    if (panelBonusLevel) panelBonusLevel->SetActive(true);
    co_yield CoroutineUtil::WaitForSeconds(0.125);
    co_yield CoroutineUtil::WaitForSeconds(0.75);
    while (self && currentState == State::Result) co_yield nullptr;
}

void AppManager::OnClickBonusFinish() {
    // The first tap moves the state on, so a second one returns here and the coin event is sent
    // once per result.
    if (currentState != State::Result || IsRegularChapter()) return;
    // Lets CoroutineStateBonusResult finish. The coins are not paid in this handler:
    // CoroutineBonusRound does that once the result routine has returned.
    currentState = State::GameFinish;
    if (magicPen) magicPen->Hide(false);
    Orbisk::Core::Analytics::Event_GetCoin("coin", BONUS_COIN, "reward", "LevelendAd3x");
    if (bonusFinishButton) bonusFinishButton->gameObject()->SetActive(false);
    if (panelBonusLevel) panelBonusLevel->SetActive(false);
}

engine::Routine AppManager::CoroutineBonusRound() {
    engine::Ref<AppManager> self = this;
    co_yield CoroutineStateBonusResult();
    if (!self) co_return;
    // CoroutineObtainCoin has no parameter, so the amount reaches it through this field and must
    // be set first.
    obtainCoin = BONUS_COIN;
    co_yield CoroutineObtainCoin();
    if (!self) co_return;
    if (panelGallery) panelGallery->Hide(true);
    if (gallery) gallery->ChangeGallerySpecialParticle(false, false);
    // Both flags are cleared together: either one left true would end the popup wait in
    // CoroutineGameFinish before the player has answered.
    if (gameManager) gameManager->passSpecialLevelPopUp = gameManager->flowSpecialLevelPopUp = false;
    // ChooseBonusLevel set this. Left true, it would send the next regular level through the pass
    // branch of CoroutineReadyGame.
    isPass = false;
    co_yield CoroutineLerpCam(CamPivotType::Gallery, camLerpLength);
    if (!self) co_return;
    // The level is cleared after the camera move, as in CoroutineToGallery, so it does not vanish
    // while still in view.
    if (gameManager) gameManager->ClearAll();
    if (panelResult) panelResult->SetCapture(nullptr);
    ShowOptionButton(true);
    if (coinHud) coinHud->gameObject()->SetActive(true);
    // targetChapter still holds BONUS_CHAPTER_CONDITION, so the target is worked out anew before
    // the next gallery round uses it.
    RecomputeTarget();
    if (bonusLevel) bonusLevel->OnOffButton(true);
}

/* BONUS WIDGET, PER FRAME */

void AppManager::UpdateBonusLevel() {
    if (!bonusLevel || !Cache::AppCache::Instance().ETCInfo()) return;
    if (ETCHelper::ReturnBonusLevelPlayCount() != ETCHelper::CountBonusLevelPlay) {
        bonusLevel->EnabledBonusLevel(true);
        bonusLevel->HideTimer();
        return;
    }
    bonusLevel->ShowTimer();
    bonusLevel->EnabledBonusLevel(false);
    ETCHelper::RefreshBonusLevelCoolTime();
    const int64_t elapsed = CoolDownElapsed(ETCHelper::BonusLevelCoolTime, engine::DateTime::Now());
    // 86400 is 24 * 60 * 60, and exactly 24 hours still counts as cooling down. The widget
    // receives the time elapsed, not the time left: 3725 seconds arrive as 1 hour, 2 minutes, 5
    // seconds.
    if (elapsed <= 86400) {
        const engine::TimeSpan span{elapsed * engine::TimeSpan::TicksPerSecond};
        bonusLevel->RefreshTimer(span.Hours(), span.Minutes(), span.Seconds());
    } else {
        // The widget is not touched here; the count test at the top decides its look on the next
        // call.
        ETCHelper::RefreshBounsLevelPlayCount();
    }
}

/* ROOM THEME PREVIEW */

void AppManager::OnClickThemePreviewOpen() {
    PlaySound("Sound/velotrace_btn");
    if (gallery) gallery->SetAlpha(1);
    if (PanelLobby* lobby = Lobby()) lobby->Hide(true);
    if (popUpOption) popUpOption->SetActive(false);
    // Started, not awaited, as this is a plain function: the panels below change while the camera
    // is still moving.
    StartRoutine(CoroutineLerpCam(CamPivotType::ThemeOpen, camLerpLength));
    if (!themeManager) return;
    themeManager->ChangeCostByPreview();
    // The flag is cleared with the first showing, so later openings of the preview skip this
    // panel.
    if (ETCHelper::ReturnUserFirstPlay()) {
        themeManager->ShowThemePanel();
        ETCHelper::UpdateUserFirstPlay(false);
    }
    if (panelThemePreview) panelThemePreview->Show(themeManager->IsThemeSoldOut());
}

// Mirrors OnClickThemePreviewOpen: gallery alpha, lobby, option popup and camera go back to their
// lobby values. A change to one handler usually needs its counterpart in the other.
void AppManager::OnClickThemePreviewReturn() {
    PlaySound("Sound/velotrace_btn");
    if (gallery) gallery->SetAlpha(0);
    if (PanelLobby* lobby = Lobby()) lobby->Show();
    if (popUpOption) popUpOption->SetActive(true);
    StartRoutine(CoroutineLerpCam(CamPivotType::Lobby, camLerpLength));
    if (panelThemePreview) {
        panelThemePreview->VisialbeAdsPopUp(false);
        panelThemePreview->Hide(true);
    }
    if (themeManager) themeManager->StopParticle();
    if (PanelLobby* lobby = Lobby()) lobby->VisiablePurchableThemeShop();
}

}  // namespace Script
