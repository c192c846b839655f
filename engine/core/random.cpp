/*
 * Draws all random numbers from one process-wide xorshift state, first seeded from the clock. Both
 * float draws and the integer Range pull from NextUInt, so they all advance the same stream, and
 * InitState and SetState replace it.
 */
#include "engine/core/random.h"

#include <chrono>

namespace engine {
namespace {

Random::State Seeded(uint32_t seed) {
    Random::State s;
    s.s0 = seed;
    // Each word is derived from the one before, wrapping at 32 bits: seed 0 gives 0, 1, 1812433254
    // and so on.
    s.s1 = s.s0 * 1812433253u + 1u;
    s.s2 = s.s1 * 1812433253u + 1u;
    s.s3 = s.s2 * 1812433253u + 1u;
    if ((s.s0 | s.s1 | s.s2 | s.s3) == 0) s.s3 = 1;  // xorshift must not sit at zero
    return s;
}

Random::State& Shared() {
    static Random::State state =
        Seeded(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return state;
}

}  // namespace

void Random::InitState(int seed) {
    Shared() = Seeded(static_cast<uint32_t>(seed));
}

Random::State Random::GetState() {
    return Shared();
}

void Random::SetState(const State& state) {
    Shared() = state;
    if ((state.s0 | state.s1 | state.s2 | state.s3) == 0) Shared().s3 = 1;
}

uint32_t Random::NextUInt() {
    State& s = Shared();
    uint32_t t = s.s0 ^ (s.s0 << 11);
    s.s0 = s.s1;
    s.s1 = s.s2;
    s.s2 = s.s3;
    s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
    return s.s3;
}

float Random::value() {
    // Keeps 23 bits and divides by their maximum, so both 0 and 1 can come up.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range draws nothing and leaves the stream where it was.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, since the difference of two ints can overflow an int.
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps the draw uniform for spans that do not divide 2^32.
    uint32_t limit = UINT32_MAX - (UINT32_MAX % span + 1) % span;
    // For a span of 3 the limit is 4294967294, which leaves 4294967295 accepted values, an exact
    // multiple of 3. A rejected draw still advances the stream.
    uint32_t r;
    do r = NextUInt();
    while (r > limit);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + r % span);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace engine
