#pragma once
// `SafeAreaFitter`: anchors its UI rectangle to the screen's safe area (inner) or to the strips
// outside it (outer), by side flags, and follows changes of the safe area or screen size. The
// screen is examined once per frame for all fitters together.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/ui/rect_transform.h"

namespace Orbisk::UI::Util {

class SafeAreaFitter : public engine::Behaviour {
  public:
    ENGINE_CLONEABLE(SafeAreaFitter)
    enum AreaType : int { None = 0, Top = 1, Bottom = 2, Vertical = 3, Left = 4, Right = 8, Horizontal = 12 };

    /* AUTHORED */
    bool isOuter = false;
    int type = Vertical;  // AreaType flags

    void Awake() override;
    void LateUpdate() override;

    // Shared figures (process-wide), read by tests.
    static engine::Vector2 RatioMin() { return S().ratioMin; }
    static engine::Vector2 RatioMax() { return S().ratioMax; }
    static double StampCalc() { return S().stampCalc; }

  private:
    struct Shared {
        double stampUpdate = -1, stampCalc = -1;
        engine::Rect safeArea;
        float width = 0, height = 0;
        engine::Vector2 ratioMin, ratioMax;
    };
    static Shared& S();
    static void CalcRatio(double stamp);
    void SetRatio(double stamp);
    bool Has(int flag) const { return (type & flag) == flag; }

    engine::Ref<engine::RectTransform> rectTransform;
    double stampSet = -1;
};

}  // namespace Orbisk::UI::Util
