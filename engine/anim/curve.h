#pragma once
// `Curve`: a keyed animation curve (cubic Hermite segments with in/out tangents, optionally
// weighted keys solved as cubic Beziers in time) with clamp, loop and ping-pong wrapping.
#include <vector>

namespace engine {

// How a curve or clip continues outside its keys. Curves treat Default, Once and ClampForever as
// clamp; a clip playing Once stops at its end, ClampForever holds its last pose and keeps playing.
enum class AnimWrapMode { Default = 0, Once = 1, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

enum class WeightedMode { None = 0, In = 1, Out = 2, Both = 3 };

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;            // slope arriving at the key (value per second); infinity steps
    float outTangent = 0;           // slope leaving the key
    float inWeight = 1.0f / 3.0f;   // 0..1 share of the previous segment's duration
    float outWeight = 1.0f / 3.0f;  // 0..1 share of the next segment's duration
    WeightedMode weightedMode = WeightedMode::None;

    Keyframe() = default;
    Keyframe(float t, float v) : time(t), value(v) {}
    Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
    Keyframe(float t, float v, float in, float out, float inW, float outW)
        : time(t), value(v), inTangent(in), outTangent(out), inWeight(inW), outWeight(outW) {}
};

class Curve {
  public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys);

    static Curve Constant(float timeStart, float timeEnd, float value);
    static Curve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static Curve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // Value at `time`; 0 without keys, the key's value with one key.
    float Evaluate(float time) const;

    /* KEYS (kept sorted by time) */
    const std::vector<Keyframe>& keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);
    // Index of the new key, or -1 when a key already sits at that time.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value);
    void RemoveKey(int index);
    int length() const { return static_cast<int>(keys_.size()); }

    // Time of the last key minus time of the first (0 with fewer than two keys).
    float duration() const;
    float firstTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float lastTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    AnimWrapMode preWrapMode = AnimWrapMode::Clamp;
    AnimWrapMode postWrapMode = AnimWrapMode::Clamp;

  private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
