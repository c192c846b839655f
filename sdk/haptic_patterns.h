#pragma once
// Haptic patterns of a haptics library: a constant pattern (amplitude and frequency 0..1 for a
// duration in seconds) and an emphasis (one short accent). The local stand-in records every
// request and plays it on the engine's vibration pulses: a constant pattern as one pulse of its
// duration, an emphasis as a 15 ms pulse; the frequency has no effect on this motor.
#include <memory>
#include <string>
#include <vector>

namespace sdk {

struct HapticRequest {
    enum class Kind { Constant, Emphasis };
    Kind kind = Kind::Constant;
    float amplitude = 0;  // 0..1
    float frequency = 0;  // 0..1
    float duration = 0;   // seconds; 0 for an emphasis
    bool operator==(const HapticRequest&) const = default;
};

class HapticPatterns {
  public:
    virtual ~HapticPatterns() = default;
    // The local stand-in unless another was installed.
    static HapticPatterns& Instance();
    // Installs `patterns` (nullptr: a fresh local stand-in on the next Instance()).
    static void SetInstance(std::unique_ptr<HapticPatterns> patterns);

    virtual void PlayConstant(float amplitude, float frequency, float duration) = 0;
    virtual void PlayEmphasis(float amplitude, float frequency) = 0;
};

class LocalHapticPatterns : public HapticPatterns {
  public:
    static constexpr int EMPHASIS_MILLISECONDS = 15;

    void PlayConstant(float amplitude, float frequency, float duration) override;
    void PlayEmphasis(float amplitude, float frequency) override;

    // Every request in order, values clamped as played.
    const std::vector<HapticRequest>& requests() const { return requests_; }
    void Clear() { requests_.clear(); }

  private:
    std::vector<HapticRequest> requests_;
};

// "Constant 0.35 0.25 0.1" / "Emphasis 0.05 0": one request as a line.
std::string Describe(const HapticRequest& r);

}  // namespace sdk
