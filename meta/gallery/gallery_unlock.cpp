// Gallery: what the director asks at the end of a level: the new photo's place and picture, the
// hide and scale-up of the other photos, the next photo's unlock and the chapter-unlock show.
#include "engine/audio/audio_clip.h"
#include "engine/core/layers.h"
#include "engine/core/resources.h"
#include "foundation/util/hierarchy_extensions.h"
#include "gameplay/progress/etc_helper.h"
#include "gameplay/progress/level_helper.h"
#include "meta/gallery/gallery.h"

namespace Script {

using Helper::ETCHelper;
using Helper::LevelHelper;

// The position is zeroed before the checks, so a caller that ignores a false result still reads
// the origin and never an unset vector.
bool Gallery::GetPhotoWorldPosition_FromTargetChapter(int level, engine::Vector3& position) {
    position = engine::Vector3::zero();
    if (level < 0 || !targetGroup) return false;
    return targetGroup->GetPhotoWorldPosition(level, position);
}

// The clear data counts chapters and levels from 1 while the records are indexed from 0, so
// chapter 3, level 5 is photo 4 of record 2. Unknown keys and levels outside the record change
// nothing.
void Gallery::UpdatePhotoData(int levelKey) {
    const Cache::ClearLevelData* clear = LevelHelper::GetClearData(levelKey);
    if (!clear) return;
    GalleryPhotoGroup::Data* record = MutableRecordAt(clear->Chapter - 1);
    if (!record || clear->Level < 1 || clear->Level > static_cast<int>(record->PhotoDatas.size())) return;
    GalleryPhoto::Data& photo = record->PhotoDatas[clear->Level - 1];
    // An equal star count also passes, so a replay with the same result still brings in its new
    // picture. A lower one leaves the stored photo as it was.
    if (clear->StarCount >= photo.StarCount) {
        photo.IsLock = false;
        photo.StarCount = clear->StarCount;
        if (auto tex = LoadCaptureTex(clear->LevelKey)) photo.CaptureTex = tex;
    }
    // The chapter's page, when one of the pooled views shows it (the pool starts one page before
    // the centred one, or at the first page).
    const int position = (clear->Chapter - 1) - std::max(0, targetChapterIndex - 1);
    // With targetChapterIndex 4 the pool starts at page index 3, so chapter 5 (index 4) is view 1.
    // Chapters outside the pooled views keep their updated record without a redraw.
    if (position < 0 || position >= static_cast<int>(photoGroupList.size())) return;
    if (GalleryPhotoGroup* view = photoGroupList[position].get()) view->Refresh(record, true, true);
}

void Gallery::PlayHide_AllPhoto_FromTargetChapter_Without(int level) {
    if (targetGroup) targetGroup->PlayHideAll_Without(level);
}

void Gallery::PlayScaleUp_AllPhoto_FromTargetChapter_Without(int level, float interval) {
    if (targetGroup) targetGroup->PlayScaleUp_Without(level, interval);
}

// The view decides whether the unlock happens; the record is changed only after it agrees, and the
// result stays true even when there is no record to update.
bool Gallery::UnlockTargetChapterPhoto(int level) {
    if (level < 0 || !targetGroup || !targetGroup->UnlockTargetPhoto(level)) return false;
    GalleryPhotoGroup::Data* record = MutableRecordAt(targetChapterIndex);
    if (!record) return true;
    // `level` counts from 1, so level 3 unlocks photo index 2 and makes index 3, level 4, the next
    // target. The last level has no next photo, and level 0 only marks the first photo as next.
    if (level >= 1 && level <= static_cast<int>(record->PhotoDatas.size()))
        record->PhotoDatas[level - 1].IsLock = false;
    if (level >= 0 && level < static_cast<int>(record->PhotoDatas.size())) {
        record->PhotoDatas[level].IsNextUnlockTarget = true;
        targetGroup->CancelFreezeTargetPhoto(level + 1);
    }
    return true;
}

// A chapter without a record counts as not locked.
bool Gallery::IsLockChapter(int chapter) {
    const GalleryPhotoGroup::Data* record = RecordAt(chapter - 1);
    return record && record->IsLocked;
}

void Gallery::PlayUnlockSound() {
    auto clip = engine::Resources::Load<engine::AudioClip>("Sound/velotrace_unlock");
    if (!audioSource) return;
    if (ETCHelper::ReturnSfxOption()) {
        audioSource->Stop();
        return;
    }
    // A clip already sounding is left to finish, so repeated calls don't stack the sound.
    if (clip && !audioSource->isPlaying()) audioSource->PlayOneShot(clip);
}

// The result is reported before the final unlock show plays, so the caller can go on while this
// routine still runs. If the gallery is destroyed during the focusing, the routine ends without a
// report.
engine::Routine Gallery::CoroutineUnlockChapter(int chapter, std::function<void(bool)> onResult) {
    engine::Ref<Gallery> self = this;
    GalleryPhotoGroup::Data* record = MutableRecordAt(chapter - 1);
    if (!record || !record->IsLocked) {
        if (onResult) onResult(false);
        co_return;
    }
    targetChapterIndex = chapter - 1;
    // Over the dimmed screen while the show runs (a scene without that layer keeps them as they are).
    if (const int overlay = engine::Layers::NameToLayer("OverlayUI"); overlay >= 0)
        for (engine::Object* diary : {diaryGroup_1.get(), diaryGroup_2.get(), diaryGroup_3.get()})
            if (diary) Orbisk::Util::HierarchyExtensions::SetLayerWithChildren(diary, overlay);
    RefreshContents(false, true, -1);
    RefreshNavi();
    RefreshLabel(true);
    PlayUnlockSound();
    co_yield CoroutineFocusing();
    if (!self) co_return;

    engine::Ref<GalleryPhotoGroup> view = targetGroup;
    // The record is looked up again after the wait, because the pointer taken before it may no
    // longer be valid.
    record = MutableRecordAt(chapter - 1);
    if (!view || !record) {
        if (onResult) onResult(false);
        co_return;
    }
    // The lock is cleared before the callback, so a callback that asks IsLockChapter already gets
    // false.
    record->IsLocked = false;
    RefreshLabel(false);
    if (onResult) onResult(true);
    // The callback is the caller's code and may destroy the gallery or change its records, hence
    // the second check and the new lookup.
    if (!self) co_return;
    record = MutableRecordAt(chapter - 1);
    if (record && !record->PhotoDatas.empty()) {
        // Flow B opens the whole chapter at once; otherwise only the first photo opens and the
        // second becomes the next target.
        if (ETCHelper::IsPlayFlowB()) {
            for (auto& photo : record->PhotoDatas) photo.IsLock = false;
        } else {
            record->PhotoDatas[0].IsLock = false;
            if (record->PhotoDatas.size() > 1) record->PhotoDatas[1].IsNextUnlockTarget = true;
        }
    }
    if (view && record) view->Refresh(record, false, true);
    if (view) co_yield view->CoroutineUnlock(chapterUnlockFx);
}

}  // namespace Script
