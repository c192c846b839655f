#pragma once
// `Script::Gallery`: the home screen of the game scene, a horizontally paged book with one page
// per chapter. Cleared levels show the captured drawing and its stars, the next playable level
// shows open and the rest locked; closed chapters show a diary. It pages by drag and by its arrow
// buttons, reports photo taps to the director, answers locked photos and chapters with a toast,
// and plays the photo and chapter unlocks at the end of a level. Lock states come from the clear
// records and the play flow when the records are built; nothing is saved.
//
// One class over three files: gallery.cpp (set-up, records, taps, labels, special-level photos),
// gallery_paging.cpp (layout, drag and arrows, auto-scroll) and gallery_unlock.cpp (level end
// and the chapter unlock). Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/clip_player.h"
#include "engine/anim/curve.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/particles/particles.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "gameplay/level/game_settings.h"
#include "gameplay/play/game_manager.h"
#include "meta/gallery/gallery_photo_group.h"
#include "meta/gallery/i_gallery.h"
#include "screens/panels/panel_gallery.h"

namespace Script {

class Gallery : public IGallery {
  public:
    ENGINE_CLONEABLE(Gallery)
    void RemapReferences(const engine::CloneMap& map) override;

    static constexpr const char* CLIP_INFO_FADE_IN = "CanvasGroup_AlphaFadeIn";
    static constexpr const char* CLIP_INFO_FADE_OUT = "CanvasGroup_AlphaFadeOut";
    static constexpr float PARKED_X = 100000;            // pool views past the last chapter
    static constexpr float FLING_VELOCITY = 1000;        // canvas units per second
    static constexpr float MIN_PAGE_WIDTH_RATIO = 2.6f;  // of the canvas width

    /* AUTHORED */
    std::shared_ptr<GameSettings> gameSettings;
    engine::Ref<PanelGallery> panelGallery;
    engine::Ref<GameManager> gameManager;              // only its state is read
    engine::Ref<engine::RectTransform> rectTransform;  // its width is the page width
    engine::Ref<engine::UIGroup> group;
    engine::Ref<engine::ScrollView> scroll;
    engine::Ref<engine::EventTrigger> evtTrigger;
    engine::Ref<engine::RectTransform> contents;
    std::vector<engine::Ref<GalleryPhotoGroup>> photoGroupList;  // the pool of page views
    engine::Ref<engine::ClipPlayer> panelInfoAnim;
    std::vector<engine::Ref<engine::Image>> naviList;
    engine::Ref<engine::Text> pageInfo;
    engine::Ref<engine::Text> chapterLabel;
    engine::Ref<engine::Object> chapterLock;
    engine::Ref<engine::Particles> chapterUnlockFx;
    engine::Ref<engine::Object> specialLevel, photoSecialLevel_left, photoSecialLevel_right;
    engine::Ref<engine::Object> diaryGroup_1, diaryGroup_2, diaryGroup_3;
    std::shared_ptr<engine::Sprite> specialFrame;
    std::vector<std::shared_ptr<engine::Sprite>> naviSprites;  // [0] page dot, [1] current page
    float focusingTimeLength = 0.45f;                          // seconds per page
    engine::Curve focusingCurve = engine::Curve::EaseInOut(0, 0, 1, 1);
    engine::Ref<engine::Button> leftDragBtn, rightDragBtn;
    engine::Ref<engine::Particles> leftSpecialParticle, middleSpecialParticle;
    engine::Ref<engine::AudioSource> audioSource;

    /* RUN-TIME */
    int targetChapterIndex = 0;  // the centred page (chapter - 1)
    int chapterCount = 0;
    // One per chapter in chapter order; empty where the chapter's settings are missing.
    std::vector<std::optional<GalleryPhotoGroup::Data>> groupDatas;
    engine::Ref<GalleryPhotoGroup> targetGroup;  // the view of the centred page

    /* SET-UP */
    engine::Routine CoroutineInitialize(float canvasWidth, const GameSettings* gameSettings,
                                        int targetIndex) override;
    void InitGallerySpecialParticle() override;
    void RegiestOnEvent(std::function<void(int chapter, int level)> callback) override;
    engine::UIEvent<>& OnClickLeftDragBtn() override;
    engine::UIEvent<>& OnClickRightDragBtn() override;
    void SetPhotoFrame(const std::shared_ptr<engine::Sprite>& sprite) override;

    /* LOOK AND INPUT */
    float Alpha() const override;
    void SetAlpha(float alpha) override;
    void SetInteractable(bool interactable) override;
    void DragButtonHold(bool hold) override;
    void ChangeGallery(bool isRight) override;
    void LookImmediate(int index) override;
    void RefreshChapterIndex(int chapter) override { targetChapterIndex = chapter - 1; }
    void RefreshContents(bool lookContentsImmediate, bool autoShowPhoto, int level) override;
    void RefreshNavi() override;
    void RefreshNaviButton() override;
    void RefreshLabel(bool playAnimation) override;
    void PlayShow_Info(bool immediate) override;
    void PlayHide_Info(bool immediate) override;

    /* SPECIAL-LEVEL PHOTOS AND PARTICLES */
    void RefreshSpecialLevelPhoto() override;
    void ChangeGallerySpecialParticle(bool isLeft, bool isPlay) override;
    void StopSpecialLevelParticle() override;

    /* LEVEL END */
    bool GetPhotoWorldPosition_FromTargetChapter(int level, engine::Vector3& position) override;
    void UpdatePhotoData(int levelKey) override;
    void PlayHide_AllPhoto_FromTargetChapter_Without(int level) override;
    void PlayScaleUp_AllPhoto_FromTargetChapter_Without(int level, float interval) override;
    bool UnlockTargetChapterPhoto(int level) override;
    bool IsLockChapter(int chapter) override;
    engine::Routine CoroutineUnlockChapter(int chapter, std::function<void(bool)> onResult) override;

    /* TAPS */
    // A page view's tap: the photo's 0-based index, or the closed diary's notice index.
    void InvokeOnClick(int index);
    // The toast telling how many more levels must be cleared for photo `photoIndex` of `page`.
    void ShowNoticeNeedUnlock(int page, int photoIndex);
    // The number that toast shows (0 or less shows "?").
    int NeedMoreClearCount(int page, int photoIndex) const;

    /* RECORDS */
    // The chapter's record; nullopt for missing chapter settings.
    std::optional<GalleryPhotoGroup::Data> GeneratePhotoGroupData(int chapter,
                                                                  const ChapterSettings* settings,
                                                                  bool locked) const;
    static std::optional<GalleryPhoto::Data> GeneratePhotoData(const LevelSettings* level, bool isLock,
                                                               bool isNextUnlockTarget);
    static std::optional<GalleryPhoto::Data> GenerateSpecialphotoData(const LevelSettings* level);
    // The level's capture image; none when missing, empty or not a PNG.
    static std::shared_ptr<engine::Texture> LoadCaptureTex(int levelKey);

    // The end-of-drag handler of the scroll area.
    void OnEndDrag();

  private:
    const GalleryPhotoGroup::Data* RecordAt(int page) const;
    GalleryPhotoGroup::Data* MutableRecordAt(int page);
    float PageWidth() const;
    void ApplyParticleRules();
    void PlayUnlockSound();
    void StopAndClear(engine::Particles* p);
    bool HasSpecialLevel(int chapter) const;
    engine::Routine CoroutineFocusing();

    std::function<void(int, int)> onClick_;
    engine::UIEvent<> missingClick_;
};

}  // namespace Script
