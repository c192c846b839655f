/*
 * Turns haptic requests into engine vibration pulses and keeps a list of them. Inputs are cleaned
 * first, and the same cleaned values are stored and played, so the list shows what the motor was
 * asked to do.
 */
#include "sdk/haptic_patterns.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/reset_registry.h"
#include "engine/input/haptics.h"

namespace sdk {

namespace {
std::unique_ptr<HapticPatterns>& Slot() {
    static std::unique_ptr<HapticPatterns> slot;
    return slot;
}
// The finite check comes first because clamp would pass NaN through. Infinity becomes 0, not 1.
float Unit(float v) {
    return std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f);
}
}  // namespace

HapticPatterns& HapticPatterns::Instance() {
    if (!Slot()) Slot() = std::make_unique<LocalHapticPatterns>();
    return *Slot();
}

void HapticPatterns::SetInstance(std::unique_ptr<HapticPatterns> patterns) {
    Slot() = std::move(patterns);
}

// Seconds are rounded to whole milliseconds: 0.1 gives 100 and 0.0126 gives 13. A negative or
// non-finite duration becomes 0 and is still recorded and sent.
void LocalHapticPatterns::PlayConstant(float amplitude, float frequency, float duration) {
    HapticRequest r{HapticRequest::Kind::Constant, Unit(amplitude), Unit(frequency),
                    std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f};
    requests_.push_back(r);
    engine::Haptics::Pulse(static_cast<int>(std::lround(r.duration * 1000)), r.amplitude);
}

void LocalHapticPatterns::PlayEmphasis(float amplitude, float frequency) {
    HapticRequest r{HapticRequest::Kind::Emphasis, Unit(amplitude), Unit(frequency), 0};
    requests_.push_back(r);
    engine::Haptics::Pulse(EMPHASIS_MILLISECONDS, r.amplitude);
}

// The duration is left out for an emphasis, which has none of its own.
std::string Describe(const HapticRequest& r) {
    std::ostringstream s;
    s << (r.kind == HapticRequest::Kind::Constant ? "Constant " : "Emphasis ") << r.amplitude << ' '
      << r.frequency;
    if (r.kind == HapticRequest::Kind::Constant) s << ' ' << r.duration;
    return s.str();
}

namespace {
const engine::RegisteredReset kReset{"sdk::HapticPatterns", [] { Slot().reset(); }};
}  // namespace

}  // namespace sdk
