#pragma once
// Process-wide bus of notifications by int key (equip changes, shop closed). Header-only so
// that lower modules (the inventory) can raise keys without linking level play.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace Script {

// Payload of a notification; the game's notifications pass none.
class IGlobalEventData {
  public:
    virtual ~IGlobalEventData() = default;
};

// The keys in use.
struct GlobalEventType {
    static constexpr int EQUIP_PEN_SKIN = 100000;
    static constexpr int EQUIP_PEN_ACC = 100001;
    static constexpr int EQUIP_THEME_FRAME = 100100;
    static constexpr int CLOSE_SKIN_SHOP = 200000;
    static constexpr int CHANGE_LANGUAGE = 200100;
};

// A handler with an identity: copies are the same handler, so the copy kept by a component is
// the token that unregisters it. A default-constructed handler is "none".
class GlobalEventHandler {
  public:
    using Fn = std::function<void(IGlobalEventData*)>;
    GlobalEventHandler() = default;
    explicit GlobalEventHandler(Fn fn) : fn_(fn ? std::make_shared<Fn>(std::move(fn)) : nullptr) {}

    explicit operator bool() const { return fn_ != nullptr; }
    bool operator==(const GlobalEventHandler& o) const { return fn_ == o.fn_; }
    void operator()(IGlobalEventData* data) const {
        if (fn_) (*fn_)(data);
    }

  private:
    std::shared_ptr<Fn> fn_;
};

class GlobalEvent {
  public:
    // Creates the bus unless it exists (a second call keeps the registrations).
    static void Initialize() {
        if (!instance) instance = std::unique_ptr<GlobalEvent>(new GlobalEvent());
    }
    // Removes the bus (tests; nothing in the game ends it).
    static void Release() { instance.reset(); }

    // Appends the handler to the key's chain; the same handler may be appended several times.
    static bool Regist(int key, const GlobalEventHandler& handler) {
        if (!instance) {
            engine::Log::Warning("[GlobalEvent - Regist] Instance is null !");
            return false;
        }
        return instance->OnRegist(key, handler);
    }
    // Removes the handler's last occurrence; true when the key is known, even if the handler
    // was not in its chain.
    static bool Unregist(int key, const GlobalEventHandler& handler) {
        if (!instance) {
            engine::Log::Warning("[GlobalEvent - Unregist] Instance is null !");
            return false;
        }
        return instance->OnUnregist(key, handler);
    }
    // Calls the key's handlers in registration order before returning. Handlers added during
    // the call wait for the next one; handlers removed during it are not called.
    static bool Notify(int key, IGlobalEventData* payload = nullptr) {
        if (!instance) {
            engine::Log::Warning("[GlobalEvent - Notify] Instance is null !");
            return false;
        }
        if (!instance->m_Dict) {
            engine::Log::Warning("[GlobalEvent - OnNotify] GlobalEvents is not initialized !");
            return false;
        }
        auto it = instance->m_Dict->find(key);
        if (it == instance->m_Dict->end() || it->second.empty()) return true;
        Chain snapshot = it->second;
        for (const Entry& e : snapshot) {
            // A handler may unregister others, or end the bus, while the walk runs.
            if (!instance || !instance->StillRegistered(key, e.id)) continue;
            e.handler(payload);
        }
        return true;
    }

    static inline std::unique_ptr<GlobalEvent> instance;

  private:
    struct Entry {
        uint64_t id;  // one per registration, so duplicates are told apart
        GlobalEventHandler handler;
    };
    using Chain = std::vector<Entry>;

    GlobalEvent() : m_Dict(std::make_unique<std::unordered_map<int, Chain>>()) {}

    bool OnRegist(int key, const GlobalEventHandler& handler) {
        if (!handler) {
            engine::Log::Warning("[GlobalEvent - OnRegist] RegistAction is null !");
            return false;
        }
        if (!m_Dict) {
            engine::Log::Warning("[GlobalEvent - OnRegist] GlobalEvents is not initialized !");
            return false;
        }
        (*m_Dict)[key].push_back({++lastId_, handler});
        return true;
    }

    bool OnUnregist(int key, const GlobalEventHandler& handler) {
        if (!handler) {
            engine::Log::Warning("[GlobalEvent - OnRegist] RegistAction is null !");
            return false;
        }
        if (!m_Dict) {
            engine::Log::Warning("[GlobalEvent - OnRegist] GlobalEvents is not initialized !");
            return false;
        }
        auto it = m_Dict->find(key);
        if (it == m_Dict->end()) {
            engine::Log::Warning("[GlobalEvent - OnRegist] Key(" + std::to_string(key) +
                                 ") is not registed !");
            return false;
        }
        Chain& chain = it->second;
        for (auto e = chain.rbegin(); e != chain.rend(); ++e)
            if (e->handler == handler) {
                chain.erase(std::next(e).base());
                break;
            }
        return true;
    }

    bool StillRegistered(int key, uint64_t id) const {
        auto it = m_Dict->find(key);
        if (it == m_Dict->end()) return false;
        for (const Entry& e : it->second)
            if (e.id == id) return true;
        return false;
    }

    std::unique_ptr<std::unordered_map<int, Chain>> m_Dict;
    uint64_t lastId_ = 0;
};

}  // namespace Script
