#pragma once
// `EventTrigger`: forwards the pointer events its object receives (down, up, click, begin-drag,
// drag, end-drag) to the callbacks of its entries, for objects whose owner wants to hear them
// without a handler component of its own. Entries of one type run in the order added; entries
// are added while set up, not from a callback.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_event.h"

namespace engine {

enum class EventTriggerType { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

class EventTrigger : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
  public:
    ENGINE_CLONEABLE(EventTrigger)
    void RemapReferences(const CloneMap& map) override {
        for (auto& e : triggers) e.callback.Remap(map);
    }

    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        UIEvent<PointerEventData&> callback;
    };
    std::vector<Entry> triggers;

    // Adds an entry of `type` and returns its callback to listen on.
    UIEvent<PointerEventData&>& Add(EventTriggerType type) {
        triggers.push_back({type, {}});
        return triggers.back().callback;
    }

    void OnPointerDown(PointerEventData& e) override { Run(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Run(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Run(EventTriggerType::PointerClick, e); }
    void OnBeginDrag(PointerEventData& e) override { Run(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Run(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Run(EventTriggerType::EndDrag, e); }

  private:
    void Run(EventTriggerType type, PointerEventData& e) {
        for (auto& t : triggers)
            if (t.eventID == type) t.callback.Invoke(e);
    }
};

}  // namespace engine
