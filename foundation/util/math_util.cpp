/*
 * Carries out the numeric helpers, with integer edge cases gathered in a few templates. Integer
 * lerps and repeats compute in floating point and come back through Truncate, while integer DivRem
 * overloads share IntDivRem. The float and double DivRem overloads round down instead, so signs
 * behave differently between the two groups.
 */
#include "foundation/util/math_util.h"

#include <type_traits>

#include <limits>

#include "engine/math/mathf.h"

namespace Orbisk::Util {
namespace {

// Truncation toward zero that never invokes undefined behaviour (out of range gives min).
template <class I, class F>
I Truncate(F v) {
    // The upper bound is written as -min because 2^31 is exact in a float, while the int maximum
    // 2^31 - 1 is not. NaN fails both comparisons and so also gives min.
    if (!(v >= static_cast<F>(std::numeric_limits<I>::min()) &&
          v < -static_cast<F>(std::numeric_limits<I>::min())))
        return std::numeric_limits<I>::min();
    return static_cast<I>(v);
}

template <class I>
I WrapSub(I b, I a) {
    using U = std::make_unsigned_t<I>;
    // Unsigned arithmetic wraps by definition, where a signed subtraction could overflow.
    return static_cast<I>(static_cast<U>(b) - static_cast<U>(a));
}

template <class I>
I WrapNeg(I a) {
    using U = std::make_unsigned_t<I>;
    return static_cast<I>(U(0) - static_cast<U>(a));
}

// Truncating division with the remainder; a zero divisor gives 0 and the dividend as remainder,
// and min / -1 wraps instead of trapping.
template <class I>
I IntDivRem(I a, I b, I& result) {
    if (b == 0) {
        result = a;
        return 0;
    }
    if constexpr (std::is_signed_v<I>) {
        if (b == -1) {
            result = 0;
            return WrapNeg(a);
        }
    }
    result = a % b;
    return a / b;
}

}  // namespace

int MathUtil::Lerp(int a, int b, float t) {
    t = engine::Mathf::Clamp01(t);
    // Lerp(10, 20, 0.25f) computes 12.5 and returns 12; from 0 to -5 at 0.5f, -2.5 becomes -2.
    return Truncate<int>(static_cast<float>(a) + static_cast<float>(WrapSub(b, a)) * t);
}
int64_t MathUtil::Lerp(int64_t a, int64_t b, float t) {
    t = engine::Mathf::Clamp01(t);
    return Truncate<int64_t>(static_cast<float>(a) + static_cast<float>(WrapSub(b, a)) * t);
}
int MathUtil::Lerp(int a, int b, double t) {
    t = Clamp01(t);
    return Truncate<int>(static_cast<double>(a) + static_cast<double>(WrapSub(b, a)) * t);
}
int64_t MathUtil::Lerp(int64_t a, int64_t b, double t) {
    t = Clamp01(t);
    return Truncate<int64_t>(static_cast<double>(a) + static_cast<double>(WrapSub(b, a)) * t);
}
double MathUtil::Lerp(double a, double b, double t) {
    return a + (b - a) * Clamp01(t);
}

double MathUtil::Repeat(double t, double length) {
    // Rounding down keeps negative input in range: for t = -3 and length = 10 the floor is -1,
    // giving -3 + 10 = 7. The clamp catches rounding error at the ends.
    return Clamp(t - std::floor(t / length) * length, 0.0, length);
}

double MathUtil::PingPong(double t, double length) {
    // With t = 13 and length = 10, Repeat over 20 leaves 13, which lies 3 past the turning point,
    // so the result is 7.
    return length - std::fabs(Repeat(t, length * 2.0) - length);
}

int MathUtil::Repeat(int point, int length, bool isMirror) {
    double p = point, l = length;
    return Truncate<int>(isMirror ? PingPong(p, l) : Repeat(p, l));
}
int64_t MathUtil::Repeat(int64_t point, int64_t length, bool isMirror) {
    double p = static_cast<double>(point), l = static_cast<double>(length);
    return Truncate<int64_t>(isMirror ? PingPong(p, l) : Repeat(p, l));
}

int MathUtil::DivRem(int a, int b, int& result) {
    return IntDivRem(a, b, result);
}
int64_t MathUtil::DivRem(int64_t a, int64_t b, int64_t& result) {
    return IntDivRem(a, b, result);
}
uint32_t MathUtil::DivRem(uint32_t a, uint32_t b, uint32_t& result) {
    return IntDivRem(a, b, result);
}
uint64_t MathUtil::DivRem(uint64_t a, uint64_t b, uint64_t& result) {
    return IntDivRem(a, b, result);
}
float MathUtil::DivRem(float a, float b, float& result) {
    // For -7 and 2 the quotient is -4 and the remainder 1, whereas the integer overloads give -3
    // and -1.
    float q = std::floor(a / b);
    result = a - q * b;
    return q;
}
double MathUtil::DivRem(double a, double b, double& result) {
    double q = std::floor(a / b);
    result = a - q * b;
    return q;
}

engine::Vector3 MathUtil::Calc_Bezier(engine::Vector3 start, engine::Vector3 middle, engine::Vector3 end,
                                      float factor) {
    // The three weights add up to 1, for example 0.25, 0.5 and 0.25 at factor 0.5. The factor is
    // not clamped, so values outside 0..1 run past the end points.
    float u = 1.0f - factor;
    return start * (u * u) + middle * (2.0f * u * factor) + end * (factor * factor);
}

float MathUtil::Calc_Percent_Between_A_and_B(float a, float b, float factor) {
    // Keeps a nearly zero span out of the division below. A reversed range works there: a = 20, b
    // = 10, factor = 15 gives -5 / -10 = 0.5.
    if (engine::Mathf::Approximately(a, b)) return factor < a ? 0.0f : 1.0f;
    return engine::Mathf::Clamp01((factor - a) / (b - a));
}

float MathUtil::Lerp_Percent_Between_A_and_B(float a, float b, float factor, float aValue, float bValue) {
    return aValue + (bValue - aValue) * Calc_Percent_Between_A_and_B(a, b, factor);
}

int MathUtil::PowInt(int value, int pow) {
    uint32_t r = 1;
    for (int i = 0; i < pow; ++i) r *= static_cast<uint32_t>(value);
    return static_cast<int>(r);
}

}  // namespace Orbisk::Util
