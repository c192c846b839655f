#pragma once
// Clocks of the frame loop, all in seconds (double). The game clock is scaled by the time scale;
// the unscaled clock advances by the raw frame delta; real time comes from a source that tests
// can replace. `frameCount` counts frames started.
#include <cstdint>
#include <functional>

namespace engine {

class Time {
  public:
    static double time();       // game clock
    static double deltaTime();  // game delta of this frame (fixed delta inside FixedUpdate)
    static double unscaledTime();
    static double unscaledDeltaTime();
    static double realtimeSinceStartup();
    static double fixedDeltaTime();  // 0.02
    static double fixedTime();
    static double fixedUnscaledTime();  // unscaled clock when the latest fixed step began
    static double timeScale();
    static void SetTimeScale(double scale);  // negative values are treated as 0
    static uint64_t frameCount();
    static bool inFixedTimeStep();

    // Replaces the real-time source (seconds since start-up). Empty restores the steady clock.
    static void SetRealtimeSource(std::function<double()> source);

    // Frame loop internals.
    static void BeginFrame(double unscaledDelta);
    static void BeginFixedStep();
    static void EndFixedStep();
    static bool FixedStepDue();
    static void DropFixedBacklog();  // after too many fixed steps in one frame
    static void Reset();
};

}  // namespace engine
