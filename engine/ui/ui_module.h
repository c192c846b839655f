#pragma once
// `UIModule`: plugs the UI toolkit into the frame:
//   Input phase      input applied, canvases placed, layouts rebuilt, the event system delivers
//   Update hooks     canvases placed and layouts rebuilt (so LateUpdate sees fresh layouts)
//   Render (first)   the same again, after LateUpdate and delayed calls, just before drawing
//   Render           screen-overlay canvases drawn in a screen pass after every camera
//                    (camera and world canvases are drawn by their cameras)
// Installs engine::Input and the render module too. Call after World::Init (tests too).
namespace engine {

class UIModule {
  public:
    static void Install();
    static void Uninstall();
    static bool IsInstalled();
    // Places every root canvas and rebuilds all layouts now.
    static void UpdateCanvases();
    // Draws the screen-overlay canvases into the active target (the screen pass).
    static void DrawOverlayCanvases();
};

}  // namespace engine
