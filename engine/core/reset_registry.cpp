/*
 * Collects named reset callbacks in one mutex-guarded list and runs them from newest to oldest.
 */
#include "engine/core/reset_registry.h"

#include <mutex>
#include <utility>

namespace engine {

namespace {
struct Entry {
    std::string name;
    std::function<void()> reset;
};
struct Registry {
    std::mutex mutex;
    std::vector<Entry> entries;
};
// Built on first use, so registrations from other files' static initialisers find it ready.
Registry& R() {
    static Registry* r = new Registry();  // never destroyed: statics may register during exit
    return *r;
}
}  // namespace

void ResetRegistry::Add(std::string name, std::function<void()> reset) {
    std::lock_guard<std::mutex> lock(R().mutex);
    R().entries.push_back({std::move(name), std::move(reset)});
}

void ResetRegistry::ResetAll() {
    std::vector<Entry> entries;
    {
        std::lock_guard<std::mutex> lock(R().mutex);
        // The callbacks run on a copy with the lock released, so a reset may itself call Add or
        // Names without deadlocking.
        entries = R().entries;
    }
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) it->reset();
}

std::vector<std::string> ResetRegistry::Names() {
    std::lock_guard<std::mutex> lock(R().mutex);
    std::vector<std::string> names;
    for (const auto& e : R().entries) names.push_back(e.name);
    return names;
}

}  // namespace engine
