#pragma once
// `UIEvent<Args...>`: the multicast event of buttons, toggles, fields and scroll views.
// Two kinds of listeners:
//   - scene-bound ("persistent") ones, added by scene and template builders, optionally bound to
//     a target component that a copy of the object points into its own tree;
//   - listeners added by code, which RemoveListener (one, by token) and RemoveAllListeners take
//     out. RemoveAllListeners never removes scene-bound listeners.
// Invoke calls the scene-bound listeners first, then the code-added ones, each in the order added.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace engine {

template <class... Args>
class UIEvent {
  public:
    using Fn = std::function<void(Args...)>;

    UIEvent() = default;
    // Copies keep the scene-bound listeners only (as a copied object keeps its scene bindings).
    UIEvent(const UIEvent& o) : persistent_(o.persistent_) {}
    UIEvent& operator=(const UIEvent& o) {
        persistent_ = o.persistent_;
        runtime_.Clear();
        return *this;
    }

    /* CODE-ADDED LISTENERS */
    ListenerToken AddListener(Fn fn) { return runtime_.Add(std::move(fn)); }
    bool RemoveListener(ListenerToken token) { return runtime_.Remove(token); }
    void RemoveAllListeners() { runtime_.Clear(); }
    int listenerCount() const { return static_cast<int>(runtime_.Count()); }

    /* SCENE-BOUND LISTENERS */
    void AddPersistentListener(Fn fn) {
        persistent_.push_back({Ref<Tracked>(), false, [fn](Tracked*, Args... a) { fn(a...); }});
    }
    // Bound to `target`: skipped once the target is destroyed; a copy of the tree calls the copy.
    template <class T>
    void AddPersistentListener(T* target, std::function<void(T*, Args...)> fn) {
        persistent_.push_back({Ref<Tracked>(static_cast<Tracked*>(target)), true,
                               [fn](Tracked* t, Args... a) { fn(static_cast<T*>(t), a...); }});
    }
    template <class T>
    void AddPersistentListener(T* target, void (T::*method)(Args...)) {
        AddPersistentListener<T>(
            target, std::function<void(T*, Args...)>([method](T* t, Args... a) { (t->*method)(a...); }));
    }
    int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }
    // Points bound listeners at the copies of their targets (used by Component::RemapReferences).
    void Remap(const CloneMap& map) {
        for (auto& p : persistent_) map.Remap(p.target);
    }

    void Invoke(Args... args) const {
        auto snapshot = persistent_;
        for (auto& p : snapshot) {
            Tracked* t = p.target.get();
            if (p.bound && !t) continue;
            p.fn(t, args...);
        }
        runtime_.Invoke(args...);
    }

  private:
    struct Persistent {
        Ref<Tracked> target;
        bool bound = false;
        std::function<void(Tracked*, Args...)> fn;
    };
    std::vector<Persistent> persistent_;
    Event<Args...> runtime_;
};

}  // namespace engine
