#pragma once
// `EventSystem`: turns the frame's touches (or the mouse when no finger is down) into pointer
// events on UI elements. Each frame it ray-casts every pointer against the graphics of the
// canvases (drawing order, higher sorting orders first, honouring UI groups and masks) and
// delivers enter, exit, down, up, click, begin-drag, drag and end-drag (after the drag threshold)
// to the element under the pointer and its parents. One per scene; the newest enabled one is
// current. Disable it to stop all UI input.
#include <map>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/event_data.h"

namespace engine {

class EventSystem : public Behaviour {
  public:
    ENGINE_CLONEABLE(EventSystem)
    EventSystem() = default;
    EventSystem(const EventSystem& o) : Behaviour(o), pixelDragThreshold(o.pixelDragThreshold) {}
    ~EventSystem() override;

    static EventSystem* current();

    int pixelDragThreshold = 10;  // pixels

    /* SELECTION */
    Object* currentSelectedGameObject() const { return selected_.get(); }
    // Deselects the old object and selects the new one (nullptr clears).
    void SetSelectedGameObject(Object* o);

    /* QUERIES */
    // Graphics under the screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    // True when the pointer (a finger id, or -1 for the mouse) is over a UI element.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    // Runs one frame of input (the UI module calls it after input is applied).
    void Process();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    PointerEventData& DataFor(int id);
    void ProcessPress(PointerEventData& data, bool pressed, bool released);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void HandleEnterExit(PointerEventData& data, Object* newEnter);
    void Refresh(PointerEventData& data, Vector2 position);
    void ReleaseAll();

    std::map<int, PointerEventData> pointers_;
    Ref<Object> selected_;
    bool selecting_ = false;
};

}  // namespace engine
