// AppManager: after the result of a regular level: the level cleared away, the camera back over
// the gallery, photo and chapter unlocks by play flow, and the special-level popup.
#include "engine/core/layers.h"
#include "engine/core/object.h"
#include "foundation/util/coroutine_util.h"
#include "framework/ads/ad_manager.h"
#include "gameplay/progress/etc_helper.h"
#include "gameplay/progress/level_helper.h"
#include "meta/flow/app_manager.h"

namespace Script {

using Helper::ETCHelper;
using Helper::LevelHelper;
using Orbisk::Util::CoroutineUtil;

namespace {

// Null is accepted because the caller passes the diary groups without checking them.
void SetLayerRecursively(engine::Object* o, int layer) {
    if (!o) return;
    o->VisitSubtree(
        [layer](engine::Object* x) {
            x->layer = layer;
            return true;
        },
        true);
}

}  // namespace

// Runs after a regular chapter's level. The target fields still name the level just finished until
// the unlock part, so the gallery refresh and the popup test depend on coming first. Each exit
// after a yield covers the manager having gone away meanwhile.
engine::Routine AppManager::CoroutineGameFinish() {
    engine::Ref<AppManager> self = this;
    // Held locally so that the tests after each yield concern the manager this routine began with.
    engine::Ref<GameManager> gm = gameManager;
    currentState = State::GameFinish;
    if (gm) gm->ClearAll();
    if (panelResult) panelResult->SetCapture(nullptr);
    co_yield nullptr;
    if (!self) co_return;

    if (gallery) {
        gallery->RefreshChapterIndex(targetChapter);
        // targetLevel is the level just played, the same one passed to the scale-up below as the
        // photo to leave out.
        gallery->RefreshContents(true, false, targetLevel);
        gallery->RefreshLabel(false);
    }
    if (panelResult) co_yield panelResult->CoroutinePlayHide(0.125f);
    if (!self) co_return;
    if (gallery) gallery->PlayScaleUp_AllPhoto_FromTargetChapter_Without(targetLevel, 0.1f);
    co_yield CoroutineLerpCam(CamPivotType::Gallery, camLerpLength);
    co_yield CoroutineUtil::WaitForSeconds(wfs_GalleryScaleUp);
    if (!self) co_return;
    ShowOptionButton(true);

    // The popup after the chapter's last regular level, when the chapter has a special level.
    auto chapter = gameSettings ? gameSettings->GetChapterSettings(targetChapter) : nullptr;
    // In a chapter with 8 regular levels, finishing level 8 looks up level 9 and shows the popup
    // if that one is special. Finishing level 9 itself does not, since 9 differs from LevelCount.
    auto next = chapter ? chapter->GetLevelSettings(targetLevel + 1) : nullptr;
    if (gm && chapter && next && next->IsSpecial() && targetLevel == chapter->LevelCount()) {
        // The routine shows the popup and returns a frame later; the waiting is done by the loop
        // below. OnClickNoThanks sets flowSpecialLevelPopUp and a granted ad sets
        // passSpecialLevelPopUp, while a refused ad sets neither and leaves the popup waiting.
        co_yield CoRoutineSpeicalLevelPopUp();
        while (self && gm && !gm->passSpecialLevelPopUp && !gm->flowSpecialLevelPopUp) co_yield nullptr;
        if (!self || !gm) co_return;
        // Leaving here skips the RecomputeTarget at the end, which would replace the special level
        // the handler has just put into targetLevel.
        if (gm->passSpecialLevelPopUp) co_return;  // the start handler chose the special level
        co_yield nullptr;
        if (!self) co_return;
    }

    // After a special level, a photo that really was unlocked gets time for its animation, and the
    // next round is allowed to skip the gallery.
    if (IsSpecialTarget() && targetLevel > 0 && gallery && gallery->UnlockTargetChapterPhoto(targetLevel)) {
        co_yield CoroutineUtil::WaitForSeconds(wfs_PhotoUnlock);
        if (!self) co_return;
        autoPassGallery = true;
    }
    if (gm && gm->passSpecialLevelPopUp) co_yield nullptr;
    if (!self) co_return;

    if (ETCHelper::IsPlayFlowB()) {
        RecomputeTarget();
        // A replay leaves the clear count as it was, so without this test replaying at a multiple
        // of the condition would unlock the same chapter again.
        if (isFirstClearStage) {
            const int n = LevelHelper::GetClearCount();
            // If the condition were 5 and there were 3 chapters, the 10th clear would give 10 / 5
            // = 2, below 3, and unlock chapter 3. The 15th gives 3, which is not below 3, so no
            // chapter 4 is asked for.
            if (n / LevelHelper::CHAPTER_UNLOCK_CONDITION < LevelHelper::ChapterCount() &&
                n % LevelHelper::CHAPTER_UNLOCK_CONDITION == 0) {
                engine::Routine unlock =
                    CoroutineUnlockChapter(n / LevelHelper::CHAPTER_UNLOCK_CONDITION + 1, {});
                co_yield std::move(unlock);
            }
        }
    } else {
        // Progress says where the player should go next, and the three cases compare that chapter
        // with the one just played: the same, an earlier one, or a later one that is still locked.
        const int nc = LevelHelper::CalculateCurrentTargetChapter();
        const int nl = LevelHelper::CalculateChapterTargetLevel(nc);
        if (targetChapter == nc) {
            targetLevel = nl;
            if (nl > 0 && gallery && gallery->UnlockTargetChapterPhoto(nl)) {
                co_yield CoroutineUtil::WaitForSeconds(wfs_PhotoUnlock);
                autoPassGallery = true;
            }
        } else if (targetChapter > nc) {
            // Here the player has finished a level beyond the chapter progress points to, so the
            // view just moves; chapter 3 is passed as 2. The target is left to the RecomputeTarget
            // at the end.
            if (gallery) gallery->LookImmediate(targetChapter - 1);
        } else if (gallery && gallery->IsLockChapter(nc)) {
            bool reached = true;
            // Chapters open in order: coming from chapter 2 with nc at 4, chapter 3 is unlocked
            // and then 4. The first refusal stops the loop, so no chapter opens behind a locked
            // one.
            for (int c = targetChapter + 1; c <= nc; ++c) {
                // Shared with the callback so that the value stays valid whoever finishes last. It
                // starts false, which also covers an unlock routine that ends without reporting.
                auto unlocked = std::make_shared<bool>(false);
                std::function<void(bool)> report = [unlocked](bool r) { *unlocked = r; };
                engine::Routine unlock = CoroutineUnlockChapter(c, report);
                co_yield std::move(unlock);
                if (!self) co_return;
                if (!*unlocked) {
                    reached = false;
                    break;
                }
                co_yield CoroutineUtil::WaitForSeconds(wfs_GalleryUnlock);
                if (!self) co_return;
            }
            targetChapter = nc;
            targetLevel = nl;
            // With all chapters reached, the wait and the gallery skip need nl above 0 and a photo
            // that was unlocked. After an early stop they follow whatever the photo call returns.
            if (gallery && (!reached || nl > 0)) {
                const bool unlocked = gallery->UnlockTargetChapterPhoto(nl);
                if (!reached || unlocked) {
                    co_yield CoroutineUtil::WaitForSeconds(wfs_PhotoUnlock);
                    autoPassGallery = true;
                }
            }
        }
    }
    if (!self) co_return;

    if (gallery) gallery->RefreshSpecialLevelPhoto();
    if (panelGallery) panelGallery->Hide(true);
    if (gallery) gallery->ChangeGallerySpecialParticle(false, false);
    if (gm) {
        // Reset for the next chapter end; a flag still set would let the popup wait finish at
        // once.
        gm->passSpecialLevelPopUp = false;
        gm->flowSpecialLevelPopUp = false;
    }
    RecomputeTarget();
}

// Wraps the gallery's own unlock routine and passes its verdict to onUnlockable, which may be
// empty, as in play flow B. Without a gallery it ends and the callback is not called, so callers
// need a default result.
engine::Routine AppManager::CoroutineUnlockChapter(int chapter, std::function<void(bool)> onUnlockable) {
    engine::Ref<AppManager> self = this;
    if (!gallery) co_return;
    auto result = std::make_shared<bool>(false);
    // Routines and callbacks are made before the yield: temporaries do not live through it.
    std::function<void(bool)> onResult = [self, result, onUnlockable](bool unlocked) {
        *result = unlocked;
        // The result is stored before this test. If the manager is gone, neither the scene nor the
        // caller's callback is touched.
        if (!self) return;
        if (unlocked) {
            // The dim and the layer change belong to a successful unlock alone. The dim is rewound
            // at the end of the routine, after the gallery's animation has finished.
            if (self->panelGallery && self->panelGallery->Dimmed()) self->panelGallery->Dimmed()->Play(false);
            const int layer = engine::Layers::NameToLayer("Default");
            for (engine::Object* diary :
                 {self->diaryGroup_1.get(), self->diaryGroup_2.get(), self->diaryGroup_3.get()})
                SetLayerRecursively(diary, layer);
        }
        if (onUnlockable) onUnlockable(unlocked);
    };
    engine::Routine unlock = gallery->CoroutineUnlockChapter(chapter, onResult);
    co_yield std::move(unlock);
    if (!self || !*result) co_return;
    if (panelGallery && panelGallery->Dimmed()) co_yield panelGallery->Dimmed()->CoroutineRewind();
}

engine::Routine AppManager::CoRoutineSpeicalLevelPopUp() {
    if (panelSpecialLevelPopUp) {
        panelSpecialLevelPopUp->SetActiveSpecialPopUp(true);
        panelSpecialLevelPopUp->ShowPopUpAni();
    }
    co_yield nullptr;
}

// Nothing about the target changes until the ad is granted. A refusal clears isPass and leaves the
// popup open, so the player can try again or decline.
void AppManager::OnClickStartSpecialLevel() {
    PlaySound("Sound/velotrace_btn");
    Orbisk::Ads::AdManager::CancelInterstitial();
    if (!gameManager) return;
    engine::Ref<AppManager> self = this;
    gameManager->ShowRewardAds(
        [self](bool granted) {
            if (!self) return;
            if (!granted) {
                self->isPass = false;
                return;
            }
            if (self->gallery) self->gallery->RefreshSpecialLevelPhoto();
            if (self->panelGallery) self->panelGallery->Hide(true);
            if (self->panelSpecialLevelPopUp) self->panelSpecialLevelPopUp->HidePopUpAni();
            // The special level follows the chapter's regular levels (level 9 of an 8-level chapter).
            auto chapter =
                self->gameSettings ? self->gameSettings->GetChapterSettings(self->targetChapter) : nullptr;
            // Without chapter settings, 8 regular levels are assumed, hence 9.
            self->targetLevel = chapter ? chapter->LevelCount() + 1 : 9;
            self->autoPassGallery = true;
            Orbisk::Ads::AdManager::CancelInterstitial();
            // Ends the popup wait in CoroutineGameFinish, which then returns and keeps the target
            // set above.
            if (self->gameManager) self->gameManager->passSpecialLevelPopUp = true;
            self->currentState = State::Lobby;
            if (self->panelSpecialLevelPopUp) self->panelSpecialLevelPopUp->SetActiveSpecialPopUp(false);
            // Together with autoPassGallery this tells CoroutineAppFlow that the ad has been
            // watched, so StartSpecialLevelEntry does not ask for a second one.
            self->isPass = true;
        },
        GameManager::AD_Placement::special_enter);
}

// Lets CoroutineGameFinish continue with the ordinary unlocks; the target is not touched.
void AppManager::OnClickNoThanks() {
    if (gameManager) gameManager->flowSpecialLevelPopUp = true;
    if (panelSpecialLevelPopUp) {
        panelSpecialLevelPopUp->HidePopUpAni();
        panelSpecialLevelPopUp->SetActiveSpecialPopUp(false);
    }
}

}  // namespace Script
