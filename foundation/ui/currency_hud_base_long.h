#pragma once
// `CurrencyHUDBase_Long`: the currency display base that counts in 64-bit integers.
#include <cstdint>

#include "foundation/ui/currency_hud_base.h"

namespace Orbisk::UI {

class CurrencyHUDBase_Long : public CurrencyHUDCore<IntegerCurrency<int64_t>> {
  public:
    void SetIcon(std::shared_ptr<engine::Sprite> icon) { SetIconSprite(std::move(icon)); }
    void SetSpreadPoint_FromWorld(engine::Vector3 worldPos, const engine::Camera* worldCamera,
                                  const engine::RectTransform* uiCanvasRect) {
        SetSpreadPointFromWorld(worldPos, worldCamera, uiCanvasRect);
    }
};

}  // namespace Orbisk::UI
