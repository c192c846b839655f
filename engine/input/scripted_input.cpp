/*
 * Builds a timeline of events stamped with frame numbers through chained calls, then plays it
 * forward with one cursor that never rewinds, so a script runs only once.
 */
#include "engine/input/scripted_input.h"

#include <algorithm>

namespace engine {

ScriptedInput& ScriptedInput::Add(InputEvent e) {
    steps_.push_back({cursorFrame_, std::move(e)});
    return *this;
}

ScriptedInput& ScriptedInput::Wait(int frames) {
    cursorFrame_ += std::max(frames, 0);
    return *this;
}

// With 2 frames from x 10 to 30, it gives down, 20, 30 and up, one frame apart.
ScriptedInput& ScriptedInput::Drag(int finger, Vector2 from, Vector2 to, int frames) {
    frames = std::max(frames, 1);
    TouchDown(finger, from);
    for (int i = 1; i <= frames; ++i)
        Wait().TouchMove(finger, Vector2::Lerp(from, to, static_cast<float>(i) / frames));
    return Wait().TouchUp(finger, to);
}

void ScriptedInput::Poll(int frame, std::vector<InputEvent>& out) {
    lastFrame_ = frame;
    while (next_ < steps_.size() && steps_[next_].frame <= frame) out.push_back(steps_[next_++].event);
}

bool ScriptedInput::Finished() const {
    return next_ >= steps_.size();
}

}  // namespace engine
