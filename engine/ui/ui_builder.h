#pragma once
// Small helpers for building UI trees in code (templates and scenes): an overlay canvas scaled
// from a reference resolution, a rectangle node, a centred label.
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/text_layout.h"

namespace engine {

class Object;
class Transform;
class RectTransform;
class Text;

class UIBuilder {
  public:
    // A screen-overlay canvas at `sortingOrder`, scaled from `reference` (width/height blend 0.5).
    static Object* OverlayCanvas(const std::string& name, int sortingOrder, Vector2 reference = {1080, 1920});
    // A rectangle of `size` at `position` from its anchor (the parent's centre).
    static Object* Node(const std::string& name, Transform* parent, Vector2 size, Vector2 position = {0, 0});
    // A rectangle stretched over its parent.
    static Object* Stretch(const std::string& name, Transform* parent);
    // A centred, non-ray-cast label.
    static Text* Label(const std::string& name, Transform* parent, const std::string& text, int fontSize,
                       Vector2 box, Vector2 position, Color color, bool bold = false);
    static RectTransform* Rect(Object* o);
};

}  // namespace engine
