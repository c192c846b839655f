/*
 * Moves the click event from release to press, throttled from the last press that fired.
 */
#include "foundation/ui/fast_button.h"

#include "engine/core/time.h"

namespace Orbisk::UI {

void FastButton::OnPointerDown(engine::PointerEventData& e) {
    engine::Button::OnPointerDown(e);
    float now = static_cast<float>(engine::Time::realtimeSinceStartup());
    // Presses at 10.0, 10.3 and 10.6 fire the first and third: a dropped press leaves sec alone.
    if (now - sec < 0.5f) return;
    onClick.Invoke();
    sec = now;
}

void FastButton::OnPointerClick(engine::PointerEventData&) {}

}  // namespace Orbisk::UI
