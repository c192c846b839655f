#pragma once
// Process-wide bus of notifications by int key (equip changes, shop closed). It sits below level
// play so that the inventory can raise keys too.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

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
    static bool Regist(int key, const GlobalEventHandler& handler);
    // Removes the handler's last occurrence; true when the key is known, even if the handler
    // was not in its chain.
    static bool Unregist(int key, const GlobalEventHandler& handler);
    // Calls the key's handlers in registration order before returning. Handlers added during
    // the call wait for the next one; handlers removed during it are not called.
    static bool Notify(int key, IGlobalEventData* payload = nullptr);

    static inline std::unique_ptr<GlobalEvent> instance;

  private:
    struct Entry {
        uint64_t id;  // one per registration, so duplicates are told apart
        GlobalEventHandler handler;
    };
    using Chain = std::vector<Entry>;

    GlobalEvent() : m_Dict(std::make_unique<std::unordered_map<int, Chain>>()) {}

    bool OnRegist(int key, const GlobalEventHandler& handler);
    bool OnUnregist(int key, const GlobalEventHandler& handler);
    bool StillRegistered(int key, uint64_t id) const;

    std::unique_ptr<std::unordered_map<int, Chain>> m_Dict;
    uint64_t lastId_ = 0;
};

}  // namespace Script
