/*
 * Keeps a list of vibration pulses and passes each one on to an optional handler. Vibrate goes
 * through Pulse, so both share the same clamping, time stamp and record.
 */
#include "engine/input/haptics.h"

#include <algorithm>

#include "engine/core/reset_registry.h"
#include "engine/core/time.h"

namespace engine {

namespace {
struct HapticsData {
    std::vector<HapticPulse> record;
    std::function<void(const HapticPulse&)> handler;
};
HapticsData& H() {
    static HapticsData h;
    return h;
}
}  // namespace

void Haptics::Vibrate() {
    Pulse(40, 1.0f);
}

void Haptics::Pulse(int milliseconds, float amplitude) {
    HapticPulse p;
    p.milliseconds = std::max(milliseconds, 1);
    p.amplitude = std::clamp(amplitude, 0.0f, 1.0f);
    p.time = Time::realtimeSinceStartup();
    H().record.push_back(p);
    // The handler is given the local pulse, not the entry in the record, so it can clear the
    // record without losing what it is reading.
    if (H().handler) H().handler(p);
}

const std::vector<HapticPulse>& Haptics::recorded() {
    return H().record;
}
void Haptics::ClearRecord() {
    H().record.clear();
}
void Haptics::SetHandler(std::function<void(const HapticPulse&)> handler) {
    H().handler = std::move(handler);
}

namespace {
const RegisteredReset kReset{"engine::Haptics", [] { H() = HapticsData{}; }};
}  // namespace

}  // namespace engine
