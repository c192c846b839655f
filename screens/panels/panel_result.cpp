/*
 * Fills in and animates the end-of-level panel. Setters put the picture, coin texts and bar in
 * place at once, while the Coroutine methods hand back routines that wait between steps and read
 * the panel's fields as they go. Each such routine is a static function holding a Ref to the
 * panel, tested again after waits because the panel can go away meanwhile. Initialize hides the
 * stars, buttons and bar first; ShowStar and ShowNextUnlock then turn their own parts back on.
 */
#include "screens/panels/panel_result.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "foundation/util/coroutine_util.h"
#include "gameplay/progress/etc_helper.h"
#include "gameplay/progress/level_helper.h"

namespace Script {

using Orbisk::Util::CoroutineUtil;

namespace {
// Curves may give values outside 0..1; clamping keeps a blend between its two end values.
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

/* SET-UP */

void PanelResult::Initialize(bool isBlack) {
    for (auto& anim : starAnims)
        if (anim) anim->gameObject()->SetActive(false);
    ActiveButtonClaimAdsCoin(false);
    ActiveButtonGetCoin(false);
    // A sprite list too short for the index leaves the old background in place.
    const size_t index = isBlack ? 1 : 0;
    if (caputreBackground && index < backgroundSprites.size()) {
        caputreBackground->sprite = backgroundSprites[index];
        caputreBackground->SetNativeSize();
    }
    if (panelNextUnlock) panelNextUnlock->SetActive(false);
}

void PanelResult::ActiveButtonClaimAdsCoin(bool active) {
    if (btnClaimAdsCoin) btnClaimAdsCoin->gameObject()->SetActive(active);
}

void PanelResult::ActiveButtonGetCoin(bool active) {
    if (btnGetCoin) btnGetCoin->gameObject()->SetActive(active);
}

void PanelResult::SetPhotoFrame(const std::shared_ptr<engine::Sprite>& sprite) {
    if (!sprite || !captureFrame) return;
    captureFrame->sprite = sprite;
    captureFrame->SetNativeSize();
    engine::RectTransform* rt = captureFrame->rectTransform();
    // Has to follow SetNativeSize, which sets the size being scaled: at 200 pixels per unit the
    // frame doubles, at 100 it stays.
    rt->SetSizeDelta(rt->sizeDelta() * (sprite->pixelsPerUnit() / 100.0f));
}

// Swaps the sprite only; unlike SetPhotoFrame it leaves the frame's size alone.
void PanelResult::RefreshResultFrame(bool isSpecial) {
    if (captureFrame) captureFrame->sprite = isSpecial ? specialFrameSprite : nomalFrameSprite;
}

void PanelResult::ActiveGroup(bool active) {
    if (!group) return;
    group->interactable = active;
    group->blocksRaycasts = active;
    group->alpha = active ? 1.0f : 0.0f;
    // Effects are dealt with only on the way out; turning the group on starts none of them.
    if (active) return;
    if (resultFX) resultFX->Stop();
    for (auto& fx : starFXList)
        if (fx) fx->gameObject()->SetActive(false);
}

void PanelResult::ShowWhite() {
    if (!white) return;
    white->SetColor(engine::Color(1, 1, 1, 1));
    white->gameObject()->SetActive(true);
}

void PanelResult::SetCapture(std::shared_ptr<engine::Texture> tex) {
    if (!capture) return;
    if (!tex) {
        capture->SetTexture(std::shared_ptr<engine::Texture>());
        return;
    }
    engine::RectTransform* rt = capture->rectTransform();
    const float height = rt->rect().height;
    // The width follows from the fixed height: a rect 600 high and a 400 x 800 picture give 600 /
    // 800 x 400 = 300. A picture of height 0 gives width 0 instead of a division by zero. This
    // must come before the move below, which empties tex.
    const float width = tex->height() > 0 ? height / static_cast<float>(tex->height()) * tex->width() : 0.0f;
    capture->SetTexture(std::move(tex));
    rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
    rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

void PanelResult::SetCoinText(int coin) {
    // Either text missing leaves both unchanged. A coin of 50 gives +50 and +150.
    if (!getCoin || !claimAdsCoin) return;
    getCoin->SetText("<sprite=0>+" + std::to_string(coin));
    claimAdsCoin->SetText("<sprite=0>+" + std::to_string(coin * 3));
}

void PanelResult::SetNextUnlockFill(float fill) {
    if (nextUnlockFill) nextUnlockFill->SetFillAmount(fill);
    // Rounds to the nearest whole percent, so 0.426 shows 43%.
    if (nextUnlockFillText)
        nextUnlockFillText->SetText(std::to_string(static_cast<long>(std::round(fill * 100.0f))) + "%");
}

/* ROUTINES */

engine::Routine PanelResult::CoroutineHideWhite(float timeLength) {
    // The Ref is passed as a parameter so that it lives in the routine's own frame; a member
    // coroutine would hold a bare this, which dangles once the panel is destroyed.
    return HideWhite(engine::Ref<PanelResult>(this), timeLength);
}

engine::Routine PanelResult::HideWhite(engine::Ref<PanelResult> self, float timeLength) {
    if (!self || !self->white) co_return;
    const engine::Color start = self->white->color();
    const engine::Color finish(1, 1, 1, 0);
    float elapsed = 0;
    // A length of 0 skips the loop, and the flash is turned off at once.
    while (elapsed < timeLength) {
        co_yield nullptr;
        if (!self || !self->white) co_return;
        elapsed += static_cast<float>(engine::Time::deltaTime());
        const float t = Clamp01(self->fadeCurve.Evaluate(elapsed / timeLength));
        self->white->SetColor(engine::Color::Lerp(start, finish, t));
    }
    self->white->gameObject()->SetActive(false);
}

engine::Routine PanelResult::CoroutineShowStar(double starCount) {
    return ShowStar(engine::Ref<PanelResult>(this), starCount);
}

engine::Routine PanelResult::ShowStar(engine::Ref<PanelResult> self, double starCount) {
    if (!self) co_return;
    engine::Ref<engine::Image> target;
    float remaining = 0;
    for (size_t i = 0; i < self->starFillList.size(); ++i) {
        engine::Image* fill = self->starFillList[i].get();
        engine::Particles* fx = i < self->starFXList.size() ? self->starFXList[i].get() : nullptr;
        if (!fill || !fx) continue;
        // Star i is whole from a count of i + 1. With 2.5, stars 0 and 1 start full, star 2
        // becomes the target and remaining is 0.5. With 2, star 2 is still the target but
        // remaining is 0, so it ends empty.
        const bool whole = starCount >= static_cast<double>(i + 1);
        fill->SetFillAmount(whole ? 1.0f : 0.0f);
        fx->main.playOnAwake = whole;
        if (!whole && !target) {
            target = fill;
            remaining = static_cast<float>(starCount - static_cast<double>(i));
        }
    }
    // A copy, since the panel and its own list may be gone when the loop resumes after a wait.
    const std::vector<engine::Ref<engine::ClipPlayer>> anims = self->starAnims;
    for (const auto& anim : anims) {
        if (!self) co_return;
        // Sound and wait happen even for a missing animation, so the rhythm holds.
        self->PlayStarSound("Sound/velotrace_star");
        if (anim) {
            anim->gameObject()->SetActive(true);
            anim->Play();
        }
        co_yield CoroutineUtil::WaitForSeconds(self->starAnimInterval);
    }
    co_yield CoroutineUtil::WaitForSeconds(0.125);
    if (!self) co_return;
    if (target) {
        const float length = self->starFillTimeLength;
        float elapsed = 0;
        target->SetFillAmount(0);
        while (elapsed < length) {
            co_yield nullptr;
            if (!self || !target) co_return;
            elapsed += static_cast<float>(engine::Time::deltaTime());
            const float t = Clamp01(self->starFillCurve.Evaluate(elapsed / length));
            target->SetFillAmount(remaining * t);
        }
        // Sets the exact end value, whatever the curve gave last.
        target->SetFillAmount(remaining);
    }
    if (self->resultFX) self->resultFX->Play();
}

engine::Routine PanelResult::CoroutineShowNextUnlock(float prevFill, bool isNewClear, int) {
    return ShowNextUnlock(engine::Ref<PanelResult>(this), prevFill, isNewClear);
}

engine::Routine PanelResult::FillBar(engine::Ref<PanelResult> self, float from, float to, float length) {
    float elapsed = 0;
    while (elapsed < length) {
        co_yield nullptr;
        if (!self) co_return;
        elapsed += static_cast<float>(engine::Time::deltaTime());
        const float t = Clamp01(self->nextUnlockCurve.Evaluate(elapsed / length));
        self->SetNextUnlockFill(from + (to - from) * t);
    }
}

engine::Routine PanelResult::ShowNextUnlock(engine::Ref<PanelResult> self, float prevFill, bool isNewClear) {
    if (!self || !self->panelNextUnlock) co_return;
    auto [cur, total] = Helper::LevelHelper::CalculateNextUnlock();
    // With nothing left to unlock, or a negative earlier fill, there is no bar to animate, so it
    // is hidden.
    if (cur == -1 || prevFill < 0) {
        self->panelNextUnlock->SetActive(false);
        co_return;
    }
    const float fill = Clamp01(total != 0 ? static_cast<float>(cur) / static_cast<float>(total) : 1.0f);
    // A new clear starts from the earlier fill so the change can be seen; otherwise the present
    // fill is shown and the routine ends after the half second.
    self->SetNextUnlockFill(isNewClear ? prevFill : fill);
    self->panelNextUnlock->SetActive(true);
    co_yield CoroutineUtil::WaitForSeconds(0.5);
    if (!self || !isNewClear) co_return;

    const float length = self->nextUnlockFillTimeLength;
    if (prevFill < fill) {
        engine::Routine rise = FillBar(self, prevFill, fill, length);
        co_yield std::move(rise);
        if (!self) co_return;
        if (fill >= 1) {
            if (self->nextUnlockIconAnim) self->nextUnlockIconAnim->Play();
            co_yield nullptr;
        }
        co_return;
    }
    // The bar passed full (an unlock happened): up to full, the icon, then from empty.
    const float d = (1 - prevFill) / ((1 - prevFill) + fill) * length;
    // Both legs share length by distance: from 0.8 to 0.3 with length 0.2, d is 0.2 / 0.5 x 0.2 =
    // 0.08 and the second leg gets 0.12. From 1 to 0.3, d is 0 and the first leg is skipped.
    if (d > 0) {
        engine::Routine toFull = FillBar(self, prevFill, 1, d);
        co_yield std::move(toFull);
    }
    if (!self) co_return;
    if (self->nextUnlockIconAnim) self->nextUnlockIconAnim->Play();
    co_yield nullptr;
    if (!self) co_return;
    self->SetNextUnlockFill(0);
    if (length - d > 0) {
        engine::Routine fromEmpty = FillBar(self, 0, fill, length - d);
        co_yield std::move(fromEmpty);
    }
    if (!self) co_return;
    // Lands on the exact fill even if the curve ends elsewhere or the second leg was skipped.
    self->SetNextUnlockFill(fill);
}

engine::Routine PanelResult::CoroutinePlayHide(float time) {
    return PlayHideRoutine(engine::Ref<PanelResult>(this), time);
}

void PanelResult::PlayHide(float time) {
    StartRoutine(CoroutinePlayHide(time));
}

engine::Routine PanelResult::PlayHideRoutine(engine::Ref<PanelResult> self, float time) {
    if (!self || !self->group) co_return;
    const float start = self->group->alpha;
    float elapsed = 0;
    for (;;) {
        // Tested before waiting, so a time of 0 hides the panel without a frame's delay. The fade
        // changes alpha only; input goes off here, at its end.
        if (elapsed >= time) {
            self->ActiveGroup(false);
            co_return;
        }
        co_yield nullptr;
        if (!self || !self->group) co_return;
        elapsed += static_cast<float>(engine::Time::deltaTime());
        const float t = time > 0 ? Clamp01(elapsed / time) : 1.0f;
        self->group->alpha = start + (0 - start) * t;
    }
}

/* SOUNDS */

void PanelResult::PlayStarSound(const std::string& clipname) {
    auto clip = engine::Resources::Load<engine::AudioClip>(clipname);
    if (!starSource) return;
    // With the option true the source is stopped, cutting off whatever it still plays.
    if (Helper::ETCHelper::ReturnSfxOption()) {
        starSource->Stop();
        return;
    }
    if (clip && starSource->isActiveAndEnabled()) starSource->PlayOneShot(clip);
}

void PanelResult::PlaySound(const std::string& clipname) {
    auto clip = engine::Resources::Load<engine::AudioClip>(clipname);
    if (!audioSource) return;
    if (Helper::ETCHelper::ReturnSfxOption()) {
        audioSource->Stop();
        return;
    }
    // A sound still playing on this source blocks the new one; PlayStarSound has no such test, so
    // closely spaced star sounds can overlap.
    if (clip && !audioSource->isPlaying() && audioSource->isActiveAndEnabled())
        audioSource->PlayOneShot(clip);
}

}  // namespace Script
