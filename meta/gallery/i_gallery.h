#pragma once
// `Script::IGallery`: the gallery as the director of the game scene drives it: its photos and
// chapters, its page buttons, its labels and its special-level particles. The gallery component
// derives from it and the game scene gives it to the director (and, as its particles, to the
// level controller); with none given, the director runs every step without the gallery.
#include <functional>
#include <memory>

#include "engine/core/routine.h"
#include "engine/math/vector3.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_event.h"
#include "gameplay/play/level_views.h"

namespace Script {

class GameSettings;

class IGallery : public IGallerySpecialParticles {
  public:
    /* SET-UP */
    // Builds the chapters and photos, showing chapter index `chapterIndex` (0-based).
    virtual engine::Routine CoroutineInitialize(float canvasWidth, const GameSettings* gameSettings,
                                                int chapterIndex) = 0;
    virtual void InitGallerySpecialParticle() = 0;
    // Photo taps, reported with the photo's chapter and level.
    virtual void RegiestOnEvent(std::function<void(int chapter, int level)> callback) = 0;
    virtual engine::UIEvent<>& OnClickLeftDragBtn() = 0;
    virtual engine::UIEvent<>& OnClickRightDragBtn() = 0;
    virtual void SetPhotoFrame(const std::shared_ptr<engine::Sprite>& sprite) = 0;

    /* LOOK AND INPUT */
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
    virtual void SetInteractable(bool interactable) = 0;
    // Both page buttons take input (true) or not.
    virtual void DragButtonHold(bool hold) = 0;
    // Turns one page right (true) or left.
    virtual void ChangeGallery(bool isRight) = 0;
    // Page dots and page text; the arrows.
    virtual void RefreshNavi() = 0;
    virtual void RefreshNaviButton() = 0;
    virtual void RefreshLabel(bool playAnimation) = 0;
    virtual void PlayShow_Info(bool immediate) = 0;
    virtual void PlayHide_Info(bool immediate) = 0;
    virtual void StopSpecialLevelParticle() = 0;
    virtual void RefreshSpecialLevelPhoto() = 0;

    /* PHOTOS AND CHAPTERS */
    // The world position of the target chapter's photo of `level`; false when it has no place.
    virtual bool GetPhotoWorldPosition_FromTargetChapter(int level, engine::Vector3& position) = 0;
    // Reloads the photo of the level key (its capture image).
    virtual void UpdatePhotoData(int levelKey) = 0;
    virtual void PlayHide_AllPhoto_FromTargetChapter_Without(int level) = 0;
    virtual void PlayScaleUp_AllPhoto_FromTargetChapter_Without(int level, float interval) = 0;
    virtual void RefreshChapterIndex(int chapter) = 0;
    virtual void RefreshContents(bool lookContentsImmediate, bool autoShowPhoto, int level) = 0;
    // True when it unlocked that photo of the chapter on show.
    virtual bool UnlockTargetChapterPhoto(int level) = 0;
    virtual bool IsLockChapter(int chapter) = 0;
    virtual void LookImmediate(int chapterIndex) = 0;
    // Reports true once the chapter's group was locked and is now unlocked; false when the
    // chapter is unknown or already unlocked.
    virtual engine::Routine CoroutineUnlockChapter(int chapter, std::function<void(bool)> onResult) = 0;
};

}  // namespace Script
