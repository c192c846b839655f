#include "meta/gallery/gallery_photo_group.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "foundation/util/coroutine_util.h"

namespace Script {

using Orbisk::Util::CoroutineUtil;

// Lists each engine::Ref field, including those held in vectors; a new reference has to be added
// here too.
void GalleryPhotoGroup::RemapReferences(const engine::CloneMap& map) {
    map.Remap(rectTransform);
    map.Remap(photoContents);
    for (auto& p : photoList) map.Remap(p);
    map.Remap(diaryRoot);
    map.Remap(diaryAnim);
    map.Remap(lockAnim);
    map.Remap(lockFX);
    map.Remap(shelf);
    map.Remap(highLightAnim);
    map.Remap(btnNotice);
    for (auto& r : dummyOriginList) map.Remap(r);
    for (auto& r : dummyList) map.Remap(r);
    map.Remap(dummyContentsFade);
}

/* PLACEMENT */

float GalleryPhotoGroup::AnchoredPositionX() const {
    return rectTransform ? rectTransform->anchoredPosition().x : 0.0f;
}

void GalleryPhotoGroup::SetAnchoredPositionX(float x) {
    if (rectTransform) rectTransform->SetAnchoredPosition({x, rectTransform->anchoredPosition().y});
}

void GalleryPhotoGroup::SetSizeDelta(engine::Vector2 size) {
    if (rectTransform) rectTransform->SetSizeDelta(size);
}

/* TAPS */

void GalleryPhotoGroup::OnClick(std::function<void(int)> callback) {
    if (!callback) return;
    if (!onClick_) {
        onClick_ = std::move(callback);
        return;
    }
    // The stored callback is moved into the new closure before the member is overwritten, so
    // earlier listeners are kept.
    onClick_ = [first = std::move(onClick_), next = std::move(callback)](int index) {
        first(index);
        next(index);
    };
}

/* LOOK */

void GalleryPhotoGroup::Initialize(bool isB) {
    // Dropping the old listeners first keeps a repeated Initialize from reporting one tap twice.
    listeners_.RemoveAll();
    engine::Ref<GalleryPhotoGroup> self = this;
    auto listen = [&](engine::Button* button, int index) {
        if (!button) return;
        // The handler looks up onClick_ at tap time, so callbacks may be registered before or
        // after Initialize. The reference check covers a page destroyed in the meantime.
        listeners_.On(button, button->onClick, [self, index] {
            if (self && self->onClick_) self->onClick_(index);
        });
    };
    for (size_t i = 0; i < photoList.size(); ++i) {
        GalleryPhoto* photo = photoList[i].get();
        if (!photo) continue;
        photo->Initialize(isB);
        listen(photo->btn.get(), static_cast<int>(i));
    }
    // Shares the callback with the photos, so the list must stay at 100 photos or fewer for index
    // 100 to mean the notice alone.
    listen(btnNotice.get(), NOTICE_INDEX);
    ActivePhotoContents(false);
}

void GalleryPhotoGroup::ResetFlyingPhotos() {
    for (auto& r : dummyOriginList)
        if (r) r->gameObject()->SetActive(false);
    for (auto& r : dummyList)
        if (r) r->gameObject()->SetActive(false);
    if (dummyContentsFade) dummyContentsFade->SetAlpha(0);
    if (highLightAnim) highLightAnim->SetAlpha(0);
}

// Photos and diary exclude each other. Hiding the photos also turns off their raycasts, so
// invisible photos cannot take taps meant for the notice button.
void GalleryPhotoGroup::ActivePhotoContents(bool active) {
    if (active) {
        if (photoContents) {
            photoContents->alpha = 1;
            photoContents->interactable = true;
            photoContents->blocksRaycasts = true;
        }
        if (diaryRoot) diaryRoot->SetActive(false);
        if (shelf) shelf->SetActive(false);
        if (btnNotice) btnNotice->gameObject()->SetActive(false);
        return;
    }
    ResetFlyingPhotos();
    if (photoContents) {
        photoContents->alpha = 0;
        photoContents->blocksRaycasts = false;
        photoContents->interactable = false;
    }
    if (diaryRoot) diaryRoot->SetActive(true);
    if (shelf) shelf->SetActive(true);
    if (btnNotice) btnNotice->gameObject()->SetActive(true);
    // Returns the diary and its lock to their starting pose, which matters when this view showed
    // an unlock before.
    if (diaryAnim) diaryAnim->SetTrigger(TRIGGER_INIT);
    if (lockAnim) lockAnim->SetTrigger(TRIGGER_INIT);
}

void GalleryPhotoGroup::SetPhotoFrame(const std::shared_ptr<engine::Sprite>& sprite,
                                      const std::shared_ptr<engine::Sprite>& specialSprite) {
    // The special level's photo is found by position alone: of five photos, index 4 gets the
    // special frame. If the special sprite is missing, that photo keeps its present frame.
    if (!sprite || photoList.empty()) return;
    for (size_t i = 0; i < photoList.size(); ++i)
        if (GalleryPhoto* photo = photoList[i].get())
            photo->SetPhotoFrame(i + 1 == photoList.size() ? specialSprite : sprite);
}

void GalleryPhotoGroup::Refresh(const Data* data, bool autoActivePhotoContents, bool autoShowPhoto) {
    // An empty record is treated like a missing one: the photos lock and the diary covers the
    // page.
    if (!data || data->PhotoDatas.empty()) {
        for (auto& p : photoList)
            if (p) p->Refresh(nullptr, true);
        if (photoContents) {
            photoContents->alpha = 0;
            photoContents->interactable = false;
            photoContents->blocksRaycasts = false;
        }
        if (diaryRoot) diaryRoot->SetActive(true);
        return;
    }
    for (size_t i = 0; i < photoList.size(); ++i) {
        GalleryPhoto* photo = photoList[i].get();
        if (!photo) continue;
        // Photos beyond the record's end are locked, so a chapter with fewer levels does not show
        // leftovers of the one displayed before.
        if (i < data->PhotoDatas.size())
            photo->Refresh(&data->PhotoDatas[i], autoShowPhoto);
        else
            photo->Refresh(nullptr, true);
    }
    // Callers that want to run the unlock show themselves can pass false and keep the page's
    // present face.
    if (autoActivePhotoContents) ActivePhotoContents(!data->IsLocked);
}

// The one place where 1-based levels become list indices: level 1 is index 0, and level 0 or a
// level past the end gives nullptr.
GalleryPhoto* GalleryPhotoGroup::PhotoAt(int level) const {
    if (level < 1 || level > static_cast<int>(photoList.size())) return nullptr;
    return photoList[level - 1].get();
}

void GalleryPhotoGroup::PlayShow(int level) {
    if (level < 0) return;
    if (GalleryPhoto* photo = PhotoAt(level)) photo->PlayAnim_Show();
}

// A level outside the list matches no photo, so all of them hide.
void GalleryPhotoGroup::PlayHideAll_Without(int level) {
    for (size_t i = 0; i < photoList.size(); ++i) {
        GalleryPhoto* photo = photoList[i].get();
        if (!photo) continue;
        if (static_cast<int>(i) == level - 1)
            photo->PlayAnim_Show();
        else
            photo->PlayAnim_Hide();
    }
}

// The routine gets its own reference to the page and tests it on each round, so it ends quietly if
// the page is destroyed during a wait.
void GalleryPhotoGroup::PlayScaleUp_Without(int level, float interval) {
    if (photoList.empty()) return;
    StartRoutine(CoroutineScaleUp(this, level, interval));
}

engine::Routine GalleryPhotoGroup::CoroutineScaleUp(engine::Ref<GalleryPhotoGroup> self, int level,
                                                    float interval) {
    for (size_t i = 0; self && i < self->photoList.size(); ++i) {
        GalleryPhoto* photo = self->photoList[i].get();
        // Skipped photos cost no wait: with four photos, level 2 and an interval of 0.1, photos 1,
        // 3 and 4 start at about 0, 0.1 and 0.2 seconds.
        if (!photo || static_cast<int>(i) == level - 1) continue;
        photo->PlayAnim_ScaleUp();
        co_yield CoroutineUtil::WaitForSeconds(interval);
    }
}

/* PHOTOS BY LEVEL */

bool GalleryPhotoGroup::GetPhotoWorldPosition(int level, engine::Vector3& position) const {
    // Zeroed before the lookup, so the caller has a defined value even when the result is false.
    position = engine::Vector3::zero();
    GalleryPhoto* photo = PhotoAt(level);
    if (!photo) return false;
    position = photo->WorldPosition();
    return true;
}

// False for a missing photo as well as for one already open, so true means that the opening
// animation was triggered.
bool GalleryPhotoGroup::UnlockTargetPhoto(int level) {
    GalleryPhoto* photo = PhotoAt(level);
    return photo && photo->PlayAnim_Unlock();
}

bool GalleryPhotoGroup::CancelFreezeTargetPhoto(int level) {
    GalleryPhoto* photo = PhotoAt(level);
    return photo && photo->PlayAnim_CancelFreeze();
}

/* CHAPTER-UNLOCK SHOW */

engine::Routine GalleryPhotoGroup::CoroutineFly(engine::Ref<engine::RectTransform> photo,
                                                engine::Ref<engine::RectTransform> target, float duration,
                                                engine::Curve curve) {
    if (!photo || !target) co_return;
    const engine::Vector3 startPos = photo->position(), endPos = target->position();
    const engine::Quaternion startRot = photo->rotation(), endRot = target->rotation();
    const engine::Vector3 startScale = photo->localScale(), endScale = target->localScale();
    float elapsed = 0;
    // A duration of zero skips the loop, which avoids dividing by it, and the photo snaps straight
    // to the target.
    while (elapsed < duration) {
        co_yield nullptr;
        if (!photo || !target) co_return;
        elapsed += static_cast<float>(engine::Time::deltaTime());
        const float c = std::clamp(curve.Evaluate(elapsed / duration), 0.0f, 1.0f);
        photo->SetPosition(engine::Vector3::LerpUnclamped(startPos, endPos, c));
        photo->SetLocalScale(engine::Vector3::LerpUnclamped(startScale, endScale, c));
        photo->SetRotation(engine::Quaternion::Slerp(startRot, endRot, c));
    }
    // Sets the exact end pose, as the curve may not finish at 1.
    photo->SetPosition(endPos);
    photo->SetRotation(endRot);
    photo->SetLocalScale(endScale);
}

engine::Routine GalleryPhotoGroup::CoroutineUnlock(engine::Ref<engine::Particles> diaryOpenFX) {
    engine::Ref<GalleryPhotoGroup> self = this;
    // Goes first so that the closed-chapter notice cannot be tapped during the show.
    if (btnNotice) btnNotice->gameObject()->SetActive(false);
    // ResetFlyingPhotos switched these off when the page closed, so they need to be visible before
    // the diary opens.
    for (auto& r : dummyOriginList)
        if (r) r->gameObject()->SetActive(true);
    if (diaryAnim) diaryAnim->SetTrigger(TRIGGER_UNLOCK);
    if (lockAnim) lockAnim->SetTrigger(TRIGGER_UNLOCK);
    if (lockFX) lockFX->Play();
    co_yield CoroutineUtil::WaitForSeconds(0.25);
    if (!self) co_return;

    if (highLightAnim) highLightAnim->Play(false);
    co_yield CoroutineUtil::WaitForSeconds(2.5);
    if (!self) co_return;

    if (diaryOpenFX) diaryOpenFX->Play();
    co_yield CoroutineUtil::WaitForSeconds(0.75);
    if (!self) co_return;

    // The flying photos take the diary photos' places, at the diary photos' size.
    float s = 1;
    engine::RectTransform* origin0 = dummyOriginList.empty() ? nullptr : dummyOriginList[0].get();
    engine::RectTransform* dummy0 = dummyList.empty() ? nullptr : dummyList[0].get();
    if (origin0 && dummy0 && dummy0->lossyScale().x != 0)
        s = origin0->lossyScale().x / dummy0->lossyScale().x * dummy0->localScale().x;
    for (size_t i = 0; i < dummyOriginList.size() && i < dummyList.size(); ++i) {
        engine::RectTransform* origin = dummyOriginList[i].get();
        engine::RectTransform* dummy = dummyList[i].get();
        if (!origin || !dummy) continue;
        dummy->SetPosition(origin->position());
        dummy->SetRotation(origin->rotation());
        dummy->SetLocalScale({s, s, s});
        origin->gameObject()->SetActive(false);
        dummy->gameObject()->SetActive(true);
    }
    if (dummyContentsFade) dummyContentsFade->SetAlpha(1);
    if (shelf) shelf->SetActive(false);
    if (diaryAnim) diaryAnim->SetTrigger(TRIGGER_REMOVE);
    co_yield CoroutineUtil::WaitForSeconds(dummyMoveWaitLength);
    if (!self) co_return;

    // Pairs are matched by index, so the shorter list sets the number of flights.
    const size_t flights = std::min(dummyOriginList.size(), dummyList.size());
    for (size_t n = 0; n < flights; ++n) {
        const float d = engine::Random::Range(dummyMoveTimeLengthMin, dummyMoveTimeLengthMax);
        engine::Ref<engine::RectTransform> target;
        if (n < photoList.size() && photoList[n]) target = photoList[n]->rectTransform;
        StartRoutine(CoroutineFly(dummyList[n], target, d, dummyMoveCurve));
        // Launches overlap, 0.05 seconds apart by default. After the last one the wait is its own
        // duration plus the longest possible one: a 0.2 second flight waits 0.45, by which time
        // the earlier flights have landed too.
        co_yield CoroutineUtil::WaitForSeconds(n + 1 < flights ? dummyMoveInterval
                                                               : d + dummyMoveTimeLengthMax);
        if (!self) co_return;
    }

    if (photoContents) {
        photoContents->alpha = 1;
        photoContents->interactable = true;
        photoContents->blocksRaycasts = true;
    }
    if (dummyContentsFade) dummyContentsFade->Play(false);
}

}  // namespace Script
