/*
 * Runs two overlays that are not shown together: a full one whose alpha is faded by a routine, and
 * a partial one with an icon. The visibility flags decide at once whether a request counts, while
 * the routines catch up over later frames. For the full overlay, one handle and one callback slot
 * describe the current fade, and a new fade first stops the old one and settles its callback.
 * Settings arrive through Init; where a record is absent, fallback durations and the template's
 * own look apply.
 */
#include "foundation/ui/simple_loading_view.h"

#include "engine/core/time.h"
#include "engine/math/quaternion.h"

namespace Orbisk::Util {
namespace {

constexpr float kFallbackDuration = 0.25f;

void RunAndClear(std::function<void()>& slot) {
    // Taken out first, so a callback that starts a new fade keeps that fade's callback.
    std::function<void()> cb = std::move(slot);
    slot = nullptr;
    if (cb) cb();
}

}  // namespace

// Both overlays' references go through the map, since the copy constructor takes them over
// unchanged from the source.
void SimpleLoadingView::RemapReferences(const engine::CloneMap& map) {
    for (ScreenInfo* s : {&_fullOfScreen, &_partsOfScreen}) {
        map.Remap(s->Self);
        map.Remap(s->CanvasGroup);
        map.Remap(s->Dimd);
        map.Remap(s->Thumbnail);
        map.Remap(s->ThumbnailRtf);
    }
}

void SimpleLoadingView::SetActive(const engine::Ref<engine::Object>& o, bool active) {
    if (o) o->SetActive(active);
}

void SimpleLoadingView::SetFullAlpha(float a) {
    if (_fullOfScreen.CanvasGroup) _fullOfScreen.CanvasGroup->alpha = a;
}

float SimpleLoadingView::FullAlpha() const {
    return _fullOfScreen.CanvasGroup ? _fullOfScreen.CanvasGroup->alpha : 0.0f;
}

// Leaves both overlays inactive and the full one at alpha 0. Without a configured picture the full
// overlay's thumbnail is switched off, whereas the partial overlay keeps the template's icon.
void SimpleLoadingView::Init(std::shared_ptr<SimpleLoadingSettings> settings) {
    _settings = std::move(settings);
    const auto* full = _settings ? _settings->FullOfScreenInfo() : nullptr;
    const auto* parts = _settings ? _settings->PartsOfScreenInfo() : nullptr;

    SetFullAlpha(0);
    SetActive(_fullOfScreen.Self, true);
    if (_fullOfScreen.Thumbnail) {
        if (full && full->Thumbnail) {
            _fullOfScreen.Thumbnail->gameObject()->SetActive(true);
            _fullOfScreen.Thumbnail->sprite = full->Thumbnail;
        } else {
            _fullOfScreen.Thumbnail->gameObject()->SetActive(false);
        }
    }
    SetActive(_fullOfScreen.Self, false);

    if (full && _fullOfScreen.Dimd) _fullOfScreen.Dimd->SetColor(full->DimdColor);
    SetActive(_partsOfScreen.Self, true);
    if (parts) {
        if (_partsOfScreen.Dimd) _partsOfScreen.Dimd->SetColor(parts->DimdColor);
        if (parts->LoadingIcon && _partsOfScreen.Thumbnail)
            _partsOfScreen.Thumbnail->sprite = parts->LoadingIcon;
    }
    SetActive(_partsOfScreen.Self, false);
}

// The alpha stays where the stopped fade left it, so the next fade carries on from there without a
// jump. The handle is cleared before the callback runs, so the callback does not find the stopped
// fade still registered.
void SimpleLoadingView::StopFullFade() {
    if (_coFullOfScreen) {
        StopRoutine(_coFullOfScreen);
        _coFullOfScreen = {};
        RunAndClear(_doneCallback_fullOfScreen);
    }
}

void SimpleLoadingView::StartFullFade(bool isShow, float duration) {
    engine::RoutineHandle h = StartRoutine(Co_ChangeFullScreenAlpha(isShow, duration));
    // A fade of no length has already finished inside StartRoutine; its callback may have started
    // the next fade, whose handle is then in the slot and stays there.
    if (h.IsRunning()) _coFullOfScreen = h;
}

void SimpleLoadingView::ShowFullOfScreen(std::function<void()> doneCallback) {
    // Must come before the full flag is set, because HidePartsOfScreen does nothing while that
    // flag is true.
    if (IsVisiblePartsOfScreen) HidePartsOfScreen();
    // The flag is already true during the fade-in, so a second call runs its callback at once and
    // leaves the running fade and its callback alone.
    if (IsVisibleFullOfScreen) {
        if (doneCallback) doneCallback();
        return;
    }
    IsVisibleFullOfScreen = true;
    // Stopping must precede storing the new callback; the other way round, the old fade's stop
    // would run the new callback.
    StopFullFade();
    SetActive(_fullOfScreen.Self, true);
    _doneCallback_fullOfScreen = std::move(doneCallback);
    const auto* full = _settings ? _settings->FullOfScreenInfo() : nullptr;
    StartFullFade(true, full ? full->Duration_show : kFallbackDuration);
}

void SimpleLoadingView::HideFullOfScreen(std::function<void()> doneCallback) {
    if (!IsVisibleFullOfScreen) {
        if (doneCallback) doneCallback();
        return;
    }
    IsVisibleFullOfScreen = false;
    StopFullFade();
    _doneCallback_fullOfScreen = std::move(doneCallback);
    const auto* full = _settings ? _settings->FullOfScreenInfo() : nullptr;
    StartFullFade(false, full ? full->Duration_hide : kFallbackDuration);
}

// Fades linearly from the current alpha. A show stopped at 0.4 and then hidden over 0.25 s passes
// 0.2 halfway, so a partial fade still takes the full duration. Without a canvas group the alpha
// writes do nothing, but the timing and the callback still happen.
engine::Routine SimpleLoadingView::Co_ChangeFullScreenAlpha(bool isShow, float duration) {
    if (isShow) SetActive(_fullOfScreen.Self, true);
    float timer = 0;
    const float begin = FullAlpha();
    const float end = isShow ? 1.0f : 0.0f;
    // A duration of zero or less skips the loop, which also avoids dividing by zero, and goes
    // straight to the end value.
    while (timer < duration) {
        SetFullAlpha(begin + (timer / duration) * (end - begin));
        co_yield nullptr;
        timer += static_cast<float>(engine::Time::deltaTime());
    }
    SetFullAlpha(end);
    // The handle is cleared and the overlay deactivated before the callback runs. A callback that
    // shows the overlay again would otherwise lose its new handle or have the overlay switched off
    // under it.
    _coFullOfScreen = {};
    if (!isShow) SetActive(_fullOfScreen.Self, false);
    RunAndClear(_doneCallback_fullOfScreen);
}

void SimpleLoadingView::ShowPartsOfScreen() {
    if (IsVisibleFullOfScreen || IsVisiblePartsOfScreen) return;
    IsVisiblePartsOfScreen = true;
    SetActive(_partsOfScreen.Self, true);
    // The last showing may have left the icon turned, so angle, scale and rotation start afresh.
    _rotZ_partsOfScreenIcon = 0;
    if (_partsOfScreen.ThumbnailRtf) {
        _partsOfScreen.ThumbnailRtf->SetLocalScale(engine::Vector3::one());
        _partsOfScreen.ThumbnailRtf->SetLocalRotation(engine::Quaternion::identity());
    }
    const auto* parts = _settings ? _settings->PartsOfScreenInfo() : nullptr;
    // Without a record the overlay is visible but its icon stays still.
    if (!parts) return;
    engine::RoutineHandle h = parts->DirectingStyle == EPartsOfScreenIconDirectingStyle::HeartBeat
                                  ? StartRoutine(Co_HeartBeat())
                                  : StartRoutine(Co_RotateIcon());
    // A routine that ended inside its start, such as a rotation without an icon transform, leaves
    // the slot empty.
    _coPartsOfScreen = h.IsRunning() ? h : engine::RoutineHandle();
}

void SimpleLoadingView::HidePartsOfScreen() {
    if (IsVisibleFullOfScreen || !IsVisiblePartsOfScreen) return;
    IsVisiblePartsOfScreen = false;
    if (_coPartsOfScreen) StopRoutine(_coPartsOfScreen);
    _coPartsOfScreen = {};
    SetActive(_partsOfScreen.Self, false);
}

// Turns the icon until HidePartsOfScreen stops the routine or the icon's reference becomes empty.
// The speed is read once at the start.
engine::Routine SimpleLoadingView::Co_RotateIcon() {
    const auto* parts = _settings ? _settings->PartsOfScreenInfo() : nullptr;
    const float speed = parts ? parts->DirectingSpeed : 1.0f;
    if (!_partsOfScreen.ThumbnailRtf) co_return;
    for (;;) {
        // At speed 1, a frame of 0.02 s subtracts 7.2 degrees.
        _rotZ_partsOfScreenIcon -= static_cast<float>(engine::Time::deltaTime()) * speed * 360.0f;
        // Checked again on each pass, because the reference may have become empty while the
        // routine was suspended.
        if (!_partsOfScreen.ThumbnailRtf) co_return;
        _partsOfScreen.ThumbnailRtf->SetLocalRotation(
            engine::Quaternion::Euler(0, 0, _rotZ_partsOfScreenIcon));
        co_yield nullptr;
    }
}

engine::Routine SimpleLoadingView::Co_HeartBeat() {
    co_yield nullptr;
}

}  // namespace Orbisk::Util
