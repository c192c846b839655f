#pragma once
// `Canvas`: the root of a UI tree. Screen-overlay canvases draw over every camera, in the
// screen units of the window (pixels / scale factor); camera canvases fill their camera's view
// at `planeDistance`; world-space canvases are placed by their transform and drawn by the
// cameras that see their layer. Root canvases (and nested ones that override sorting) draw
// their graphics in hierarchy order; higher sorting orders draw later and receive touches first.
// The canvas's object must have a RectTransform.
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/renderer.h"

namespace engine {

class Camera;
class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Renderer {
  public:
    Canvas() = default;
    Canvas(const Canvas& o);
    ~Canvas() override;
    ENGINE_CLONEABLE(Canvas)
    void RemapReferences(const CloneMap& map) override;

    /* SETTINGS (sortingOrder comes from Renderer) */
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;       // camera mode: the camera; world space: the event camera
    float planeDistance = 100;     // camera mode, world units in front of the camera
    bool overrideSorting = false;  // nested canvases: draw and sort on their own
    bool receivesEvents = true;    // the event system ray-casts its graphics
    float referencePixelsPerUnit = 100;

    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float s);

    /* TREE */
    RectTransform* rectTransform() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The canvas that draws and sorts this one: itself when root or overriding, else a parent's.
    Canvas* sortingCanvas() const;
    int effectiveSortingOrder() const;
    // The camera that maps screen points for this canvas (nullptr: overlay mapping).
    Camera* eventCamera() const;

    /* PLACEMENT AND DRAWING */
    // Sizes and places the root rectangle for the render mode (screen overlay and camera).
    void UpdateRootRect();
    // Graphics this canvas draws, in drawing order (active and enabled ones only).
    std::vector<Graphic*> GraphicsInOrder() const;
    // Draws into Graphics::Target() with overlay mapping (world units = target pixels, y up).
    void DrawOverlay();
    void Draw(const Camera& camera) override;

    // World point to target pixels (top-left origin) for this canvas as drawn now.
    Vector2 WorldToTargetPixel(Vector3 world) const;

    /* ALL CANVASES */
    // Enabled canvases on active objects (creation order).
    static std::vector<Canvas*> All();
    // Places root rectangles and applies scalers, then rebuilds layouts at once.
    static void ForceUpdateCanvases();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void DrawWith(const Camera* camera);
    float scaleFactor_ = 1;
    const Camera* drawingCamera_ = nullptr;
    int drawingHeight_ = 0;
};

}  // namespace engine
