// AppManager: the session loop and its gallery, play and back-to-gallery steps.
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "foundation/util/coroutine_util.h"
#include "framework/ads/ad_manager.h"
#include "gameplay/progress/etc_helper.h"
#include "gameplay/progress/level_helper.h"
#include "meta/flow/app_manager.h"

namespace Script {

using Helper::ETCHelper;
using Helper::LevelHelper;
using Orbisk::Ads::AdManager;
using Orbisk::Util::CoroutineUtil;

// Each pass of the loop is one round: gallery, optional ad, loading, play, result. The steps talk
// through shared fields such as targetLevel, autoPassGallery, isPass and levelStartFailed_, and
// any failure or retreat is a continue that begins a new round.
engine::Routine AppManager::CoroutineAppFlow() {
    engine::Ref<AppManager> self = this;
    SetGallery(0, false);
    // Lets a launch go straight to the target level; the gallery still opens if targetLevel is
    // negative.
    autoPassGallery = true;
    isFirst = true;
    for (;;) {
        if (!self || currentState == State::Exit) co_return;
        // A fresh object per round, shared with the ad callback. An answer that comes late writes
        // into its own round and cannot disturb a newer one.
        auto r = std::make_shared<Round>();
        round = r;
        AdManager::LoadBanner(Orbisk::Ads::BannerPosiiton::BOTTOM);
        AdManager::ShowBanner();
        co_yield nullptr;
        if (!self) co_return;

        r->checkAds = false;
        // Copied now because CoroutineStateGallery clears autoPassGallery, and the ad test below
        // needs to know how this round began.
        const bool passGallery = autoPassGallery && targetLevel >= 0;
        if (!passGallery) {
            co_yield CoroutineStateGallery();
            if (!self) co_return;
            // The gallery was left without a usable target, so the round starts over instead of
            // loading a negative level.
            if (targetChapter < 0 || targetLevel < 0) continue;
            if (panelGallery) panelGallery->Hide(false);
        }
        // A special level is entered through its rewarded ad, also when a launch or an unlock
        // goes straight to it; only the popup's granted ad (isPass) has paid for it already.
        if (targetChapter <= 10000 && IsSpecialTarget() && !(passGallery && isPass)) {
            // Sets isWait before it returns, so the loop below cannot slip past an ad that is
            // still pending.
            StartSpecialLevelEntry(r);
            while (self && r->isWait) co_yield nullptr;
            if (!self) co_return;
        }
        if (r->checkAds) {
            RecomputeTarget();
            autoPassGallery = false;  // back to the gallery, not straight into the same ad
            continue;
        }

        co_yield CoroutineReadyGame(isPass);
        if (!self) co_return;
        // CoroutineReadyGame cannot return a value, so failure comes through this field. Clearing
        // autoPassGallery sends the player to the gallery; otherwise the same broken level could
        // be tried again round after round.
        if (levelStartFailed_) {
            levelStartFailed_ = false;
            isPass = false;
            RecomputeTarget();
            autoPassGallery = false;
            continue;
        }
        if (magicPen) magicPen->ResetTrigger();
        // The player chose the gallery in the lobby, so there is no play or result to run.
        if (gameManager && gameManager->currentState == GameManager::State::ToGallery) {
            co_yield CoroutineToGallery();
            continue;
        }
        AdManager::ShowBanner();
        co_yield CoroutineGamePlay();
        if (!self) co_return;
        if (!gameManager || gameManager->currentState != GameManager::State::Finish) continue;

        if (IsRegularChapter()) {
            co_yield CoroutineStateResult();
            if (!self) co_return;
            // The reward step is left out when the result brought no coins.
            if (obtainCoin > 0) co_yield CoroutineObtainCoin();
            if (!self) co_return;
            if (isFirstClearStage && shadowRewardTarget) co_yield CoroutineTryShowShadowReward();
            if (!self) co_return;
            if (gallery) gallery->ChangeGallerySpecialParticle(false, false);
            // Must come before CoroutineGameFinish: the special-level popup inside it may set
            // isPass again for the next round, and clearing it afterwards would lose that.
            isPass = false;
            co_yield CoroutineGameFinish();
        } else {
            co_yield CoroutineBonusRound();
        }
    }
}

engine::Routine AppManager::CoroutineStateGallery() {
    engine::Ref<AppManager> self = this;
    currentState = State::Gallery;
    SetGallery(1, true);
    // The skip is good for one round. Code that wants another must set it again.
    autoPassGallery = false;
    if (bonusLevel) bonusLevel->Show();
    if (panelGallery) panelGallery->Show();
    if (gallery) gallery->StopSpecialLevelParticle();
    // The argument is true in exactly the case where OnClickBonusLevel starts without an ad.
    if (bonusLevel)
        bonusLevel->RefreshAdBadge(ETCHelper::ReturnBonusLevelPlayCount() == 0 &&
                                   !ETCHelper::IsFreeBonusLevelPlay);
    SetCamStateImmediate(CamPivotType::Gallery);
    if (gallery) {
        gallery->RefreshLabel(true);
        gallery->PlayShow_Info(false);
    }
    // The opening fade plays once per session, in whichever of the gallery, the lobby or the first
    // guide comes first.
    if (isFirst) {
        isFirst = false;
        if (panelFade) panelFade->Play(false);
    }
    if (panelGallery) panelGallery->SetActiveToLobbyButton(targetLevel > 0);
    while (self && currentState == State::Gallery) co_yield nullptr;
}

engine::Routine AppManager::CoroutineGamePlay() {
    engine::Ref<AppManager> self = this;
    engine::Ref<GameManager> gm = gameManager;
    currentState = State::GamePlay;
    if (gm && gm->currentState == GameManager::State::Drawing) {
        if (coinHud) coinHud->gameObject()->SetActive(false);
        ShowOptionButton(false);
        co_yield CoroutineLerpCam(CamPivotType::PlayGame, camLerpLength * 0.5f);
        if (!self) co_return;
    }
    // Asked before the drawing ends; once this play has been recorded as a clear, a first clear
    // could no longer be told from a replay.
    isFirstClearStage = !LevelHelper::HasClearData(targetChapter, targetLevel);
    callLastDrawingPerfect = false;
    callLastDrawingPerfectAt = 0;
    while (gm && gm->currentState == GameManager::State::Drawing) co_yield nullptr;
    if (!self || !gm) co_return;
    if (callLastDrawingPerfect) {
        // Gives a camera move begun at that moment its full length: if camLerpLength is 1 second
        // and 0.3 have passed, the wait is 0.7.
        const double passed = engine::Time::time() - callLastDrawingPerfectAt;
        if (passed < camLerpLength) co_yield CoroutineUtil::WaitForSeconds(camLerpLength - passed);
    }
    while (self && gm && gm->currentState != GameManager::State::Finish) co_yield nullptr;
    if (!self) co_return;
    // Not awaited, so the result step begins while the camera is still moving.
    StartRoutine(CoroutineLerpCam(CamPivotType::PlayEnd, camLerpLength * 0.5f));
}

// The way back from the lobby without playing. The level is cleared after the camera has arrived,
// so it stays in place during the move.
engine::Routine AppManager::CoroutineToGallery() {
    engine::Ref<AppManager> self = this;
    currentState = State::ToGallery;
    if (gallery) {
        gallery->StopSpecialLevelParticle();
        gallery->SetAlpha(1);
        gallery->RefreshNaviButton();
    }
    if (PanelLobby* lobby = Lobby()) lobby->Hide(false);
    co_yield CoroutineLerpCam(CamPivotType::Gallery, camLerpLength);
    if (!self) co_return;
    if (gameManager) gameManager->ClearAll();
    if (panelResult) panelResult->SetCapture(nullptr);
    co_yield nullptr;
}

}  // namespace Script
