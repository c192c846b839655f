/*
 * Binds the shared display to plain integers: the arithmetic turns a gain into a running share, a
 * rounded shown value and a number of flying pieces, and the class opens the core's protected
 * setters to callers.
 */
#pragma once
// `CurrencyHUDBase`: the currency display base that counts in 32-bit integers (pending gains in
// floats, the shown value rounded halves to even). Concrete displays derive from it.
#include <cmath>
#include <cstdint>
#include <string>

#include "foundation/ui/currency_hud_core.h"

namespace Orbisk::UI {

// Arithmetic of the 32- and 64-bit displays.
template <class I>
struct IntegerCurrency {
    using Value = I;
    using Current = float;
    // Halves go to the even neighbour under the default rounding mode: 10 + 2.5 gives 12, 11 + 2.5
    // gives 14.
    static Value Settle(Value value, float currentSum) {
        return static_cast<Value>(
            std::nearbyint(static_cast<double>(value) + static_cast<double>(currentSum)));
    }
    static float CurrentAt(Value target, float elapsed, float duration) {
        return static_cast<float>(target) * elapsed / duration;
    }
    // Clamped while still a double, so a huge gain cannot overflow the cast; at 0.8 per unit and
    // limits 1 to 30, 10 gives 8 and 100 gives 30.
    static int Pieces(Value target, float perValue, int min, int max) {
        double n = std::nearbyint(static_cast<double>(perValue) * static_cast<double>(target));
        return n < min ? min : (n > max ? max : static_cast<int>(n));
    }
    static std::string ToString(Value v) { return std::to_string(v); }
};

class CurrencyHUDBase : public CurrencyHUDCore<IntegerCurrency<int32_t>> {
  public:
    void SetIcon(std::shared_ptr<engine::Sprite> icon) { SetIconSprite(std::move(icon)); }
    void SetSpreadPoint_FromWorld(engine::Vector3 worldPos, const engine::Camera* worldCamera,
                                  const engine::RectTransform* uiCanvasRect) {
        SetSpreadPointFromWorld(worldPos, worldCamera, uiCanvasRect);
    }
    // With a minimum of 0 a small gain may get no pieces and then counts on its own.
    void SetFxCountInfo(int min, int max, float countPerValue) {
        _minFxMaxCountPerObtain = min;
        _maxFxMaxCountPerObtain = max;
        _fxCountPerValue = countPerValue;
    }
    int MinFxMaxCountPerObtain() const { return _minFxMaxCountPerObtain; }
    int MaxFxMaxCountPerObtain() const { return _maxFxMaxCountPerObtain; }
    float FxCountPerValue() const { return _fxCountPerValue; }
};

}  // namespace Orbisk::UI
