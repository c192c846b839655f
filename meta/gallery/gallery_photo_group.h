#pragma once
// `Script::GalleryPhotoGroup`: one chapter page of the gallery: its photos in level order (the
// special level's last), the diary cover shown instead while the chapter is closed, and the
// chapter-unlock show in which the diary opens and its photos fly to their places. It shows the
// gallery's records and reports taps; the gallery re-fills a small pool of these as it pages.
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/curve.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/vector2.h"
#include "engine/particles/particles.h"
#include "engine/ui/button.h"
#include "engine/ui/listener_set.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_group.h"
#include "foundation/ui/behaviour_base.h"
#include "gameplay/anim/anim_alpha_fade.h"
#include "meta/gallery/gallery_photo.h"

namespace Script {

class GalleryPhotoGroup : public Orbisk::Util::BehaviourBase {
  public:
    ENGINE_CLONEABLE(GalleryPhotoGroup)
    void RemapReferences(const engine::CloneMap& map) override;

    // One chapter as the gallery knows it.
    struct Data {
        int Chapter = 0;  // 1-based
        bool IsLocked = false;
        std::vector<GalleryPhoto::Data> PhotoDatas;  // ordinary levels in order, then the special
    };

    static constexpr int NOTICE_INDEX = 100;  // the tap index of the closed diary's button
    // Triggers of the diary and its lock.
    static constexpr const char* TRIGGER_INIT = "Init";
    static constexpr const char* TRIGGER_UNLOCK = "Unlock";
    static constexpr const char* TRIGGER_REMOVE = "Remove";

    /* AUTHORED */
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::UIGroup> photoContents;
    std::vector<engine::Ref<GalleryPhoto>> photoList;
    engine::Ref<engine::Object> diaryRoot;
    engine::Ref<engine::Animator> diaryAnim, lockAnim;
    engine::Ref<engine::Particles> lockFX;
    engine::Ref<engine::Object> shelf;
    engine::Ref<Anim::AnimAlphaFade> highLightAnim;
    engine::Ref<engine::Button> btnNotice;
    std::vector<engine::Ref<engine::RectTransform>> dummyOriginList;  // photos inside the diary
    std::vector<engine::Ref<engine::RectTransform>> dummyList;        // flying photos
    float dummyMoveWaitLength = 0.25f;                                // seconds
    float dummyMoveTimeLengthMin = 0.15f, dummyMoveTimeLengthMax = 0.25f;
    float dummyMoveInterval = 0.05f;
    engine::Curve dummyMoveCurve = engine::Curve::Linear(0, 0, 1, 1);
    engine::Ref<Anim::AnimAlphaFade> dummyContentsFade;

    /* PLACEMENT (0 or zero without a rectangle) */
    float AnchoredPositionX() const;
    void SetAnchoredPositionX(float x);
    void SetSizeDelta(engine::Vector2 size);

    /* TAPS: the photo's 0-based index, or NOTICE_INDEX for the closed diary */
    void OnClick(std::function<void(int)> callback);

    /* LOOK */
    // Every photo takes the flow and a tap listener; the page starts closed.
    void Initialize(bool isB);
    void ActivePhotoContents(bool active);
    // Every photo but the last takes `sprite`, the last `specialSprite`.
    void SetPhotoFrame(const std::shared_ptr<engine::Sprite>& sprite,
                       const std::shared_ptr<engine::Sprite>& specialSprite);
    // Shows the record (nullptr: every photo locked and the page closed).
    void Refresh(const Data* data, bool autoActivePhotoContents, bool autoShowPhoto);
    // Photo `level` (1-based) plays its show clip; nothing for a negative level.
    void PlayShow(int level);
    // Photo `level` shows, every other one hides.
    void PlayHideAll_Without(int level);
    // Every other photo pops up in turn, `interval` seconds apart.
    void PlayScaleUp_Without(int level, float interval);

    /* PHOTOS BY LEVEL (1-based; false past the list) */
    bool GetPhotoWorldPosition(int level, engine::Vector3& position) const;
    bool UnlockTargetPhoto(int level);
    bool CancelFreezeTargetPhoto(int level);

    // The chapter-unlock show; `diaryOpenFX` (may be null) plays as the diary opens.
    engine::Routine CoroutineUnlock(engine::Ref<engine::Particles> diaryOpenFX);

  private:
    GalleryPhoto* PhotoAt(int level) const;
    void ResetFlyingPhotos();
    static engine::Routine CoroutineScaleUp(engine::Ref<GalleryPhotoGroup> self, int level, float interval);
    static engine::Routine CoroutineFly(engine::Ref<engine::RectTransform> photo,
                                        engine::Ref<engine::RectTransform> target, float duration,
                                        engine::Curve curve);

    std::function<void(int)> onClick_;
    engine::ListenerSet listeners_;
};

}  // namespace Script
