/*
 * Keeps the game, unscaled and fixed clocks in one shared struct, without locking. BeginFrame
 * moves the first two; the frame loop then runs BeginFixedStep and EndFixedStep in pairs while
 * FixedStepDue holds, so the fixed clock follows the game clock in steps of 0.02. Between such a
 * pair, time() and deltaTime() answer with the fixed values.
 */
#include "engine/core/time.h"
#include "engine/core/reset_registry.h"

#include <chrono>

namespace engine {

namespace {
constexpr double kFixedDelta = 0.02;
struct Clocks {
    double time = 0, delta = 0, unscaled = 0, unscaledDelta = 0, scale = 1;
    double fixedTime = 0;
    double fixedUnscaled = 0;
    bool inFixed = false;
    uint64_t frames = 0;
    std::function<double()> realtime;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};
Clocks& C() {
    static Clocks c;
    return c;
}
}  // namespace

double Time::time() {
    return C().inFixed ? C().fixedTime : C().time;
}
double Time::deltaTime() {
    return C().inFixed ? kFixedDelta : C().delta;
}
double Time::unscaledTime() {
    return C().unscaled;
}
double Time::unscaledDeltaTime() {
    return C().unscaledDelta;
}
double Time::fixedDeltaTime() {
    return kFixedDelta;
}
double Time::fixedTime() {
    return C().fixedTime;
}
double Time::fixedUnscaledTime() {
    return C().fixedUnscaled;
}
double Time::timeScale() {
    return C().scale;
}
void Time::SetTimeScale(double scale) {
    C().scale = scale > 0 ? scale : 0;
}
uint64_t Time::frameCount() {
    return C().frames;
}
bool Time::inFixedTimeStep() {
    return C().inFixed;
}

double Time::realtimeSinceStartup() {
    auto& c = C();
    if (c.realtime) return c.realtime();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - c.start).count();
}

void Time::SetRealtimeSource(std::function<double()> source) {
    C().realtime = std::move(source);
}

void Time::BeginFrame(double unscaledDelta) {
    auto& c = C();
    // Neither clock may run backwards. With a delta of 0.1 and a scale of 0.5, unscaled time gains
    // 0.1 and game time 0.05.
    if (unscaledDelta < 0) unscaledDelta = 0;
    c.frames++;
    c.unscaledDelta = unscaledDelta;
    c.unscaled += unscaledDelta;
    c.delta = unscaledDelta * c.scale;
    c.time += c.delta;
}

// Fixed steps catch the fixed clock up with the game clock.
bool Time::FixedStepDue() {
    // The 1e-9 absorbs rounding error, so a step that ends exactly at the game time isn't put off
    // to the next frame.
    return C().fixedTime + kFixedDelta <= C().time + 1e-9;
}
void Time::BeginFixedStep() {
    C().fixedTime += kFixedDelta;
    C().fixedUnscaled = C().unscaled;
    C().inFixed = true;
}
void Time::DropFixedBacklog() {
    // The steps still owed are skipped, not run later.
    C().fixedTime = C().time;
}
void Time::EndFixedStep() {
    C().inFixed = false;
}

void Time::Reset() {
    // The real-time source outlives this reset, while `start` is taken anew, so the default real
    // time counts from zero again.
    auto realtime = C().realtime;
    C() = Clocks{};
    C().realtime = realtime;
}

namespace {
void ResetState() {
    // Must come first, because Reset carries the current source over.
    Time::SetRealtimeSource({});
    Time::Reset();
}
const RegisteredReset kReset{"engine::Time", &ResetState};
}  // namespace

}  // namespace engine
