/*
 * Turns one photo record into a look: locked, cleared with picture and stars, or open but not yet
 * cleared. Refresh picks the look, fills or empties the contents, fires one trigger on the lock
 * overlay and then plays the show or hide clip. The isLocked flag it leaves behind decides whether
 * the later unlock and cancel-freeze animations may run, so a photo has to be refreshed as locked
 * before it can be unlocked.
 */
#include "meta/gallery/gallery_photo.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace Script {

// Each engine::Ref field has to be listed here, so a new one needs its own line. The background
// sprites are shared assets and stay out.
void GalleryPhoto::RemapReferences(const engine::CloneMap& map) {
    map.Remap(rectTransform);
    map.Remap(btn);
    map.Remap(anim);
    map.Remap(panelActive);
    map.Remap(captureFrame);
    map.Remap(background);
    map.Remap(mask);
    map.Remap(capture);
    for (auto& star : starFillList) map.Remap(star);
    map.Remap(deactiveAnim);
    map.Remap(unlockFrameFX);
}

void GalleryPhoto::Initialize(bool isB) {
    if (!deactiveAnim || !unlockFrameFX) return;
    deactiveAnim->SetBool(BOOL_IS_B, isB);
    unlockFrameFX->Stop();
}

void GalleryPhoto::SetPhotoFrame(const std::shared_ptr<engine::Sprite>& sprite) {
    if (!sprite || !captureFrame) return;
    captureFrame->sprite = sprite;
    captureFrame->SetNativeSize();
    engine::RectTransform* rt = captureFrame->rectTransform();
    // SetNativeSize has to come first, since this scales the size it sets and repeated calls would
    // otherwise compound. A sprite at 100 pixels per unit keeps its native size, one at 50 gets
    // half of it.
    if (rt) rt->SetSizeDelta(rt->sizeDelta() * (sprite->pixelsPerUnit() / 100.0f));
}

void GalleryPhoto::SetLook(const char* trigger) {
    if (!deactiveAnim) return;
    // The last look asked for wins: no trigger of an earlier one stays pending in the same frame.
    for (const char* t : {TRIGGER_UNLOCK, TRIGGER_HIDE, TRIGGER_LOCK, TRIGGER_LOCK_FREEZE, TRIGGER_PLAY})
        if (t != trigger) deactiveAnim->ResetTrigger(t);
    deactiveAnim->SetTrigger(trigger);
}

void GalleryPhoto::ClearContents() {
    if (panelActive) panelActive->SetActive(false);
    if (background) background->sprite = nullptr;
    if (capture) capture->SetTexture(std::shared_ptr<engine::Texture>());
}

// A missing record counts as locked and frozen. Views are reused for other chapters, so each
// branch also clears or overwrites what the previous record left.
void GalleryPhoto::Refresh(const Data* data, bool autoShow) {
    if (!gameObject()->activeSelf()) return;

    if (!data || data->IsLock) {
        isLocked = true;
        ClearContents();
        const bool next = data && data->IsNextUnlockTarget;
        SetLook(next ? TRIGGER_LOCK : TRIGGER_LOCK_FREEZE);
        if (unlockFrameFX) unlockFrameFX->gameObject()->SetActive(true);
    } else if (data->StarCount >= 0) {
        isLocked = false;
        if (background) {
            const size_t which = data->IsBlack ? 1 : 0;
            background->sprite = which < backgroundSpriteList.size() ? backgroundSpriteList[which] : nullptr;
        }
        if (data->CaptureTex && capture) {
            capture->SetTexture(data->CaptureTex);
            capture->gameObject()->SetActive(true);
            if (engine::RectTransform* rt = capture->rectTransform()) {
                // Keeps the height and fits the width to the picture's proportions: a 400 by 200
                // texture in a rectangle 100 high becomes 200 wide. The max above the division
                // rules out a zero height.
                const float h = rt->size().y;
                const float texH = static_cast<float>(std::max(1, data->CaptureTex->height()));
                rt->SetSizeDelta({h / texH * static_cast<float>(data->CaptureTex->width()), h});
            }
            if (mask) mask->SetActive(true);
        } else {
            if (capture) capture->SetTexture(std::shared_ptr<engine::Texture>());
            if (mask) mask->SetActive(false);
        }
        for (size_t i = 0; i < starFillList.size(); ++i) {
            engine::Image* star = starFillList[i].get();
            if (!star) continue;
            const double n = static_cast<double>(i);
            // With 1.5 stars the first image fills to 1, the second to 0.5 and the third to 0,
            // because 1.5 - 2 is clamped.
            const double fill = n + 1 > data->StarCount ? std::clamp(data->StarCount - n, 0.0, 1.0) : 1.0;
            star->SetFillAmount(static_cast<float>(fill));
        }
        if (panelActive) panelActive->SetActive(true);
        SetLook(TRIGGER_HIDE);
    } else {
        // Open but uncleared: the negative star count leads here, and the photo has no picture or
        // stars to show.
        isLocked = false;
        ClearContents();
        SetLook(TRIGGER_PLAY);
    }
    if (autoShow)
        PlayAnim_Show();
    else
        PlayAnim_Hide();
}

// Stopping first makes a clip start over even when the same one is still running.
void GalleryPhoto::PlayClip(const char* name) {
    if (!anim || !gameObject()->activeSelf()) return;
    anim->Stop();
    anim->SetCurrent(name);
    anim->Play(name);
}

void GalleryPhoto::PlayAnim_Show() {
    PlayClip(CLIP_SHOW);
}

void GalleryPhoto::PlayAnim_Hide() {
    PlayClip(CLIP_HIDE);
}

void GalleryPhoto::PlayAnim_ScaleUp() {
    PlayClip(CLIP_SCALE_UP);
}

// Clearing the flag makes a second call return false, so one refresh allows one unlock.
bool GalleryPhoto::PlayAnim_Unlock() {
    if (!deactiveAnim || !isLocked) return false;
    SetLook(TRIGGER_UNLOCK);
    isLocked = false;
    return true;
}

// Thaws the overlay but leaves isLocked set, so PlayAnim_Unlock can still follow.
bool GalleryPhoto::PlayAnim_CancelFreeze() {
    if (!deactiveAnim || !isLocked) return false;
    SetLook(TRIGGER_LOCK);
    return true;
}

engine::Vector3 GalleryPhoto::WorldPosition() const {
    if (rectTransform) return rectTransform->position();
    return transform() ? transform()->position() : engine::Vector3::zero();
}

}  // namespace Script
