#pragma once
// `Touch`: one finger on the screen during a frame. Positions are screen pixels with the origin
// at the bottom left and y up (the game-engine convention; the window's top-left pixels are
// converted when they are fed in).
#include "engine/math/vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 rawPosition;    // where the finger went down
    Vector2 deltaPosition;  // movement since the previous frame
    float deltaTime = 0;    // seconds since the previous change of this touch
    int tapCount = 1;
};

const char* TouchPhaseName(TouchPhase phase);

}  // namespace engine
