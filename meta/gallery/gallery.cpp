// Gallery: set-up and the chapter records, look and input, taps and the locked toast, the page
// dots, arrows and title, and the special-level photos and particles.
#include "meta/gallery/gallery.h"

#include <algorithm>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "framework/statics/extension_method.h"
#include "gameplay/play/env_note.h"
#include "gameplay/progress/etc_helper.h"
#include "gameplay/progress/level_helper.h"
#include "meta/gallery/config.h"
#include "screens/widgets/toast.h"

namespace Script {

using Helper::ETCHelper;
using Helper::LevelHelper;

// Points the references at the clone's own objects. A new reference field needs a line here too,
// or a cloned gallery goes on using the source's object. The lists are walked by reference so that
// the entries themselves change.
void Gallery::RemapReferences(const engine::CloneMap& map) {
    map.Remap(panelGallery);
    map.Remap(gameManager);
    map.Remap(rectTransform);
    map.Remap(group);
    map.Remap(scroll);
    map.Remap(evtTrigger);
    map.Remap(contents);
    for (auto& g : photoGroupList) map.Remap(g);
    map.Remap(panelInfoAnim);
    for (auto& n : naviList) map.Remap(n);
    map.Remap(pageInfo);
    map.Remap(chapterLabel);
    map.Remap(chapterLock);
    map.Remap(chapterUnlockFx);
    map.Remap(specialLevel);
    map.Remap(photoSecialLevel_left);
    map.Remap(photoSecialLevel_right);
    map.Remap(diaryGroup_1);
    map.Remap(diaryGroup_2);
    map.Remap(diaryGroup_3);
    map.Remap(leftDragBtn);
    map.Remap(rightDragBtn);
    map.Remap(leftSpecialParticle);
    map.Remap(middleSpecialParticle);
    map.Remap(audioSource);
    map.Remap(targetGroup);
}

// Pages count from 0 and chapters from 1. Returns null outside the range and for a chapter that
// had no settings. The pointer leads into groupDatas, so it must not be kept across a rebuild of
// that list.
const GalleryPhotoGroup::Data* Gallery::RecordAt(int page) const {
    if (page < 0 || page >= static_cast<int>(groupDatas.size()) || !groupDatas[page]) return nullptr;
    return &*groupDatas[page];
}

// Same lookup as RecordAt, but changes made through the pointer land in the stored record.
GalleryPhotoGroup::Data* Gallery::MutableRecordAt(int page) {
    if (page < 0 || page >= static_cast<int>(groupDatas.size()) || !groupDatas[page]) return nullptr;
    return &*groupDatas[page];
}

/* SET-UP */

engine::Routine Gallery::CoroutineInitialize(float canvasWidth, const GameSettings* settings,
                                             int targetIndex) {
    // Without settings nothing is touched, so earlier records and the current page stay as they
    // were.
    if (!settings) co_return;
    engine::Ref<Gallery> self = this;
    // Only ever widens: a rect that already reaches the minimum share of the canvas keeps its
    // width.
    if (rectTransform && rectTransform->sizeDelta().x < MIN_PAGE_WIDTH_RATIO * canvasWidth)
        rectTransform->SetSizeDelta({MIN_PAGE_WIDTH_RATIO * canvasWidth, rectTransform->sizeDelta().y});

    targetChapterIndex = targetIndex;
    chapterCount = settings->ChapterCount();
    groupDatas.clear();
    // With 10 chapters a target of 12 becomes 9. The inner max keeps the upper bound at 0 when
    // there are no chapters, because std::clamp needs a lower bound that does not exceed the upper
    // one.
    targetChapterIndex = std::clamp(targetChapterIndex, 0, std::max(0, chapterCount - 1));

    const bool isB = ETCHelper::IsPlayFlowB();
    // A page index, not a chapter number. In flow B, if the condition were 5, 12 clears would give
    // 2, so chapters 1 to 3 are open. In the other flow all chapters up to the target page are
    // open.
    const int lastOpen =
        isB ? LevelHelper::GetClearCount() / LevelHelper::CHAPTER_UNLOCK_CONDITION : targetChapterIndex;
    int budget = 5;  // records per frame: each decodes the chapter's capture images
    for (int c = 1; c <= chapterCount; ++c) {
        auto chapter = settings->GetChapterSettings(c);
        // A chapter without settings still adds an empty entry, which keeps page index equal to
        // chapter number minus 1.
        groupDatas.push_back(GeneratePhotoGroupData(c, chapter.get(), c - 1 > lastOpen));
        if (--budget == 0) {
            budget = 5;
            co_yield nullptr;
            if (!self) co_return;
        }
    }

    // The views are set up only after all the records exist, since the refresh below fills them
    // from those records.
    for (auto& view : photoGroupList) {
        if (!view) continue;
        view->Initialize(isB);
        view->OnClick([self](int index) {
            if (self) self->InvokeOnClick(index);
        });
    }
    RefreshContents(true, true, -1);
    RefreshNavi();
    RefreshNaviButton();  // the arrows match the first page shown
    RefreshLabel(true);
    PlayShow_Info(true);
    // Each run adds another listener, so initializing the same gallery twice would handle one drag
    // twice.
    if (evtTrigger)
        evtTrigger->Add(engine::EventTriggerType::EndDrag).AddListener([self](engine::PointerEventData&) {
            if (self) self->OnEndDrag();
        });
}

// Builds one page's record, regular photos first and the special one last. The lock passed in is
// only a default for the photos: a stored clear opens its photo even in a locked chapter.
std::optional<GalleryPhotoGroup::Data> Gallery::GeneratePhotoGroupData(int chapter,
                                                                       const ChapterSettings* settings,
                                                                       bool locked) const {
    if (!settings) return std::nullopt;
    GalleryPhotoGroup::Data data;
    data.Chapter = chapter;
    data.IsLocked = locked;
    // With -1 a locked chapter has no open level and no next one: n starts at 1, so it matches
    // neither -1 nor 0.
    const int target = locked ? -1 : LevelHelper::CalculateChapterTargetLevel(chapter);
    const bool isB = ETCHelper::IsPlayFlowB();
    for (int n = 1; n <= settings->LevelCount(); ++n) {
        // Outside flow B, a target of 4 leaves level 4 open, marks level 5 as next to unlock and
        // locks the others that have no clear. In flow B the photos share the chapter's lock and
        // none is marked as next.
        const bool lock = isB ? locked : (n != target || locked);
        const bool next = isB ? false : n == target + 1;
        // A level without settings adds no photo and the later ones move up, while InvokeOnClick
        // reports index + 1 as the level. The two agree only while no level is missing.
        if (auto photo = GeneratePhotoData(settings->GetLevelSettings(n).get(), lock, next))
            data.PhotoDatas.push_back(std::move(*photo));
    }
    // Comes after the regular photos: with 8 of them it has index 8 and a tap reports it as level
    // 9.
    if (auto special = GenerateSpecialphotoData(settings->GetSpecialLevelSettings().get()))
        data.PhotoDatas.push_back(std::move(*special));
    return data;
}

namespace {

// A level with no note counts as not black. The level itself must not be null; both callers check
// that first.
bool IsBlackNote(const LevelSettings* level) {
    const EnvNote* note = level->GetEnvNote() ? level->GetEnvNote().Peek<EnvNote>() : nullptr;
    return note && note->IsBlack();
}

// Fills the cleared part of a photo record from the level's clear; false without one.
bool ApplyClear(const LevelSettings* level, GalleryPhoto::Data& photo) {
    const Cache::ClearLevelData* clear = LevelHelper::GetClearData(level->Key());
    // The record is left untouched here, so the caller fills in the lock and star fields itself.
    if (!clear) return false;
    photo.IsLock = false;
    photo.IsNextUnlockTarget = false;
    photo.StarCount = clear->StarCount;
    // May be null when no image can be loaded; the photo still counts as cleared.
    photo.CaptureTex = Gallery::LoadCaptureTex(level->Key());
    return true;
}

}  // namespace

// The two flags matter only for a level without a clear. Such a photo gets a StarCount of -1,
// which keeps it apart from a clear stored with 0 stars.
std::optional<GalleryPhoto::Data> Gallery::GeneratePhotoData(const LevelSettings* level, bool isLock,
                                                             bool isNextUnlockTarget) {
    if (!level) return std::nullopt;
    GalleryPhoto::Data photo;
    photo.IsBlack = IsBlackNote(level);
    if (!ApplyClear(level, photo)) {
        photo.IsLock = isLock;
        photo.IsNextUnlockTarget = isNextUnlockTarget;
        photo.StarCount = -1;
    }
    return photo;
}

std::optional<GalleryPhoto::Data> Gallery::GenerateSpecialphotoData(const LevelSettings* level) {
    if (!level) return std::nullopt;
    GalleryPhoto::Data photo;
    photo.IsBlack = IsBlackNote(level);
    if (!ApplyClear(level, photo)) photo.StarCount = -1;
    // Set after ApplyClear and whatever its result, so a special photo is open even in a locked
    // chapter and its tap goes to the click callback instead of the toast.
    photo.IsLock = false;
    return photo;
}

// Returns null if the file is missing, unreadable, empty or not decodable. Reading and decoding
// happen within the call, which is why CoroutineInitialize spreads its records over several
// frames.
std::shared_ptr<engine::Texture> Gallery::LoadCaptureTex(int levelKey) {
    const std::string path = Config::GetLevelCapturePath(levelKey);
    if (!engine::Files::Exists(path)) return nullptr;
    std::optional<std::string> bytes = engine::Files::ReadAll(path);
    if (!bytes || bytes->empty()) return nullptr;
    auto tex = std::make_shared<engine::Texture>(Config::CAPTURE_WIDTH, Config::CAPTURE_HEIGHT,
                                                 engine::TextureFormat::RGBA32, false);
    if (!tex->LoadImage(*bytes)) return nullptr;  // the decoded size wins
    tex->name = Config::GetLevelCaptureName(levelKey);
    tex->Apply();
    return tex;
}

// Starts the middle particles without looking at any clear, unlike ApplyParticleRules, which ties
// them to one.
void Gallery::InitGallerySpecialParticle() {
    if (leftSpecialParticle) {
        if (targetChapterIndex == 0)
            leftSpecialParticle->Play();
        else
            StopAndClear(leftSpecialParticle.get());
    }
    if (middleSpecialParticle) middleSpecialParticle->Play();
}

// Adds a callback behind those already registered. An empty one is refused because calling an
// empty std::function throws.
void Gallery::RegiestOnEvent(std::function<void(int chapter, int level)> callback) {
    if (!callback) return;
    if (!onClick_) {
        onClick_ = std::move(callback);
        return;
    }
    // The old callback is moved into the new one, so the calls nest: after registering A, B and C,
    // a tap runs A and B through the inner pair and then C.
    onClick_ = [first = std::move(onClick_), next = std::move(callback)](int chapter, int level) {
        first(chapter, level);
        next(chapter, level);
    };
}

engine::UIEvent<>& Gallery::OnClickLeftDragBtn() {
    return leftDragBtn ? leftDragBtn->onClick : missingClick_;
}

engine::UIEvent<>& Gallery::OnClickRightDragBtn() {
    return rightDragBtn ? rightDragBtn->onClick : missingClick_;
}

void Gallery::SetPhotoFrame(const std::shared_ptr<engine::Sprite>& sprite) {
    if (!sprite) return;
    for (auto& view : photoGroupList)
        if (view) view->SetPhotoFrame(sprite, specialFrame);
}

/* LOOK AND INPUT */

float Gallery::Alpha() const {
    return group ? group->alpha : 0.0f;
}

void Gallery::SetAlpha(float alpha) {
    if (group) group->alpha = std::clamp(alpha, 0.0f, 1.0f);
}

// Both flags change together: with interactable alone turned off, the group would still catch
// touches meant for what lies behind it.
void Gallery::SetInteractable(bool interactable) {
    if (!group) return;
    group->interactable = interactable;
    group->blocksRaycasts = interactable;
}

// True makes the arrows usable and false disables them. Whether they are visible is decided
// separately in RefreshNaviButton.
void Gallery::DragButtonHold(bool hold) {
    if (leftDragBtn) leftDragBtn->SetInteractable(hold);
    if (rightDragBtn) rightDragBtn->SetInteractable(hold);
}

// Stops whatever is playing first, so a fade-out still under way cannot work against this clip. An
// immediate call also samples the clip at 1 at once instead of waiting for it to play.
void Gallery::PlayShow_Info(bool immediate) {
    if (!panelInfoAnim) return;
    panelInfoAnim->Stop();
    panelInfoAnim->SetCurrent(CLIP_INFO_FADE_IN);
    panelInfoAnim->Play(CLIP_INFO_FADE_IN);
    if (immediate) panelInfoAnim->SampleAt(CLIP_INFO_FADE_IN, 1);
}

void Gallery::PlayHide_Info(bool immediate) {
    if (!panelInfoAnim) return;
    panelInfoAnim->Stop();
    panelInfoAnim->SetCurrent(CLIP_INFO_FADE_OUT);
    panelInfoAnim->Play(CLIP_INFO_FADE_OUT);
    if (immediate) panelInfoAnim->SampleAt(CLIP_INFO_FADE_OUT, 1);
}

/* NAVIGATION DISPLAY */

void Gallery::RefreshNavi() {
    if (pageInfo)
        pageInfo->SetText(std::to_string(targetChapterIndex + 1) + "/" + std::to_string(chapterCount));
    // The last page wins over the first: with one chapter, dot 2 is current.
    int current = 1;
    // The dots stand for first, middle and last page, not for single chapters. With 10 chapters
    // page 0 lights dot 0, pages 1 to 8 light dot 1 and page 9 lights dot 2.
    if (targetChapterIndex >= chapterCount - 1)
        current = 2;
    else if (targetChapterIndex <= 0)
        current = 0;
    for (size_t i = 0; i < naviList.size(); ++i) {
        engine::Image* dot = naviList[i].get();
        if (!dot) continue;
        // Sprite 1 is the current dot and sprite 0 the others. If the needed sprite is not in the
        // list, the dot keeps what it shows.
        const size_t which = static_cast<int>(i) == current ? 1 : 0;
        if (which < naviSprites.size()) dot->sprite = naviSprites[which];
    }
}

// Hides the arrow that would lead past either end. With a single chapter both go: the index is 0
// and 0 + 1 equals the count.
void Gallery::RefreshNaviButton() {
    if (leftDragBtn) leftDragBtn->gameObject()->SetActive(targetChapterIndex != 0);
    if (rightDragBtn) rightDragBtn->gameObject()->SetActive(targetChapterIndex + 1 != chapterCount);
}

// Without a record for the page, the title and the lock keep their earlier look.
void Gallery::RefreshLabel(bool playAnimation) {
    const GalleryPhotoGroup::Data* record = RecordAt(targetChapterIndex);
    if (!chapterLabel || !record) return;
    chapterLabel->SetText("<size=150>#" + std::to_string(targetChapterIndex + 1) + "</size>");
    if (chapterLock) chapterLock->SetActive(record->IsLocked);
    if (!playAnimation || record->IsLocked || !gameManager) return;
    const GameManager::State s = gameManager->currentState;
    // The gallery panel is opened only in these two states; in other states a refresh changes just
    // the text and the lock.
    if (s != GameManager::State::ToGallery && s != GameManager::State::Finish) return;
    if (panelGallery) {
        panelGallery->gameObject()->SetActive(true);
        panelGallery->Show();
    }
}

/* TAPS */

void Gallery::InvokeOnClick(int index) {
    const GalleryPhotoGroup::Data* record = RecordAt(targetChapterIndex);
    if (!record) return;
    // Tested before the range check because this index stands for the chapter's notice and not for
    // a photo. On an open chapter the tap does nothing.
    if (index == GalleryPhotoGroup::NOTICE_INDEX) {
        if (record->IsLocked) ShowNoticeNeedUnlock(targetChapterIndex, 0);
        return;
    }
    if (index < 0 || index >= static_cast<int>(record->PhotoDatas.size())) return;
    if (record->PhotoDatas[index].IsLock) {
        ShowNoticeNeedUnlock(targetChapterIndex, index);
        return;
    }
    // Turns positions into numbers counted from 1: photo 0 on page 2 is reported as chapter 3,
    // level 1.
    if (onClick_) onClick_(targetChapterIndex + 1, index + 1);
}

// In flow B the result is the clears required for the page minus those made. If the condition were
// 5, page 2 with 7 clears would need 10 - 7 = 3. It can be zero or negative, which
// ShowNoticeNeedUnlock handles.
int Gallery::NeedMoreClearCount(int page, int photoIndex) const {
    if (ETCHelper::IsPlayFlowB())
        return page * LevelHelper::CHAPTER_UNLOCK_CONDITION - LevelHelper::GetClearCount();
    return LevelHelper::CalculateNeedMoreClearCount_FristToTarget(page + 1, photoIndex + 1);
}

void Gallery::ShowNoticeNeedUnlock(int page, int photoIndex) {
    const int need = NeedMoreClearCount(page, photoIndex);
    // A count of zero or less would make no sense in the message, so a question mark takes its
    // place.
    const std::string count = need <= 0 ? "?" : std::to_string(need);
    Toast::Show(Orbisk::Statics::ExtensionMethod::Locale("UI_TOAST_PLAY_MORE_LEVELS", {count}));
}

/* SPECIAL-LEVEL PHOTOS AND PARTICLES */

bool Gallery::HasSpecialLevel(int chapter) const {
    // Takes a chapter number counted from 1, so callers add 1 to a page index.
    if (!gameSettings) return false;
    auto settings = gameSettings->GetChapterSettings(chapter);
    return settings && settings->IsSpecialMap();
}

// Also removes the particles already in the air, where a plain Stop would let them live out their
// time.
void Gallery::StopAndClear(engine::Particles* p) {
    if (!p) return;
    p->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
}

void Gallery::RefreshSpecialLevelPhoto() {
    const int page = targetChapterIndex;
    if (specialLevel) specialLevel->SetActive(HasSpecialLevel(page + 1));
    if (page == 0) {
        if (photoSecialLevel_right) photoSecialLevel_right->SetActive(false);
    } else {
        // The left photo stands for the shown chapter and the right one for the next: on page 3
        // they follow chapters 4 and 5.
        if (photoSecialLevel_left)
            photoSecialLevel_left->SetActive(page >= 0 && page <= chapterCount - 1 &&
                                             HasSpecialLevel(page + 1));
        if (photoSecialLevel_right)
            photoSecialLevel_right->SetActive(page >= 1 && page <= chapterCount - 1 &&
                                              HasSpecialLevel(page + 2));
    }
    // Has to come last, since it overrides the choice above: on the first two pages the left photo
    // is shown whatever the chapter settings say.
    if ((page == 0 || page == 1) && photoSecialLevel_left) photoSecialLevel_left->SetActive(true);
}

void Gallery::ApplyParticleRules() {
    if (leftSpecialParticle) {
        if (targetChapterIndex == 0)
            leftSpecialParticle->Play();
        else
            leftSpecialParticle->Stop();
    }
    if (middleSpecialParticle) {
        // The page index is passed as a chapter number, which makes it the chapter before the
        // shown one: page 3 shows chapter 4 and asks for level 8 of chapter 3. Page 0 has no
        // chapter before it, so the lookup is skipped.
        const bool cleared = targetChapterIndex >= 1 && LevelHelper::HasClearData(targetChapterIndex, 8);
        if (cleared)
            middleSpecialParticle->Play();
        else
            StopAndClear(middleSpecialParticle.get());
    }
}

// False for isLeft means the middle particles. The page and the clears are not consulted, so the
// caller's choice holds until ApplyParticleRules runs again.
void Gallery::ChangeGallerySpecialParticle(bool isLeft, bool isPlay) {
    engine::Particles* p = isLeft ? leftSpecialParticle.get() : middleSpecialParticle.get();
    if (!p) return;
    if (isPlay)
        p->Play();
    else
        StopAndClear(p);
}

// Only ever stops particles; starting them is left to the other methods.
void Gallery::StopSpecialLevelParticle() {
    if (targetChapterIndex == 1 && !LevelHelper::HasClearData(1) && leftSpecialParticle)
        StopAndClear(leftSpecialParticle.get());
    // Here the shown chapter itself is asked for, hence the + 1: on page 3 the middle particles
    // stop unless level 1 of chapter 4 has a clear.
    if (!LevelHelper::HasClearData(targetChapterIndex + 1, 1) && middleSpecialParticle)
        StopAndClear(middleSpecialParticle.get());
}

}  // namespace Script
