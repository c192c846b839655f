#pragma once
// `Haptics`: short vibration pulses. This desktop build has no motor, so every pulse is recorded
// (and tests read the record back); `SetHandler` lets a front end play them for real.
#include <functional>
#include <vector>

namespace engine {

struct HapticPulse {
    int milliseconds = 0;
    float amplitude = 1;  // 0..1
    double time = 0;      // real time since start-up when asked
};

class Haptics {
  public:
    // A default pulse (40 ms at full strength).
    static void Vibrate();
    // A pulse of `milliseconds` (at least 1) at `amplitude` (clamped to 0..1).
    static void Pulse(int milliseconds, float amplitude = 1);
    static const std::vector<HapticPulse>& recorded();
    static void ClearRecord();
    // Called for every pulse, after it is recorded (nullptr: record only).
    static void SetHandler(std::function<void(const HapticPulse&)> handler);
};

}  // namespace engine
