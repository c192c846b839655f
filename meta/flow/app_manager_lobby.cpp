// AppManager: from a chosen target level to the moment the player draws: loading the level,
// the lobby, new pens, the guided first level and the rewarded ad before a special level.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "foundation/ui/simple_loading.h"
#include "foundation/util/coroutine_util.h"
#include "framework/ads/ad_manager.h"
#include "framework/analytics/analytics.h"
#include "gameplay/level/pen_typed.h"
#include "gameplay/progress/etc_helper.h"
#include "gameplay/progress/inventory_helper.h"
#include "meta/flow/app_manager.h"

namespace Script {

using Helper::ETCHelper;
using Helper::InventoryHelper;
using Orbisk::Util::CoroutineUtil;
using Orbisk::Util::SimpleLoading;
using GState = GameManager::State;

namespace {

// The table is indexed by the enum value, so its order has to follow DrawingPenType and the bound
// 13 has to grow with it. The names go to analytics, where reordering would mislabel pens; values
// outside the range give "Unknown".
const char* PenTypeName(DrawingPenType type) {
    static const char* const names[] = {"Glitter",       "Neon",      "Scratch", "MultiTone", "TwoTone",
                                        "ColorChanging", "Gradation", "FeltTip", "Marker",    "Jewel",
                                        "Rake",          "Brush",     "Star"};
    const int i = static_cast<int>(type);
    return i >= 0 && i < 13 ? names[i] : "Unknown";
}

}  // namespace

// Chooses between four ways into a level: pass, first guide, automatic pens and pen selection.
// When it returns, the level is ready to be drawn, or the manager is in ToGallery, or
// levelStartFailed_ is set; CoroutineAppFlow tests for the last two.
engine::Routine AppManager::CoroutineReadyGame(bool pass) {
    engine::Ref<AppManager> self = this;
    engine::Ref<GameManager> gm = gameManager;
    if (!gm) {
        levelStartFailed_ = true;
        co_return;
    }
    if (pass) {
        // New pens are normally announced before loading. In the first round the opening fade has
        // not been played yet, so this call is skipped and the one after CoroutineStateToLobby
        // does the announcing. If both run, the second passes over pens the first has unlocked.
        if (!isFirst) co_yield CoroutineCheckShowUnlockPen(targetChapter, targetLevel, false);
        co_yield CoroutineStateToLobby(GState::OpenNote);
        if (!self || !gm || levelStartFailed_) co_return;
        co_yield CoroutineCheckShowUnlockPen(targetChapter, targetLevel, true);
        while (self && gm && gm->currentState == GState::OpenNote) co_yield nullptr;
        if (!self || !gm) co_return;
        if (PanelLobby* lobby = Lobby()) lobby->Hide(false);
        // Takes the place of the player's start tap, which the pass branch does not wait for.
        gm->StartimmediateleGame();
        co_return;
    }
    if (GameManager::FIRST_DRAWING_GUIDE) {
        co_yield CoroutineFirstGuide();
        co_return;
    }
    if (!isFirst) co_yield CoroutineCheckShowUnlockPen(targetChapter, targetLevel, false);
    if (!self || !gm) co_return;
    auto chapter = gameSettings ? gameSettings->GetChapterSettings(targetChapter) : nullptr;
    auto level = chapter ? chapter->GetLevelSettings(targetLevel) : nullptr;
    // Needed before the pen mode can be read below. The pass branch has no such lookup and relies
    // on Initialize to report a missing level.
    if (!level) {
        engine::Log::Error("[AppManager - CoroutineReadyGame] no level settings for chapter " +
                           std::to_string(targetChapter) + ", level " + std::to_string(targetLevel));
        levelStartFailed_ = true;
        co_return;
    }
    // With automatic pens the note opens first and the lobby follows. With manual pens the lobby
    // comes first, in SelectPen, and the note opens afterwards, hence the extra
    // CoroutineReadyToDraw on that path.
    if (level->IsAutoPenSelect()) {
        co_yield CoroutineStateToLobby(GState::OpenNote);
        if (!self || !gm || levelStartFailed_) co_return;
        co_yield CoroutineCheckShowUnlockPen(targetChapter, targetLevel, true);
        while (self && gm && gm->currentState == GState::OpenNote) co_yield nullptr;
        if (!self || !gm) co_return;
        co_yield CoroutineLobby(GState::Lobby);
        if (!self || !gm) co_return;
        // On the way to the gallery the lobby is left alone here, since CoroutineToGallery hides
        // it itself.
        if (gm->currentState != GState::ToGallery)
            if (PanelLobby* lobby = Lobby()) lobby->Hide(false);
        co_return;
    }
    co_yield CoroutineStateToLobby(GState::SelectPen);
    if (!self || !gm || levelStartFailed_) co_return;
    co_yield CoroutineCheckShowUnlockPen(targetChapter, targetLevel, true);
    co_yield CoroutineLobby(GState::SelectPen);
    // Going back to the gallery must end the routine here: CoroutineReadyToDraw would wait for an
    // OpenNote state that a player who has left does not bring about.
    if (!self || !gm || gm->currentState == GState::ToGallery) co_return;
    if (PanelLobby* lobby = Lobby()) lobby->Hide(false);
    co_yield CoroutineReadyToDraw();
}

// Loads the target level behind the full-screen loading cover and ends with the camera over the
// lobby. lobbyState is the manager state that counts as loaded, OpenNote or SelectPen depending on
// the caller, and passing a state the level does not reach would leave the cover up.
engine::Routine AppManager::CoroutineStateToLobby(GameManager::State lobbyState) {
    engine::Ref<AppManager> self = this;
    engine::Ref<GameManager> gm = gameManager;
    SimpleLoading::ShowFullOfScreen();
    // One frame lets the cover be drawn before Initialize does its work.
    co_yield nullptr;
    if (!self || !gm) co_return;

    if (bonusLevel) bonusLevel->Hide();
    // The level is now being entered, so the request to skip the gallery has been used up.
    autoPassGallery = false;
    if (!gm->Initialize(targetChapter, targetLevel)) {
        levelStartFailed_ = true;
        // The regular hide further down is not reached on this path, so the cover has to come off
        // here.
        SimpleLoading::HideFullOfScreen();
        co_return;
    }
    if (panelResult) {
        // Comes after Initialize so that envNote is the one for this level. With no note the panel
        // is set up as not black.
        panelResult->Initialize(gm->envNote && gm->envNote->IsBlack());
        panelResult->RefreshResultFrame(IsSpecialTarget());
    }
    if (completeFX) completeFX->SetActive(false);
    co_yield nullptr;
    if (!self || !gm) co_return;

    currentState = State::ToLobby;
    gm->Play();
    if (PanelLobby* lobby = Lobby())
        lobby->RefreshLevelTmp(8, targetChapter, targetLevel, gameSettings.get());

    while (self && gm && gm->currentState != lobbyState) co_yield nullptr;
    if (!self || !gm) co_return;
    // Assets of the previous level are released while the cover is still up, which hides any hitch
    // this causes.
    engine::Resources::UnloadUnusedAssets();
    co_yield nullptr;
    co_yield CoroutineUtil::WaitForSeconds(wfs_LoadGame);
    if (!self) co_return;

    SimpleLoading::HideFullOfScreen();
    if (isFirst) {
        // The first time, the camera jumps into place behind the fade and the fade then opens.
        // Later rounds have no fade and move the camera from where it stands.
        isFirst = false;
        SetCamStateImmediate(CamPivotType::Lobby);
        if (panelFade) panelFade->Play(false);
        co_yield CoroutineUtil::WaitForSeconds(0.25);
    } else {
        co_yield CoroutineLerpCam(CamPivotType::Lobby, camLerpLength);
    }
    if (!self) co_return;
    SetGallery(1, false);
}

// Shows the lobby and waits for the player's choice, then for the manager to act on it. The caller
// reads gm->currentState straight afterwards to tell a start from a return to the gallery, so the
// second wait is essential.
engine::Routine AppManager::CoroutineLobby(GameManager::State lobbyState) {
    engine::Ref<AppManager> self = this;
    engine::Ref<GameManager> gm = gameManager;
    currentState = State::Lobby;
    if (gallery) {
        gallery->PlayHide_Info(false);
        gallery->SetAlpha(0);
    }
    float fill = 0;
    if (PanelLobby* lobby = Lobby()) {
        if (GameManager::FIRST_DRAWING_GUIDE) {
            lobby->SetActiveContents(false, false);
        } else {
            // The second argument is true for the automatic-pen lobby and false for pen selection.
            lobby->SetActiveContents(true, lobbyState == GState::Lobby);
            fill = lobby->RefreshNextUnlock(targetLevel);
        }
        // Kept for later comparison with the new fill value; it is 0 in the guide or without a
        // lobby, so no value from an earlier level lingers.
        prevNextUnlockFill = fill;
        lobby->Show();
    } else {
        prevNextUnlockFill = fill;
    }
    for (;;) {
        while (self && gm && !gm->isGameStart && !gm->isGoToGallery) co_yield nullptr;
        if (!self || !gm) co_return;
        // Each flag is a one-shot request and is cleared as it is used, or the next lobby would
        // close at once. If both are set, the start wins.
        if (gm->isGameStart) {
            gm->isGameStart = false;
            break;
        }
        if (gm->isGoToGallery) {
            gm->isGoToGallery = false;
            break;
        }
    }
    while (self && gm && gm->currentState == lobbyState) co_yield nullptr;
}

// Covers the time between the lobby and the open note. The two waits have to stay in this order:
// the manager may still be in an earlier state at first, and waiting just for OpenNote to end
// would then finish immediately.
engine::Routine AppManager::CoroutineReadyToDraw() {
    engine::Ref<AppManager> self = this;
    engine::Ref<GameManager> gm = gameManager;
    currentState = State::ReadyToDraw;
    SimpleLoading::ShowFullOfScreen();
    while (self && gm && gm->currentState != GState::OpenNote) co_yield nullptr;
    SimpleLoading::HideFullOfScreen();
    while (self && gm && gm->currentState == GState::OpenNote) co_yield nullptr;
}

// Unlocks the level's pens that the player lacks and announces them. Pens count as owned as soon
// as they are handled, so calling this twice for one level does not repeat a popup. removeNew adds
// a call to IsNewPen for each pen unlocked here.
engine::Routine AppManager::CoroutineCheckShowUnlockPen(int chapter, int level, bool removeNew) {
    engine::Ref<AppManager> self = this;
    auto chapterSettings = gameSettings ? gameSettings->GetChapterSettings(chapter) : nullptr;
    auto levelSettings = chapterSettings ? chapterSettings->GetLevelSettings(level) : nullptr;
    if (!levelSettings) co_return;
    std::optional<std::vector<ObjectTemplate>> found = levelSettings->GetFirstMenualUsedPenList();
    if (!found) co_return;
    struct Entry {
        ObjectTemplate pen;
        DrawingPenType type;
    };
    std::vector<Entry> pens;
    // An empty template gets the type Unknown, which the loop below skips.
    for (const ObjectTemplate& pen : *found)
        pens.push_back({pen, pen ? PenTypeOf(pen.Peek()) : DrawingPenType::Unknown});
    // Popups follow the enum order, and the stable sort keeps the level's own order among pens of
    // equal type.
    if (pens.size() > 1)
        std::stable_sort(pens.begin(), pens.end(),
                         [](const Entry& a, const Entry& b) { return a.type < b.type; });
    const bool isAutoSelect = levelSettings->IsAutoPenSelect();
    bool addUnlock = false;
    for (const Entry& e : pens) {
        // Tested inside the loop and not beforehand, so a second pen of the same type already sees
        // the unlock made for the first.
        if (!e.pen || e.type == DrawingPenType::Unknown || InventoryHelper::IsUnlockedPen(e.type)) continue;
        const std::string name = PenTypeName(e.type);
        // With automatic pens one popup stands for all: of three new pens, the first is announced
        // and two are unlocked silently. With manual pens there are three popups. Without the
        // panel, all three are unlocked silently.
        const bool announce = (!isAutoSelect || !addUnlock) && panelUnlockItem;
        if (!announce) {
            InventoryHelper::AddUnlockPen(e.type, true);
            // The result is dropped; the call is made for its effect on the pen's new mark.
            if (removeNew) InventoryHelper::IsNewPen(e.type);
            Orbisk::Core::Analytics::LogFirebase("popup_newpen_unlock", Orbisk::Core::FB_PARAM::item_name,
                                                 name);
            addUnlock = true;
            continue;
        }
        addUnlock = true;
        co_yield CoroutineUtil::WaitForSeconds(wfs_UnlockPen_Wait);
        if (!self) co_return;
        // Recorded before the popup appears, so the pen is kept even if the session ends while the
        // popup is open.
        InventoryHelper::AddUnlockPen(e.type, true);
        if (panelUnlockItem) panelUnlockItem->SetUnlockItem(e.pen, ETCHelper::ToLocale(e.type));
        co_yield nullptr;
        if (!self) co_return;
        if (removeNew) InventoryHelper::IsNewPen(e.type);
        // OnUnlockItemContinueClick ignores taps outside this state, so it has to be set before
        // the panel can be tapped.
        currentState = State::UnlockPen;
        if (panelUnlockItem) panelUnlockItem->Show();
        co_yield CoroutineUtil::WaitForSeconds(wfs_UnlockPen_Preview);
        if (!self) co_return;
        if (panelUnlockItem) {
            // The preview of the model on show (named like its template), else of the template.
            DefaultPen* shown = nullptr;
            if (panelUnlockItem->pivot && panelUnlockItem->pivot->transform()->childCount() > 0)
                shown = panelUnlockItem->pivot->transform()
                            ->GetChild(panelUnlockItem->pivot->transform()->childCount() - 1)
                            ->gameObject()
                            ->GetComponent<DefaultPen>();
            // If the panel holds no model with a DefaultPen, the template itself serves for the
            // preview.
            panelUnlockItem->SetPenPreview(shown ? shown : e.pen.Peek<DefaultPen>());
        }
        while (self && currentState == State::UnlockPen && panelUnlockItem) co_yield nullptr;
        if (!self) co_return;
        // The tap handler merely hides the panel; the model is removed here, after the wait has
        // ended.
        if (panelUnlockItem) panelUnlockItem->DestroyUnlockItem();
        co_yield nullptr;
        // Logged when the popup has been closed, whereas a silent unlock is logged at once.
        Orbisk::Core::Analytics::LogFirebase("popup_newpen_unlock", Orbisk::Core::FB_PARAM::item_name, name);
    }
}

// Changing the state ends the wait in CoroutineCheckShowUnlockPen and makes further taps on the
// same popup do nothing. The state becomes Lobby whatever it was before the popup; the routine
// that runs next sets its own.
void AppManager::OnUnlockItemContinueClick() {
    if (currentState != State::UnlockPen || !panelUnlockItem) return;
    currentState = State::Lobby;
    panelUnlockItem->Hide();
}

// A shortened CoroutineStateToLobby for the guided level: no pen popups, no lobby buttons and no
// start tap, as the manager goes on to Drawing by itself. The camera is placed directly, behind
// the cover.
engine::Routine AppManager::CoroutineFirstGuide() {
    engine::Ref<AppManager> self = this;
    engine::Ref<GameManager> gm = gameManager;
    SimpleLoading::ShowFullOfScreen();
    co_yield nullptr;
    if (!self || !gm) co_return;

    autoPassGallery = false;
    // Cleared here because this path plays the opening fade itself; otherwise a later gallery or
    // lobby would play it again.
    isFirst = false;
    if (!gm->Initialize(targetChapter, targetLevel)) {
        levelStartFailed_ = true;
        SimpleLoading::HideFullOfScreen();
        co_return;
    }
    if (panelResult) panelResult->Initialize(gm->envNote && gm->envNote->IsBlack());
    if (completeFX) completeFX->SetActive(false);
    co_yield nullptr;
    if (!self || !gm) co_return;

    currentState = State::ToLobby;
    gm->Play();
    SetCamStateImmediate(CamPivotType::Lobby);
    if (PanelLobby* lobby = Lobby()) lobby->SetActiveContents(false, false);
    prevNextUnlockFill = 0;
    SetGallery(0, false);

    while (self && gm && gm->currentState != GState::OpenNote) co_yield nullptr;
    while (self && gm && gm->currentState != GState::Drawing) co_yield nullptr;
    if (!self) co_return;
    // The cover stays up through both waits above, so the first thing the player sees is a page
    // ready to be drawn on.
    SimpleLoading::HideFullOfScreen();
    if (panelFade) panelFade->Play(false);
    co_yield CoroutineUtil::WaitForSeconds(0.25);
}

// Asks for the rewarded ad and returns at once; the outcome arrives in r. CoroutineAppFlow waits
// for isWait to fall and then reads checkAds, where true means the level may not be entered.
void AppManager::StartSpecialLevelEntry(std::shared_ptr<Round> r) {
    // Set before the ad is requested, because the callback could run inside ShowRewardAds. Setting
    // it afterwards would overwrite that answer and leave the flow waiting for good.
    r->isWait = true;
    Orbisk::Ads::AdManager::CancelInterstitial();
    if (!gameManager) {
        // Without a manager no ad can be shown, and the entry counts as refused.
        r->isWait = false;
        r->checkAds = true;
        return;
    }
    engine::Ref<AppManager> self = this;
    gameManager->ShowRewardAds(
        [self, r](bool granted) {
            // Released on every outcome and before the test of self, so no path through the
            // callback leaves the round waiting.
            r->isWait = false;
            if (!self) return;
            if (!granted) {
                // CoroutineAppFlow answers this by recomputing the target and opening the gallery,
                // so a refusal does not lead straight back to the same ad.
                r->checkAds = true;
                return;
            }
            if (self->gallery) self->gallery->RefreshSpecialLevelPhoto();
            if (self->panelGallery) self->panelGallery->Hide(true);
            self->autoPassGallery = true;
            self->currentState = State::Lobby;
            Orbisk::Ads::AdManager::CancelInterstitial();
            // The target is already the special level, so nothing has to be chosen; this makes
            // CoroutineReadyGame take the pass branch.
            self->isPass = true;
        },
        GameManager::AD_Placement::special_enter);
}

}  // namespace Script
