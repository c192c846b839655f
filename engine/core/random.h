#pragma once
// The shared random generator (xorshift128). Its whole state can be read, seeded and put back, so
// callers can draw a seeded sequence and leave the shared stream as it was. Main thread only.
#include <cstdint>

namespace engine {

class Random {
  public:
    struct State {
        uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        bool operator==(const State&) const = default;
    };

    // Reseeds the shared generator; the same seed always gives the same stream.
    static void InitState(int seed);
    static State GetState();
    static void SetState(const State& state);

    // Next raw 32-bit draw.
    static uint32_t NextUInt();
    // Uniform in [0, 1].
    static float value();
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
};

}  // namespace engine
