#pragma once
// `ExecuteEvents`: calls handler interfaces on objects. A handler counts when its component is
// not a behaviour or is active and enabled.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/event_handlers.h"

namespace engine {

class ExecuteEvents {
  public:
    template <class H>
    static bool CanHandle(const Object* o) {
        if (!o) return false;
        for (auto& c : o->components())
            if (dynamic_cast<H*>(c.get()) && Counts(c.get())) return true;
        return false;
    }

    // Calls `fn` on every counting H of `target`; false when there is none.
    template <class H, class Data>
    static bool Execute(Object* target, Data& data, void (H::*fn)(Data&)) {
        if (!target) return false;
        std::vector<Ref<Component>> list;
        for (auto& c : target->components())
            if (dynamic_cast<H*>(c.get())) list.emplace_back(c.get());
        bool any = false;
        for (auto& r : list) {
            Component* c = r.get();
            if (!c || !Counts(c)) continue;
            (dynamic_cast<H*>(c)->*fn)(data);
            any = true;
        }
        return any;
    }

    // `root` or its nearest parent that handles H; nullptr when none.
    template <class H>
    static Object* GetEventHandler(Object* root) {
        for (Transform* t = root ? root->transform() : nullptr; t; t = t->parent())
            if (CanHandle<H>(t->gameObject())) return t->gameObject();
        return nullptr;
    }

    // Executes on GetEventHandler<H>(root); returns the object that handled it.
    template <class H, class Data>
    static Object* ExecuteHierarchy(Object* root, Data& data, void (H::*fn)(Data&)) {
        Object* h = GetEventHandler<H>(root);
        if (h) Execute<H>(h, data, fn);
        return h;
    }

  private:
    static bool Counts(Component* c) {
        auto* b = dynamic_cast<Behaviour*>(c);
        return !b || b->isActiveAndEnabled();
    }
};

}  // namespace engine
