#pragma once
// The desktop window (SDL2): presents the engine's frame buffer and reports raw input.
// Nothing else in the tree includes SDL.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/input/key_code.h"

namespace engine {

struct WindowEvent {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        TouchDown,
        TouchMove,
        TouchUp,
        KeyDown,
        KeyUp,
        TextInput,
        Resized,
        FocusLost,
        FocusGained,
        Quit
    };
    Kind kind = Kind::Quit;
    int64_t id = 0;               // touch finger id, or the mouse button (1 left, 2 middle, 3 right)
    float x = 0, y = 0;           // pixels in frame-buffer space, origin top left
    KeyCode key = KeyCode::None;  // the key of key events (keys the engine does not know are not reported)
    std::string text;             // typed text (UTF-8)
    int width = 0, height = 0;
};

class Window {
  public:
    // Opens a resizable window for frames of width x height pixels (smaller when the display is:
    // frames are letterboxed to the window); nullptr (and an error line) when no display opens,
    // SDL's offscreen and dummy drivers included.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height);
    ~Window();

    // Delivers every pending event to `onEvent`; mouse and touch positions are mapped into
    // frame-buffer pixels.
    void PumpEvents(const std::function<void(const WindowEvent&)>& onEvent);
    // Shows an RGBA8 buffer (top row first), letterboxed to keep its aspect.
    void Present(const uint8_t* rgba, int width, int height);
    void SetTitle(const std::string& title);

  private:
    Window() = default;
    struct Data;
    std::unique_ptr<Data> d_;
};

}  // namespace engine
