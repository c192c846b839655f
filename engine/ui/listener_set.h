#pragma once
// `ListenerSet`: the listeners a component adds by code to events of other objects, taken off
// again together (before adding them anew, or when the component goes). Each event's owner is
// held by a `Ref`, so an owner destroyed first is simply passed over.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_event.h"

namespace engine {

class ListenerSet {
  public:
    ListenerSet() = default;
    // A copy (of a copied component) starts with none: the listeners belong to the original.
    ListenerSet(const ListenerSet&) {}
    ListenerSet& operator=(const ListenerSet& o) {
        if (this != &o) RemoveAll();
        return *this;
    }
    ~ListenerSet() { RemoveAll(); }

    // Adds fn to `event`, an event of `owner`.
    void On(Component* owner, UIEvent<>& event, std::function<void()> fn) {
        const ListenerToken token = event.AddListener(std::move(fn));
        Ref<Component> keep = owner;
        UIEvent<>* e = &event;
        removers_.push_back([keep, e, token] {
            if (keep) e->RemoveListener(token);
        });
    }

    // Another undoing step to run with the others (a registration elsewhere).
    void Also(std::function<void()> remove) { removers_.push_back(std::move(remove)); }

    // Takes every listener off (those of owners already destroyed are passed over).
    void RemoveAll() {
        auto pending = std::move(removers_);
        removers_.clear();
        for (auto& remove : pending) remove();
    }

  private:
    std::vector<std::function<void()>> removers_;
};

}  // namespace engine
