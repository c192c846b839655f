#pragma once
// Multicast event with removable listeners. Add returns a token; Remove(token) takes that one
// listener out. Invoke walks a snapshot, so listeners may add or remove listeners while it runs.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using ListenerToken = uint64_t;

template <class... Args>
class Event {
  public:
    using Fn = std::function<void(Args...)>;

    ListenerToken Add(Fn fn) {
        ListenerToken t = ++lastToken_;
        listeners_.push_back({t, std::make_shared<Fn>(std::move(fn))});
        return t;
    }
    // True when the token named a listener that was still there.
    bool Remove(ListenerToken token) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->token == token) {
                listeners_.erase(it);
                return true;
            }
        return false;
    }
    void Clear() { listeners_.clear(); }
    size_t Count() const { return listeners_.size(); }
    bool Empty() const { return listeners_.empty(); }

    // Calls every listener registered when the call began and still registered when its turn comes.
    void Invoke(Args... args) const {
        if (listeners_.empty()) return;
        auto snapshot = listeners_;
        for (const auto& l : snapshot) {
            if (!Contains(l.token)) continue;
            (*l.fn)(args...);
        }
    }

  private:
    struct Listener {
        ListenerToken token;
        std::shared_ptr<Fn> fn;
    };
    bool Contains(ListenerToken t) const {
        for (const auto& l : listeners_)
            if (l.token == t) return true;
        return false;
    }
    std::vector<Listener> listeners_;
    ListenerToken lastToken_ = 0;
};

}  // namespace engine
