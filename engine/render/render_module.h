#pragma once
// `RenderModule`: plugs rendering into the frame. Each Render phase it sizes the screen target
// to the Screen, draws every enabled camera by depth (into its render texture or the screen),
// then the screen passes by order (screen-overlay canvases), and copies the screen target into
// Screen::frameBuffer() with opaque alpha. Screen captures asked for during a frame are taken at its end.
// It also teaches Resources to load Texture and Sprite from ".png" files.
#include <functional>
#include <memory>

#include "engine/core/event.h"

namespace engine {

class RenderTexture;
class Texture;

class RenderModule {
  public:
    // Adds the hooks and loaders (again after a new World::Init). Calling it again in the same
    // world replaces the hooks and keeps the screen passes; World::Shutdown forgets the passes.
    static void Install();
    // Removes the hooks and forgets the screen passes and pending captures.
    static void Uninstall();
    static bool IsInstalled();

    // `pass` draws into the screen target after all cameras, lower orders first.
    static ListenerToken AddScreenPass(int order, std::function<void(RenderTexture& screen)> pass);
    static void RemoveScreenPass(ListenerToken token);

    // The screen's render target (sized to the Screen at each frame).
    static RenderTexture& ScreenTarget();

    // Renders one frame now: cameras, screen passes, frame buffer copy (the Render hook).
    static void RenderFrame();

    // At the end of this frame, copies the finished screen into a new texture for `done`.
    static void CaptureScreenAtEndOfFrame(std::function<void(std::shared_ptr<Texture>)> done);
    // A texture of the last finished frame (the frame buffer), now.
    static std::shared_ptr<Texture> CaptureScreenshotAsTexture();
};

}  // namespace engine
