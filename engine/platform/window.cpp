/*
 * Opens an SDL window, shows RGBA frames in it and turns SDL events into WindowEvents. Present
 * scales the frame to fit, centres it and stores the resulting box; PumpEvents uses that box to
 * map pointer positions back into frame pixels. Input positions thus follow the most recently
 * presented layout. Open hands out a window only when both the SDL window and a renderer exist,
 * and the destructor releases whatever part was created.
 */
#include "engine/platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"

namespace engine {

namespace {

// The window's key number as the engine's key; None for keys the engine does not read.
KeyCode TranslateKey(SDL_Keycode sym) {
    // SDL's digit codes are consecutive, so SDLK_7 gives 7. Keypad digits have other codes and end
    // as None.
    if (sym >= SDLK_0 && sym <= SDLK_9) return DigitKey(static_cast<int>(sym - SDLK_0));
    switch (sym) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_AC_BACK:
            return KeyCode::Back;
        default:
            return KeyCode::None;
    }
}

}  // namespace

// Holds the SDL handles so that the header needs no SDL types. The texture size doubles as the
// size of the frame last presented, and dest stays empty until the first Present.
struct Window::Data {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int texW = 0, texH = 0;
    SDL_Rect dest{0, 0, 0, 0};  // where the frame lands in the window, in window pixels
    int winW = 0, winH = 0;
};

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Window: cannot start video: ") + SDL_GetError());
        return nullptr;
    }
    // SDL falls back to drivers that show nothing; a window there would run unseen for ever.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
        Log::Error(std::string("Window: no display (SDL video driver \"") + (driver ? driver : "none") +
                   "\")");
        // No Window exists yet to clean up, so the subsystems are released by hand. The later
        // failure paths leave this to the destructor of w.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // Stops SDL from making mouse events out of touches and touches out of mouse events; otherwise
    // one tap would be reported twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    std::unique_ptr<Window> w(new Window());
    w->d_ = std::make_unique<Data>();
    // A frame larger than the display opens a smaller window; Present letterboxes into it.
    int winW = width, winH = height;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // The factor never exceeds 1, so small frames are not enlarged. A 1080 x 1920 frame on a
        // usable area of 1920 x 1040 is limited by height: 936 / 1920 = 0.4875, a window of about
        // 526 x 936.
        float fit = std::min({1.0f, 0.9f * usable.w / width, 0.9f * usable.h / height});
        winW = std::max(1, static_cast<int>(width * fit));
        winH = std::max(1, static_cast<int>(height * fit));
    }
    w->d_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, winW,
                                     winH, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->d_->window) {
        Log::Error(std::string("Window: cannot open: ") + SDL_GetError());
        return nullptr;
    }
    w->d_->renderer =
        SDL_CreateRenderer(w->d_->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Falls back to software drawing when no accelerated renderer with vsync can be made.
    if (!w->d_->renderer) w->d_->renderer = SDL_CreateRenderer(w->d_->window, -1, SDL_RENDERER_SOFTWARE);
    if (!w->d_->renderer) {
        Log::Error(std::string("Window: no renderer: ") + SDL_GetError());
        return nullptr;
    }
    // Stores the real size now, since touch mapping and Present need it before any size event has
    // arrived.
    SDL_GetWindowSize(w->d_->window, &w->d_->winW, &w->d_->winH);
    return w;
}

Window::~Window() {
    if (!d_) return;
    // The texture goes first because destroying the renderer also frees its textures, which would
    // leave this handle stale; the renderer in turn goes before its window.
    if (d_->texture) SDL_DestroyTexture(d_->texture);
    if (d_->renderer) SDL_DestroyRenderer(d_->renderer);
    if (d_->window) SDL_DestroyWindow(d_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(d_->window, title.c_str());
}

void Window::PumpEvents(const std::function<void(const WindowEvent&)>& onEvent) {
    // Undoes the letterbox. For a 400 x 300 frame shown at x 100 and 800 wide, window x 500
    // becomes (500 - 100) * 400 / 800 = 200. Points on the bars are not clamped: x 50 gives -25.
    // Before the first Present the box is empty and positions pass through unchanged.
    auto toFrame = [&](float wx, float wy, float& fx, float& fy) {
        const SDL_Rect& r = d_->dest;
        float sx = r.w > 0 ? static_cast<float>(d_->texW) / r.w : 1.0f;
        float sy = r.h > 0 ? static_cast<float>(d_->texH) / r.h : 1.0f;
        fx = (wx - r.x) * sx;
        fy = (wy - r.y) * sy;
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // A fresh event each round keeps fields of an earlier event from leaking into this one.
        WindowEvent out;
        switch (e.type) {
            case SDL_QUIT:
                out.kind = WindowEvent::Kind::Quit;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // Updated before the callback runs, so later touches in the same pump use the
                    // new size. The letterbox box itself changes only at the next Present.
                    d_->winW = e.window.data1;
                    d_->winH = e.window.data2;
                    out.kind = WindowEvent::Kind::Resized;
                    out.width = e.window.data1;
                    out.height = e.window.data2;
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    out.kind = WindowEvent::Kind::FocusLost;
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    out.kind = WindowEvent::Kind::FocusGained;
                } else {
                    // Here continue belongs to the polling loop, not the switch, so the event is
                    // dropped without reaching onEvent.
                    continue;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                out.kind = e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Kind::PointerDown
                                                         : WindowEvent::Kind::PointerUp;
                out.id = e.button.button;
                toFrame(static_cast<float>(e.button.x), static_cast<float>(e.button.y), out.x, out.y);
                break;
            case SDL_MOUSEMOTION:
                out.kind = WindowEvent::Kind::PointerMove;
                // For moves the id tells whether the left button is held: 1 if so, else 0,
                // whatever other buttons are down.
                out.id = (e.motion.state & SDL_BUTTON_LMASK) ? 1 : 0;
                toFrame(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), out.x, out.y);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                out.kind = e.type == SDL_FINGERDOWN ? WindowEvent::Kind::TouchDown
                           : e.type == SDL_FINGERUP ? WindowEvent::Kind::TouchUp
                                                    : WindowEvent::Kind::TouchMove;
                out.id = e.tfinger.fingerId;
                // SDL gives finger positions as fractions of the window, so 0.5 in a window 1000
                // wide is first turned into 500.
                toFrame(e.tfinger.x * d_->winW, e.tfinger.y * d_->winH, out.x, out.y);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // SDL repeats key-down events while a key is held, and each repeat is passed on as
                // another KeyDown.
                out.kind = e.type == SDL_KEYDOWN ? WindowEvent::Kind::KeyDown : WindowEvent::Kind::KeyUp;
                out.key = TranslateKey(e.key.keysym.sym);
                if (out.key == KeyCode::None) continue;
                break;
            case SDL_TEXTINPUT:
                out.kind = WindowEvent::Kind::TextInput;
                out.text = e.text.text;
                break;
            default:
                continue;
        }
        onEvent(out);
    }
}

void Window::Present(const uint8_t* rgba, int width, int height) {
    // The texture is reused while the frame size stays the same and rebuilt only when it changes.
    if (!d_->texture || d_->texW != width || d_->texH != height) {
        if (d_->texture) SDL_DestroyTexture(d_->texture);
        d_->texture = SDL_CreateTexture(d_->renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING,
                                        width, height);
        d_->texW = width;
        d_->texH = height;
    }
    if (!d_->texture) return;
    // The row pitch is width * 4 bytes, so the buffer must be tightly packed, with no padding
    // between rows.
    SDL_UpdateTexture(d_->texture, nullptr, rgba, width * 4);
    int ow = 0, oh = 0;
    // On high-density displays the output has more pixels than the window's own units, hence the
    // two sizes.
    SDL_GetRendererOutputSize(d_->renderer, &ow, &oh);
    // Letterbox in output pixels, then remember the same box in window pixels for input.
    float scale = std::min(static_cast<float>(ow) / width, static_cast<float>(oh) / height);
    // A 400 x 300 frame on 2000 x 1200 output has scale min(5, 4) = 4, giving 1600 x 1200 at x
    // 200. If the window is 1000 wide, toWin is 0.5 and dest becomes 800 x 600 at x 100, the units
    // mouse events use.
    SDL_Rect out{static_cast<int>((ow - width * scale) / 2), static_cast<int>((oh - height * scale) / 2),
                 static_cast<int>(width * scale), static_cast<int>(height * scale)};
    float toWin = ow > 0 ? static_cast<float>(d_->winW) / ow : 1.0f;
    d_->dest = {static_cast<int>(out.x * toWin), static_cast<int>(out.y * toWin),
                static_cast<int>(out.w * toWin), static_cast<int>(out.h * toWin)};
    // Clearing to black paints the bars that the frame does not cover.
    SDL_SetRenderDrawColor(d_->renderer, 0, 0, 0, 255);
    SDL_RenderClear(d_->renderer);
    SDL_RenderCopy(d_->renderer, d_->texture, nullptr, &out);
    SDL_RenderPresent(d_->renderer);
}

}  // namespace engine
