#pragma once
// What the event system hands to handlers: `BaseEventData` (selection events) and
// `PointerEventData` (one finger or the mouse: positions in screen pixels, bottom-left origin),
// and `RaycastResult` (a graphic under a screen point).
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Camera;
class Canvas;
class EventSystem;
class Graphic;
class Object;

struct RaycastResult {
    Ref<Object> gameObject;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    int sortingOrder = 0;
    int depth = 0;
    Vector2 screenPosition;
    Vector3 worldPosition;
    bool isValid() const { return static_cast<bool>(gameObject); }
};

struct BaseEventData {
    EventSystem* eventSystem = nullptr;
    bool used = false;
    void Use() { used = true; }
    virtual ~BaseEventData() = default;
};

struct PointerEventData : BaseEventData {
    enum class InputButton { Left, Right, Middle };

    int pointerId = -1;  // finger id; -1 for the mouse's left button
    InputButton button = InputButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<Object> pointerEnter;     // the object the pointer is over
    Ref<Object> pointerPress;     // the object that got pointer down (or would get the click)
    Ref<Object> rawPointerPress;  // the object under the pointer at press
    Ref<Object> pointerDrag;      // the object that handles the drag
    std::vector<Ref<Object>> hovered;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0;
    Camera* pressEventCamera = nullptr;
    Camera* enterEventCamera = nullptr;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
};

}  // namespace engine
