#pragma once
// Masks: `Mask` shows its children only where the graphic on its object has alpha (the graphic
// itself is drawn only with showMaskGraphic); `RectMask2D` clips its children to its rectangle.
// Both also stop touches outside their rectangle from reaching the children.
#include "engine/core/behaviour.h"
#include "engine/math/vector2.h"

namespace engine {

class Camera;
class Graphic;
class RectTransform;

class Mask : public Behaviour {
  public:
    ENGINE_CLONEABLE(Mask)
    bool showMaskGraphic = true;
    Graphic* graphic() const;
    // Active, enabled and with an enabled graphic on the object.
    bool MaskEnabled() const;
};

class RectMask2D : public Behaviour {
  public:
    ENGINE_CLONEABLE(RectMask2D)
    RectTransform* rectTransform() const;
};

}  // namespace engine
