#pragma once
// Runs work on the main thread once some real time has passed (the latency of a local service).
#include <functional>

namespace sdk {

class AnalyticsDelay {
  public:
    // Runs `fn` at the start of the first frame at least `seconds` of real time from now.
    // Any thread. Work still waiting when the world shuts down is dropped.
    static void Run(double seconds, std::function<void()> fn);
};

}  // namespace sdk
