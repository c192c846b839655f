/*
 * Stores keys in time order and computes curve values between them. SetKeys and AddKey keep the
 * order that the binary search in Evaluate relies on. Evaluate first brings an outside time into
 * the key range by the wrap mode, then picks the two keys around it and passes them to
 * EvaluateSegment. That uses the Hermite polynomial directly, or solves a Bezier for time first
 * when either facing side is weighted.
 */
#include "engine/anim/curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kThird = 1.0f / 3.0f;

// Does not guard against a zero length; Evaluate checks len > 0 before calling.
double RepeatD(double t, double len) {
    return t - std::floor(t / len) * len;
}

// Folds time over a double period: t = -0.5 with len = 2 repeats to 3.5 and mirrors to 2 - 1.5 =
// 0.5.
double PingPongD(double t, double len) {
    t = RepeatD(t, len * 2.0);
    return len - std::fabs(t - len);
}

// Works on bits, so Both (3) matches In as well as Out.
bool HasFlag(WeightedMode m, WeightedMode f) {
    return (static_cast<int>(m) & static_cast<int>(f)) != 0;
}

// Cubic Bezier in normalised time with control x at 0, w0, 1 - w1, 1: solves x(s) = u for s.
double SolveBezierTime(double u, double w0, double w1) {
    auto x = [&](double s) {
        double is = 1.0 - s;
        return 3.0 * w0 * s * is * is + 3.0 * (1.0 - w1) * s * s * is + s * s * s;
    };
    auto dx = [&](double s) {
        double is = 1.0 - s;
        return 3.0 * w0 * is * is + 6.0 * (1.0 - w1 - w0) * s * is + 3.0 * w1 * s * s;
    };
    // x is non-decreasing on [0, 1] for weights in 0..1: Newton steps kept inside a bisection bracket.
    double lo = 0.0, hi = 1.0, s = u;
    for (int i = 0; i < 64; ++i) {
        double f = x(s) - u;
        if (std::fabs(f) < 1e-12) break;
        // Keeps the root between lo and hi: x(s) above u means s is too large.
        if (f > 0)
            hi = s;
        else
            lo = s;
        double d = dx(s);
        // The slope can vanish, for instance at s = 0 with w0 = 0. The value -1 lies outside the
        // bracket and so forces a bisection step.
        double next = d > 1e-12 ? s - f / d : -1.0;
        s = (next > lo && next < hi) ? next : 0.5 * (lo + hi);
        if (hi - lo < 1e-14) break;
    }
    return s;
}

float EvaluateSegment(const Keyframe& k0, const Keyframe& k1, float time) {
    double dt = static_cast<double>(k1.time) - k0.time;
    if (dt <= 0) return k1.value;
    // A non-finite tangent on either side makes a step: the earlier value holds until the next
    // key's time.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    double u = (time - k0.time) / dt;
    // Tangents are slopes per second, while the polynomial runs over u from 0 to 1. A slope of 2
    // on a segment of 0.5 seconds becomes 1.
    double m0 = static_cast<double>(k0.outTangent) * dt;
    double m1 = static_cast<double>(k1.inTangent) * dt;
    double v0 = k0.value, v1 = k1.value;

    bool outW = HasFlag(k0.weightedMode, WeightedMode::Out);
    bool inW = HasFlag(k1.weightedMode, WeightedMode::In);
    double w0 = outW ? std::clamp(static_cast<double>(k0.outWeight), 0.0, 1.0) : kThird;
    double w1 = inW ? std::clamp(static_cast<double>(k1.inWeight), 0.0, 1.0) : kThird;
    // With both weights at one third, x(s) reduces to s, so the Hermite form gives the same curve
    // without solving for time.
    if (!outW && !inW) {
        double u2 = u * u, u3 = u2 * u;
        return static_cast<float>((2 * u3 - 3 * u2 + 1) * v0 + (u3 - 2 * u2 + u) * m0 + (u3 - u2) * m1 +
                                  (-2 * u3 + 3 * u2) * v1);
    }
    double s = SolveBezierTime(u, w0, w1);
    double is = 1.0 - s;
    // The inner control values lie along the tangents at the weighted distance: v0 = 0, m0 = 3 and
    // w0 = 1/3 give p1 = 1.
    double p1 = v0 + w0 * m0;
    double p2 = v1 - w1 * m1;
    return static_cast<float>(v0 * is * is * is + 3 * p1 * is * is * s + 3 * p2 * is * s * s +
                              v1 * s * s * s);
}

}  // namespace

Curve::Curve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

Curve Curve::Constant(float timeStart, float timeEnd, float value) {
    return Curve({Keyframe(timeStart, value), Keyframe(timeEnd, value)});
}

Curve Curve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero below, so a single key remains and valueEnd is dropped.
    if (timeStart == timeEnd) return Curve({Keyframe(timeStart, valueStart)});
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    // Equal slopes at both facing sides make the cubic a straight line: from (0, 0) to (2, 4) the
    // slope is 2 and time 1 gives 2.
    return Curve({Keyframe(timeStart, valueStart, 0, slope), Keyframe(timeEnd, valueEnd, slope, 0)});
}

Curve Curve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return Curve({Keyframe(timeStart, valueStart)});
    // Zero slopes flatten both ends, so a quarter of the time covers about 0.156 of the change.
    return Curve({Keyframe(timeStart, valueStart, 0, 0), Keyframe(timeEnd, valueEnd, 0, 0)});
}

void Curve::SetKeys(std::vector<Keyframe> keys) {
    // Unlike AddKey, this keeps keys with equal times, in the order given. Evaluate at that time
    // uses the last of them, which gives a jump in value.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    keys_ = std::move(keys);
}

int Curve::AddKey(const Keyframe& key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    // Only exactly equal times count as duplicates.
    if (it != keys_.end() && it->time == key.time) return -1;
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

int Curve::AddKey(float time, float value) {
    return AddKey(Keyframe(time, value));
}

void Curve::RemoveKey(int index) {
    if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
}

float Curve::duration() const {
    return keys_.size() < 2 ? 0.0f : keys_.back().time - keys_.front().time;
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1) return keys_.front().value;
    const float first = keys_.front().time, last = keys_.back().time;
    const double len = static_cast<double>(last) - first;
    // The end times themselves are not wrapped. With keys from 1 to 3 and Loop, time 3 gives the
    // last key's value, while 3.5 becomes 1 + 0.5 = 1.5.
    if (time < first || time > last) {
        AnimWrapMode mode = time < first ? preWrapMode : postWrapMode;
        if (len > 0 && mode == AnimWrapMode::Loop)
            time = static_cast<float>(first + RepeatD(static_cast<double>(time) - first, len));
        else if (len > 0 && mode == AnimWrapMode::PingPong)
            time = static_cast<float>(first + PingPongD(static_cast<double>(time) - first, len));
        else
            return time < first ? keys_.front().value : keys_.back().value;
        // Rounding back to float may land just outside the range.
        time = std::clamp(time, first, last);
    }
    // Finds the first key strictly after `time`, so a time exactly on an inner key starts the
    // segment that leaves it.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    // Reached when time equals the last key's time, where no later key exists.
    if (it == keys_.end()) return keys_.back().value;
    if (it == keys_.begin()) return keys_.front().value;
    return EvaluateSegment(*(it - 1), *it, time);
}

}  // namespace engine
