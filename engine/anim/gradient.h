#pragma once
// `Gradient`: colour over 0..1 from colour keys and alpha keys, blended linearly or held fixed.
#include <vector>

#include "engine/math/color.h"

namespace engine {

struct GradientColorKey {
    Color color = Color::white();  // alpha ignored
    float time = 0;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

enum class GradientMode { Blend, Fixed };

class Gradient {
  public:
    // White, opaque: keys at 0 and 1.
    Gradient();
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    // Colour at `time` (clamped to 0..1). Blend interpolates between the keys around it; Fixed gives
    // the first key at or after it. Before the first key and after the last, that key holds.
    Color Evaluate(float time) const;

    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

    GradientMode mode = GradientMode::Blend;

  private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace engine
