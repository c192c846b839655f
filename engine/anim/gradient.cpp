/*
 * Turns a time into a colour by sampling two independent key lists, one for rgb and one for alpha,
 * and joining the results. Both constructors go through SetKeys, which sorts the lists; the
 * sampling relies on that order.
 */
#include "engine/anim/gradient.h"

#include <algorithm>

namespace engine {

namespace {

// Evaluates one channel list: keys sorted by time, `get` reads a key's value.
template <class K, class V, class Get>
V Sample(const std::vector<K>& keys, float t, GradientMode mode, V fallback, Get get) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    // The early returns leave front.time < t < back.time, so the loop stops at a valid i with
    // keys[i - 1].time < t <= keys[i].time.
    size_t i = 1;
    while (i < keys.size() && keys[i].time < t) ++i;
    const K& a = keys[i - 1];
    const K& b = keys[i];
    if (mode == GradientMode::Fixed) return get(b);
    float span = b.time - a.time;
    // With keys at 0.2 and 0.6, t = 0.3 gives 0.1 / 0.4, a quarter of the way from a to b.
    float f = span > 0 ? (t - a.time) / span : 1.0f;
    return get(a) + (get(b) - get(a)) * f;
}

}  // namespace

Gradient::Gradient() : Gradient({{Color::white(), 0}, {Color::white(), 1}}, {{1, 0}, {1, 1}}) {}

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    // Stable, so keys that share a time keep the caller's order: the first ends the blend before
    // that time, the last begins the one after it.
    std::stable_sort(colorKeys.begin(), colorKeys.end(),
                     [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(),
                     [](const GradientAlphaKey& a, const GradientAlphaKey& b) { return a.time < b.time; });
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    float t = std::clamp(time, 0.0f, 1.0f);
    Color rgb = Sample(colorKeys_, t, mode, Color::white(),
                       [](const GradientColorKey& k) { return Color(k.color.r, k.color.g, k.color.b, 0); });
    float a = Sample(alphaKeys_, t, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return {rgb.r, rgb.g, rgb.b, a};
}

}  // namespace engine
