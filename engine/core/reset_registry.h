#pragma once
// `ResetRegistry`: the one list of process-wide state. Every static facade (a singleton, a static
// table, a cached asset, a replaceable source) registers how it returns to the state the program
// starts with; the test support runs every reset before each test, so no test sees what another
// one left behind.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class ResetRegistry {
  public:
    // Adds `reset` under `name` (the facade's name, for listings). Thread-safe and safe during
    // static initialisation; a facade registers once, from a namespace-scope `RegisteredReset` in
    // its .cpp or a function-local one beside its state.
    static void Add(std::string name, std::function<void()> reset);
    // Runs every reset, the latest added first (the order in which statics are destroyed). Resets
    // that are added while it runs are not run by this call.
    static void ResetAll();
    // The registered names, in the order they were added.
    static std::vector<std::string> Names();
};

// Registers a reset when it is constructed:
//     const engine::RegisteredReset kReset{"Orbisk::Core::User", &User::Reset};
struct RegisteredReset {
    RegisteredReset(std::string name, std::function<void()> reset) {
        ResetRegistry::Add(std::move(name), std::move(reset));
    }
};

}  // namespace engine
