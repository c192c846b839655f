#pragma once
// `Graphic`: the base of everything a canvas draws. It has a colour (virtual setter), a ray-cast
// target flag, an optional material, and a tint that selectables fade (kept apart from the
// colour). The drawn colour is colour x tint, with alpha also multiplied by the UI groups above.
// Subclasses fill batches of triangles in the rectangle's local space.
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/ui/ui_mesh.h"

namespace engine {

class Camera;
class Canvas;
class Material;
class RectTransform;
class Texture;

// Triangles that share one texture.
struct UIBatch {
    const Texture* texture = nullptr;  // null: plain colour
    UIMesh mesh;
};

class Graphic : public Behaviour {
  public:
    Graphic() = default;
    Graphic(const Graphic& o);

    /* LOOK */
    Color color() const { return color_; }
    virtual void SetColor(Color c);
    bool raycastTarget = true;
    // Null: the default UI shader (straight alpha). Shared with other graphics.
    std::shared_ptr<Material> material;

    /* TINT (selectable transitions; does not change color()) */
    Color tint() const { return tint_; }
    // Fades the tint to `target` over `duration` seconds (game or unscaled time); without
    // useAlpha the tint's alpha is kept.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    /* TREE */
    RectTransform* rectTransform() const;
    // The nearest canvas above (or on) this object.
    Canvas* canvas() const;
    // Index in its canvas's drawing order at the last draw or ray cast (-1 before).
    int depth() const { return depth_; }
    void SetDepth(int d) { depth_ = d; }  // canvas internal

    /* GEOMETRY */
    virtual const Texture* mainTexture() const { return nullptr; }
    // The triangles in local space; the default is the rectangle in the graphic's colour.
    virtual void PopulateMesh(UIMesh& mesh) const;
    // Batches to draw: one batch of PopulateMesh with mainTexture() unless overridden.
    virtual void BuildBatches(std::vector<UIBatch>& out) const;
    // Kept for callers that mark graphics changed; canvases redraw every frame.
    void SetAllDirty() {}
    void SetVerticesDirty() {}

    /* RAY CASTS */
    // Inside the rectangle, passing this graphic's own test and the masks and groups above it.
    bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;
    // A graphic's own test of a point already inside its rectangle (Image checks alpha).
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const { return true; }

    void Update() override;

  private:
    friend class Canvas;
    Color color_ = Color::white();
    Color tint_ = Color::white();
    Color tintFrom_ = Color::white(), tintTo_ = Color::white();
    float tintElapsed_ = 0, tintDuration_ = 0;
    bool tintUnscaled_ = true;
    int depth_ = -1;
};

}  // namespace engine
