/*
 * Plays a curve over the object's scale after a click, relative to the scale stored in Awake. The
 * routine handle ties the methods together: a new click or a disable stops the bounce it names,
 * and a bounce that runs to its end clears it.
 */
#include "foundation/ui/simple_click_animation.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace Orbisk::UIv2 {

engine::Curve SimpleClickAnimation::BasicCurve() {
    return engine::Curve({
        {0, 1, 1.485121f, 1.485121f, 0, 0.1287549f},
        {0.2984212f, 1.200003f, 0.01557483f, 0.01557483f, 0.3333333f, 0.05951206f},
        {1, 1, -0.5665656f, -0.5665656f, 0.09043368f, 0},
    });
}

void SimpleClickAnimation::Awake() {
    _orgScale = transform()->localScale();
}

// A bounce cut off by OnDisable leaves the scale partway, so enabling restores it; Awake must have
// stored the scale by then.
void SimpleClickAnimation::OnEnable() {
    transform()->SetLocalScale(_orgScale);
}

void SimpleClickAnimation::OnDisable() {
    if (_coPlayAnimation) StopRoutine(_coPlayAnimation);
    _coPlayAnimation = {};
}

void SimpleClickAnimation::OnClickButton(engine::Button*) {
    if (!gameObject()->activeInHierarchy() || _style != EAnimationStyle::Bounce) return;
    if (_coPlayAnimation) StopRoutine(_coPlayAnimation);
    _coPlayAnimation = {};
    auto h = StartRoutine(Co_PlayBounce());
    // A bounce of no duration ends inside the start; it leaves no handle behind.
    if (h.IsRunning()) _coPlayAnimation = h;
}

engine::Routine SimpleClickAnimation::Co_PlayBounce() {
    const float limit = _duration;
    float timer = 0;
    while (timer < limit) {
        // With the default curve and 0.25 s, a timer of 0.075 evaluates at 0.3, about 1.2 times
        // the stored scale.
        transform()->SetLocalScale(_orgScale * _curve.Evaluate(timer / limit));
        co_yield nullptr;
        timer += static_cast<float>(engine::Time::deltaTime());
    }
    transform()->SetLocalScale(_orgScale);
    _coPlayAnimation = {};
}

}  // namespace Orbisk::UIv2
