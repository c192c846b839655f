// GameManager: undo (free once a day, else for a rewarded ad), the undo step after each edge, the
// finish choice, the magic pen mid-drawing and at the finish, the finish tap, the result step and
// the rewarded-ad wrapper.
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "foundation/ui/simple_loading.h"
#include "framework/ads/ad_manager.h"
#include "framework/analytics/analytics.h"
#include "framework/profile/purchase_manager.h"
#include "framework/profile/user.h"
#include "gameplay/drawing/pen_rotatable.h"
#include "gameplay/level/game_settings.h"
#include "gameplay/play/game_manager.h"
#include "gameplay/progress/etc_helper.h"
#include "gameplay/progress/level_helper.h"

namespace Script {

using Helper::ETCHelper;
using Orbisk::Ads::AdManager;
using Orbisk::Core::Analytics;
using Orbisk::Core::User;
using Code = Orbisk::Ads::Code;

namespace {

// The hook is optional, so with none set a failed ad passes without a message.
void FailedToast(Code code) {
    if (LevelViewHooks::ShowFailedToast_Ads) LevelViewHooks::ShowFailedToast_Ads(static_cast<int>(code));
}

}  // namespace

/* REWARDED ADS */

void GameManager::ShowRewardAds(std::function<void(bool)> onDone, AD_Placement placement) {
    // Shows a rewarded ad and reports through onDone: true only for a reward, false for every
    // other code. The callback holds no reference to this GameManager, so callers whose onDone
    // touches the game must check for themselves that it and its level still exist.
    const std::string name = Orbisk::Core::AnalyticsString::NameOf(placement);
    Orbisk::Util::SimpleLoading::ShowFullOfScreen();
    Analytics::EVENT_AdReward(Analytics::Ad_Action::start, name, !User::IsRewardShown());
    AdManager::ShowRewardedVideo(
        [onDone, name](Code code) {
            // The loading cover goes first, whatever the result, so neither the toast nor the
            // caller's reaction is hidden behind it.
            Orbisk::Util::SimpleLoading::HideFullOfScreen();
            if (code == Code::REWARED) {
                User::SetIsRewardShown(true);
                if (onDone) onDone(true);
                Analytics::EVENT_AdReward(Analytics::Ad_Action::rewarded, name, !User::IsRewardShown());
            } else {
                Analytics::EVENT_AdReward(Analytics::Ad_Action::close, name, !User::IsRewardShown());
                FailedToast(code);
                if (onDone) onDone(false);
            }
        },
        name, true, 5);
    PurchaseManager::Save();
}

/* UNDO */

void GameManager::OnClickUndo() {
    // A free undo is carried out at once, otherwise a rewarded ad comes first. The sound plays
    // even when the state then refuses the undo.
    PlaySound("Sound/velotrace_btn");
    if (currentState != State::Drawing) return;
    if (ETCHelper::IsAvailableFreeUndo()) {
        Undo();
        // Undo() only raises a flag, and CoroutineShowUndo clears FIRST_DRAWING_GUIDE later, so
        // during the guided step it is still set here and the free undo is not used up.
        if (!FIRST_DRAWING_GUIDE) ETCHelper::UseFreeUndo();
        return;
    }
    const std::string placement = Orbisk::Core::AnalyticsString::NameOf(AD_Placement::undo);
    Analytics::EVENT_AdReward(Analytics::Ad_Action::start, placement, !User::IsRewardShown());
    Orbisk::Util::SimpleLoading::ShowFullOfScreen();
    // The ad's answer may come much later. The Ref shows whether this object still exists, and the
    // serial shows whether it is still on the same level.
    engine::Ref<GameManager> self = this;
    const int serial = levelSerial_;
    AdManager::ShowRewardedVideo(
        [self, serial, placement](Code code) {
            Orbisk::Util::SimpleLoading::HideFullOfScreen();
            if (code == Code::REWARED) {
                // A level torn down while the ad played is not undone.
                if (self && self->levelSerial_ == serial) self->Undo();
                Analytics::EVENT_AdReward(Analytics::Ad_Action::rewarded, placement, !User::IsRewardShown());
                User::SetIsRewardShown(true);
            } else {
                FailedToast(code);
                Analytics::EVENT_AdReward(Analytics::Ad_Action::close, placement, !User::IsRewardShown());
            }
        },
        placement, true, 5);
}

// Takes back the drawing and raises the flag last. The waits in CoroutineShowUndo and
// CoroutineFinishChoice end on that flag, and CoroutineDrawing lowers it and repeats the edge.
void GameManager::Undo() {
    SetActive(btnUndo.get(), false);
    ClearPathDrawer();
    if (drawingSpace) drawingSpace->Undo();
    undo = true;
}

void GameManager::ClearPathDrawer() {
    // The undo step dims the current guide and shows the next one, so besides removing the points
    // both alphas go back to their drawing values: current visible, next hidden.
    if (pathDrawer) {
        pathDrawer->ClearPathPoint();
        pathDrawer->SetAlpha(1);
    }
    if (pathDrawer_Next) {
        pathDrawer_Next->ClearPathPoint();
        pathDrawer_Next->SetAlpha(0);
    }
}

// The badge marks an undo that costs an ad, so callers pass true when no free undo is available.
void GameManager::ShowUndoButton(bool withBadge) {
    SetActive(btnUndo.get(), true);
    if (undoAd) undoAd->SetActive(withBadge);
    if (undoAnim && undoAnim->clip()) undoAnim->Play();
}

engine::Routine GameManager::CoroutineShowUndo(int edgeIndex, std::vector<Edge> edges, bool guidedLevel) {
    // A perfect edge skips the whole step: there is no undo and no finish offer here. `edges` is
    // taken by value, so it stays valid through the waits below.
    if (perfectCombo > 0 || edges.empty()) co_return;
    if (magicPen) magicPen->ChangePosition(true);
    const bool hasNext = edgeIndex < static_cast<int>(edges.size()) - 1;
    // A new press accepts the edge and goes on to the next. Because usedMagicPen also ends the
    // wait, later edges drawn by the magic pen pass through without stopping.
    auto waitOver = [this] {
        return (touchArea && touchArea->isDown) || undo || currentState != State::Drawing || usedMagicPen;
    };
    if (guidedLevel) {
        if (hasNext) {
            if (pathDrawer) pathDrawer->SetAlpha(0.5f);
            if (pathDrawer_Next) {
                pathDrawer_Next->SetAlpha(1);
                pathDrawer_Next->SetPathPoint(edges[edgeIndex + 1]);
            }
        }
        if (undoAd) undoAd->SetActive(false);
        SetActive(btnUndo.get(), true);
        if (panelGuide) panelGuide->Show();
        co_yield nullptr;
        if (panelGuide) panelGuide->SetStatus(2);
        while (!waitOver()) co_yield nullptr;
        // Cleared whether the player undid the edge or simply went on, so the guided step is not
        // repeated.
        FIRST_DRAWING_GUIDE = false;
        if (panelGuide) panelGuide->Hide();
        // On the last edge the hint replaced the finish choice: offer it now.
        if (hasNext || undo || currentState != State::Drawing) co_return;
    } else {
        if (pathDrawer) pathDrawer->SetAlpha(0.45f);
        if (hasNext) {
            if (pathDrawer_Next) {
                pathDrawer_Next->SetAlpha(1);
                const Edge& next = edges[edgeIndex + 1];
                auto* rotatable = dynamic_cast<IPenRotatable*>(selectedPen.get());
                if (next.UseRotate && rotatable)
                    pathDrawer_Next->SetPathPoint_ForRotate(
                        next, rotatable->DistanceFromStartPoint() *
                                  (levelSettings ? levelSettings->BrushScaleFactor() : 1.0f));
                else
                    pathDrawer_Next->SetPathPoint(next);
            }
            ShowUndoButton(!ETCHelper::IsAvailableFreeUndo());
            while (!waitOver()) co_yield nullptr;
            co_return;
        }
    }
    // Must come before the offer: OfferFinishChoice hides this button when it opens the magic-pen
    // panel but leaves it for a tap to finish. In the opposite order the button would appear over
    // the panel.
    ShowUndoButton(!ETCHelper::IsAvailableFreeUndo());
    OfferFinishChoice(false);
    while (currentState == State::Drawing && !undo) co_yield nullptr;
    // Either control may have been shown, so both are hidden, also after an undo, when the edge is
    // about to be drawn again.
    SetActive(panelFinishMagic.get(), false);
    SetActive(btnTapToFinish.get(), false);
}

/* FINISH */

void GameManager::OfferFinishChoice(bool perfectLastEdge) {
    // CoroutineDrawing compares this counter before and after the undo step to learn whether an
    // offer was made.
    ++finishOfferCount_;
    bool tapToFinishNow = false;
    if (perfectLastEdge) {
        CalulateScore();
        // A perfect last edge with 2.5 stars or more goes straight to the finish button; at 2.4
        // the magic-pen panel opens, unless the magic pen was used or this is the first level.
        // After a non-perfect edge the stars do not count.
        tapToFinishNow = starCount >= 2.5 || usedMagicPen || IsFirstLevel();
    } else {
        if (usedMagicPen) engine::Log::Info("StarCount 2 = " + engine::FormatNumber(starCount));
        tapToFinishNow = usedMagicPen || IsFirstLevel();
    }
    if (tapToFinishNow) {
        onEvent.Invoke(EventType::FinishDrawing_LastPerfect);
        SetActive(btnTapToFinish.get(), true);
        return;
    }
    SetActive(panelFinishMagic.get(), true);
    if (panelFinishMagic) panelFinishMagic->Show();
    SetActive(btnUndo.get(), false);
    if (magicPen) magicPen->Hide(true);
}

void GameManager::OnClickFinish() {
    // Also stops a second tap, since the first one moves the state to Complete.
    if (currentState != State::Drawing) return;
    PlaySound("Sound/velotrace_confetti2");
    // Needed here because a non-perfect last edge reaches this point without OfferFinishChoice
    // having worked out the score.
    CalulateScore();
    SetActive(btnTapToFinish.get(), false);
    // The picture is done: its magic-pen offer must not stay over the result.
    if (magicPen) magicPen->Hide(true);
    // The waiting routines watch for this change: their loops run only while the state is Drawing,
    // so they end and hide their finish controls.
    currentState = State::Complete;
    // The profile's stage is the furthest regular stage reached: a replay does not lower it and
    // the bonus chapter does not set it.
    const int stage = StageNumber();
    if (_chapter <= GameSettings::BONUS_CHAPTER_CONDITION && stage > User::Stage()) User::SetStage(stage);
    // The divisor is cast to double so that fractions of a second are not lost in an integer
    // division.
    const double seconds = (engine::DateTime::Now().ticks - _playStartTime.ticks) /
                           static_cast<double>(engine::TimeSpan::TicksPerSecond);
    // Stars are sent as tenths in whole numbers, so 2.5 becomes 25.
    Analytics::Event_Complete("level", stage, static_cast<int>(starCount * 10), static_cast<float>(seconds),
                              totalFailCount, 0, 0);
    if (_chapter == 1) {
        // Logged only while level 8 has no clear data, which keeps replays out; the level 5 event
        // below has no such check.
        if (_level == 8 && !Helper::LevelHelper::HasClearData(1, 8)) Analytics::LogFirebase("chapter1_end");
        if (_level == 5) Analytics::LogFirebase("level5_end");
    }
}

engine::Routine GameManager::CoroutineResultAnims() {
    currentState = State::ResultAnim;
    if (!map) co_return;
    // The particles run alongside while only the animations are waited for, so this step may end
    // with particles still playing.
    map->StartRoutine(map->CoroutinePlayResultDecoParticle());
    co_yield map->CoroutinePlayResultAnims();
}

/* MAGIC PEN */

void GameManager::OnClickMagicPen() {
    PlaySound("Sound/velotrace_btn");
    // Held for the same reason as in OnClickUndo: the reward may arrive after the level has
    // changed.
    engine::Ref<GameManager> self = this;
    const int serial = levelSerial_;
    ShowRewardAds(
        [self, serial](bool earned) {
            if (!self || self->levelSerial_ != serial) return;
            if (!earned) {
                self->isAutoDrawing = false;
                return;
            }
            // Ends CoroutineDrawing's wait for a finger, so the magic pen takes over from the next
            // stroke; one already being drawn by hand finishes by hand. usedMagicPen likewise ends
            // a waiting undo step.
            self->isAutoDrawing = true;
            self->usedMagicPen = true;
            if (self->magicPen) self->magicPen->Hide(false);
            if (self->selectedPen) self->selectedPen->PlayMagicParticle(true);
        },
        AD_Placement::magic_mid);
}

void GameManager::OnClickMagicStart() {
    // The magic pen at the finish: after the reward the edges are drawn again from the first
    // target, not just continued.
    PlaySound("Sound/velotrace_magicpen");
    engine::Ref<GameManager> self = this;
    const int serial = levelSerial_;
    ShowRewardAds(
        [self, serial](bool earned) {
            if (!self || self->levelSerial_ != serial) return;
            GameManager& gm = *self;
            if (!earned) {
                // With no reward the finish panel comes back and both magic flags are cleared, so
                // the player can choose again.
                if (gm.panelFinishMagic) gm.panelFinishMagic->Show();
                gm.SetActive(gm.btnUndo.get(), false);
                if (gm.magicPen) gm.magicPen->Hide(true);
                gm.isAutoDrawing = false;
                gm.usedMagicPen = false;
                return;
            }
            if (gm.panelFinishMagic) gm.panelFinishMagic->Hide(false);
            if (gm.magicPen) gm.magicPen->Hide(false);
            if (gm.selectedPen) gm.selectedPen->PlayMagicParticle(true);
            gm.usedMagicPen = true;
            // The target index is reset on both objects before MagicUndo takes the drawing back.
            gm.targetEdgeIndex = 0;
            if (gm.drawingSpace) {
                gm.drawingSpace->SetTargetEdgeIndex(0);
                gm.drawingSpace->MagicUndo();
            }
            // Set before the new run starts, so that its first edge does not wait for a finger.
            gm.isAutoDrawing = true;
            // The flow waits on the running drawing; stopping it lets the flow go on to wait for
            // Complete while the new run draws the whole picture again.
            if (gm.drawingRoutine_) gm.StopRoutine(gm.drawingRoutine_);
            // The new run begins again at preDrawingCount, so edges that came already drawn are
            // not repeated. Storing it lets a later restart stop this run in turn.
            gm.drawingRoutine_ = gm.StartRoutine(gm.CoroutineDrawing());
        },
        AD_Placement::magic_end);
}

void GameManager::OnClickMagicTapToFinish() {
    // OnClickFinish hides the finish button but not this panel, so the panel is closed first.
    if (panelFinishMagic) panelFinishMagic->Hide(false);
    OnClickFinish();
}

}  // namespace Script
