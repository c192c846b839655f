#pragma once
// `Camera`: an orthographic view from its transform (looking along its forward, +z), drawing the
// renderers of the layers in its culling mask into a render texture or the screen.
// Screen points are pixels with the origin at the bottom left (y up), as game engines report
// them; viewport points are the same in 0..1; z is the distance in front of the camera.
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/ray.h"
#include "engine/render/render_texture.h"

namespace engine {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Behaviour {
  public:
    Camera();
    ~Camera() override;
    Camera(const Camera& o);
    ENGINE_CLONEABLE(Camera)

    /* SETTINGS */
    float orthographicSize = 5;  // half the view height, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    uint32_t cullingMask = 0xFFFFFFFFu;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0};
    float depth = 0;        // lower depths draw first
    Rect rect{0, 0, 1, 1};  // normalised viewport within the target, origin bottom left

    // The render texture drawn into (null: the screen). Refers, does not own.
    RenderTexture* targetTexture() const { return target_.get(); }
    void SetTargetTexture(RenderTexture* t) { target_ = t; }

    /* RENDERING */
    // Draws the view once into its target now (also for disabled cameras).
    void Render();
    // The target's pixel size (the screen's when there is no target).
    int pixelWidth() const;
    int pixelHeight() const;
    Rect pixelRect() const;  // in the target, origin bottom left
    float aspect() const;

    /* CONVERSIONS */
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;
    // World point to target pixels with the top-left origin (what renderers draw with); z = depth.
    Vector3 WorldToTargetPixel(Vector3 world) const;

    /* ALL CAMERAS */
    static Camera* main();  // the first enabled camera tagged "MainCamera"
    // Enabled cameras on active objects, by depth (then creation order).
    static std::vector<Camera*> AllByDepth();

  private:
    Ref<RenderTexture> target_;
    uint64_t serial_ = 0;
};

}  // namespace engine
