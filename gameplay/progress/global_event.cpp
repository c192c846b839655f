/*
 * Delivers payloads to handlers grouped by an integer key. The static calls check that an instance
 * exists before they use its table, and registration is passed on to the instance's own methods.
 * Each registration gets its own increasing id, which lets Notify walk a copy of the handlers in
 * registration order and still skip those removed on the way.
 */
#include "gameplay/progress/global_event.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"

namespace Script {

bool GlobalEvent::Regist(int key, const GlobalEventHandler& handler) {
    if (!instance) {
        engine::Log::Warning("[GlobalEvent - Regist] Instance is null !");
        return false;
    }
    return instance->OnRegist(key, handler);
}

bool GlobalEvent::Unregist(int key, const GlobalEventHandler& handler) {
    if (!instance) {
        engine::Log::Warning("[GlobalEvent - Unregist] Instance is null !");
        return false;
    }
    return instance->OnUnregist(key, handler);
}

bool GlobalEvent::Notify(int key, IGlobalEventData* payload) {
    if (!instance) {
        engine::Log::Warning("[GlobalEvent - Notify] Instance is null !");
        return false;
    }
    if (!instance->m_Dict) {
        engine::Log::Warning("[GlobalEvent - OnNotify] GlobalEvents is not initialized !");
        return false;
    }
    auto it = instance->m_Dict->find(key);
    // Having no handlers counts as success; false is kept for a missing instance or table.
    if (it == instance->m_Dict->end() || it->second.empty()) return true;
    // The walk needs a copy because a handler may register or unregister on this key, which could
    // invalidate iterators into the live chain. Handlers added meanwhile wait for the next Notify.
    Chain snapshot = it->second;
    for (const Entry& e : snapshot) {
        // A handler may unregister others, or end the bus, while the walk runs.
        if (!instance || !instance->StillRegistered(key, e.id)) continue;
        e.handler(payload);
    }
    return true;
}

// Doesn't look for duplicates: a handler registered twice runs twice per Notify and needs two
// Unregist calls.
bool GlobalEvent::OnRegist(int key, const GlobalEventHandler& handler) {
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

bool GlobalEvent::OnUnregist(int key, const GlobalEventHandler& handler) {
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
        engine::Log::Warning("[GlobalEvent - OnRegist] Key(" + std::to_string(key) + ") is not registed !");
        return false;
    }
    Chain& chain = it->second;
    // Searches from the newest entry back and removes one match, so of A, B, A the later A goes
    // and A, B stays. A handler not found under a known key still gives true.
    for (auto e = chain.rbegin(); e != chain.rend(); ++e)
        if (e->handler == handler) {
            // A reverse iterator's base lies one past its element, so stepping on once before
            // base() gives the forward iterator to this entry.
            chain.erase(std::next(e).base());
            break;
        }
    return true;
}

// Compares ids and not handlers, so one that is removed and registered again during a walk counts
// as new and isn't called from the old copy.
bool GlobalEvent::StillRegistered(int key, uint64_t id) const {
    auto it = m_Dict->find(key);
    if (it == m_Dict->end()) return false;
    for (const Entry& e : it->second)
        if (e.id == id) return true;
    return false;
}

namespace {
const engine::RegisteredReset kReset{"Script::GlobalEvent", &GlobalEvent::Release};
}  // namespace

}  // namespace Script
