#pragma once
// `MathUtil`: integer and double clamps, lerps and wrap-arounds, floor and truncating division
// with remainder, an integer power and the percent-between pair used by reward and fly-in effects.
#include <cmath>
#include <cstdint>

#include "engine/math/vector3.h"

namespace Orbisk::Util {

class MathUtil {
  public:
    static constexpr double PI_HALF = 1.57079632679489661923;
    static constexpr double TAU = 6.28318530717958647692;
    static inline const double PHI = (1.0 + std::sqrt(5.0)) / 2.0;
    static inline const double SQRT2 = std::sqrt(2.0);

    static bool IsOdd(int num) { return (num & 1) != 0; }
    static bool IsOdd(uint32_t num) { return (num & 1u) != 0; }
    static bool IsOdd(int64_t num) { return (num & 1) != 0; }
    static bool IsOdd(uint64_t num) { return (num & 1u) != 0; }

    // The lower bound is tested first.
    static int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
    static int64_t Clamp(int64_t value, int64_t min, int64_t max) {
        return value < min ? min : (value > max ? max : value);
    }
    static double Clamp(double value, double min, double max) {
        return value < min ? min : (value > max ? max : value);
    }
    static double Clamp01(double value) { return Clamp(value, 0.0, 1.0); }

    // t clamped to 0..1; integer results truncated toward zero.
    static int Lerp(int a, int b, float t);
    static int64_t Lerp(int64_t a, int64_t b, float t);
    static int Lerp(int a, int b, double t);
    static int64_t Lerp(int64_t a, int64_t b, double t);
    static double Lerp(double a, double b, double t);

    // t wrapped into 0..length; PingPong bounces between 0 and length.
    static double Repeat(double t, double length);
    static double PingPong(double t, double length);
    static int Repeat(int point, int length, bool isMirror);
    static int64_t Repeat(int64_t point, int64_t length, bool isMirror);

    // Truncating division; b == 0 gives 0 with result = a, b == -1 gives -a with result 0.
    static int DivRem(int a, int b, int& result);
    static int64_t DivRem(int64_t a, int64_t b, int64_t& result);
    static uint32_t DivRem(uint32_t a, uint32_t b, uint32_t& result);
    static uint64_t DivRem(uint64_t a, uint64_t b, uint64_t& result);
    // Floor division: quotient floor(a / b), result = a - quotient * b.
    static float DivRem(float a, float b, float& result);
    static double DivRem(double a, double b, double& result);

    static float SqrDistance(engine::Vector3 a, engine::Vector3 b) { return (a - b).sqrMagnitude(); }
    // Quadratic Bezier point.
    static engine::Vector3 Calc_Bezier(engine::Vector3 start, engine::Vector3 middle, engine::Vector3 end,
                                       float factor);

    // Position of `factor` between a and b, clamped to 0..1; for a ~= b: 0 below a, else 1.
    static float Calc_Percent_Between_A_and_B(float a, float b, float factor);
    static float Lerp_Percent_Between_A_and_B(float a, float b, float factor, float aValue, float bValue);

    // 1 for pow <= 0; otherwise value^pow in wrapping int arithmetic.
    static int PowInt(int value, int pow);
};

}  // namespace Orbisk::Util
