#pragma once
// `Image`: draws a sprite (or a plain colour without one) simple, nine-sliced by the sprite's
// border, or filled: horizontally, vertically, or radially over 90, 180 or 360 degrees from an
// origin in either direction. Sizes are in canvas units; a sprite's pixels map to canvas units
// by its pixels per unit over the canvas's reference pixels per unit. Tiled draws as Simple.
#include <memory>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
  public:
    ENGINE_CLONEABLE(Image)
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values per method.
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
    enum class Origin180 { Bottom, Left, Top, Right };
    enum class Origin360 { Bottom, Right, Top, Left };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float pixelsPerUnitMultiplier = 1;
    // Touches on pixels with alpha below this miss (0: the whole rectangle counts).
    float alphaHitTestMinimumThreshold = 0;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v);  // clamped to 0..1

    // Sprite pixels per canvas unit (sprite ppu / canvas reference ppu).
    float pixelsPerUnit() const;
    // Sizes the rectangle to the sprite's pixels (anchors collapse to anchorMin).
    void SetNativeSize();

    const Texture* mainTexture() const override;
    void PopulateMesh(UIMesh& mesh) const override;
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;

    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }

  private:
    void PopulateSliced(UIMesh& mesh, Rect r, Rect uv) const;
    Vector4 DrawingRect(Rect r) const;
    void PopulateFilled(UIMesh& mesh, Vector4 v, Rect uv) const;

    float fillAmount_ = 1;
};

}  // namespace engine
