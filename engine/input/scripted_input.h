#pragma once
// `ScriptedInput`: an input source that plays a fixed sequence of events, frame by frame, for
// tests and demos:
//   auto s = std::make_shared<ScriptedInput>();
//   s->TouchDown(0, {10, 10}).Wait().TouchMove(0, {30, 10}).Wait(2).TouchUp(0, {30, 10});
//   Input::AddSource(s);
// Events before the first Wait arrive in the first frame after the source is added.
#include <vector>

#include "engine/input/input_source.h"

namespace engine {

class ScriptedInput : public InputSource {
  public:
    ScriptedInput& Add(InputEvent e);
    // The following events come `frames` frames later.
    ScriptedInput& Wait(int frames = 1);

    ScriptedInput& TouchDown(int finger, Vector2 p) { return Add(InputEvent::TouchDown(finger, p)); }
    ScriptedInput& TouchMove(int finger, Vector2 p) { return Add(InputEvent::TouchMove(finger, p)); }
    ScriptedInput& TouchUp(int finger, Vector2 p) { return Add(InputEvent::TouchUp(finger, p)); }
    ScriptedInput& TouchCancel(int finger, Vector2 p) { return Add(InputEvent::TouchCancel(finger, p)); }
    ScriptedInput& PointerDown(Vector2 p, int button = 0) { return Add(InputEvent::PointerDown(button, p)); }
    ScriptedInput& PointerMove(Vector2 p) { return Add(InputEvent::PointerMove(p)); }
    ScriptedInput& PointerUp(Vector2 p, int button = 0) { return Add(InputEvent::PointerUp(button, p)); }
    ScriptedInput& Key(KeyCode k) { return Add(InputEvent::KeyDown(k)).Wait().Add(InputEvent::KeyUp(k)); }
    ScriptedInput& Type(std::string text) { return Add(InputEvent::Typed(std::move(text))); }
    // A straight drag of one finger from `from` to `to` over `frames` move frames, then release.
    ScriptedInput& Drag(int finger, Vector2 from, Vector2 to, int frames);
    // Finger down and up one frame apart.
    ScriptedInput& Tap(int finger, Vector2 p) { return TouchDown(finger, p).Wait().TouchUp(finger, p); }

    void Poll(int frame, std::vector<InputEvent>& out) override;
    bool Finished() const override;

  private:
    struct Step {
        int frame;
        InputEvent event;
    };
    std::vector<Step> steps_;
    int cursorFrame_ = 0;  // frame of the next added event
    size_t next_ = 0;
    int lastFrame_ = -1;
};

}  // namespace engine
