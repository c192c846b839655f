#pragma once
// `InputEvent`: one raw input event (finger, pointer button, key, typed text) waiting to be
// applied at the start of the next frame. Positions are screen pixels, origin bottom left.
#include <string>

#include "engine/input/key_code.h"
#include "engine/math/vector2.h"

namespace engine {

struct InputEvent {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        PointerDown,
        PointerMove,
        PointerUp,
        KeyDown,
        KeyUp,
        Text
    };
    Kind kind = Kind::PointerMove;
    int id = 0;        // finger id, or pointer button (0 left, 1 right, 2 middle)
    Vector2 position;  // touch and pointer events
    KeyCode key = KeyCode::None;
    std::string text;  // Text events (UTF-8)

    static InputEvent Make(Kind k, int id = 0, Vector2 p = {}, KeyCode key = KeyCode::None,
                           std::string text = {}) {
        InputEvent e;
        e.kind = k;
        e.id = id;
        e.position = p;
        e.key = key;
        e.text = std::move(text);
        return e;
    }
    static InputEvent TouchDown(int finger, Vector2 p) { return Make(Kind::TouchDown, finger, p); }
    static InputEvent TouchMove(int finger, Vector2 p) { return Make(Kind::TouchMove, finger, p); }
    static InputEvent TouchUp(int finger, Vector2 p) { return Make(Kind::TouchUp, finger, p); }
    static InputEvent TouchCancel(int finger, Vector2 p) { return Make(Kind::TouchCancel, finger, p); }
    static InputEvent PointerDown(int button, Vector2 p) { return Make(Kind::PointerDown, button, p); }
    static InputEvent PointerMove(Vector2 p) { return Make(Kind::PointerMove, 0, p); }
    static InputEvent PointerUp(int button, Vector2 p) { return Make(Kind::PointerUp, button, p); }
    static InputEvent KeyDown(KeyCode k) { return Make(Kind::KeyDown, 0, {}, k); }
    static InputEvent KeyUp(KeyCode k) { return Make(Kind::KeyUp, 0, {}, k); }
    static InputEvent Typed(std::string s) { return Make(Kind::Text, 0, {}, KeyCode::None, std::move(s)); }
};

}  // namespace engine
