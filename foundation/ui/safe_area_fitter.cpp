/*
 * Turns the safe area into fractions of the screen size and applies them as anchors. The first
 * fitter to reach LateUpdate in a frame refreshes the shared figures through CalcRatio. Each
 * fitter then compares its own stampSet with the shared stampCalc and calls SetRatio when it is
 * behind.
 */
#include "foundation/ui/safe_area_fitter.h"

#include "engine/core/object.h"
#include "engine/core/reset_registry.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"

namespace Orbisk::UI::Util {

SafeAreaFitter::Shared& SafeAreaFitter::S() {
    static Shared s;
    static const engine::RegisteredReset reset{"Orbisk::UI::Util::SafeAreaFitter", [] { s = Shared{}; }};
    return s;
}

void SafeAreaFitter::Awake() {
    rectTransform = dynamic_cast<engine::RectTransform*>(transform());
}

void SafeAreaFitter::LateUpdate() {
    double now = engine::Time::unscaledTime();
    if (now > S().stampUpdate) {
        S().stampUpdate = now;
        CalcRatio(now);
    }
    // A new fitter starts at -1, so it also picks up figures calculated before it existed.
    if (stampSet < S().stampCalc) SetRatio(now);
}

void SafeAreaFitter::CalcRatio(double stamp) {
    Shared& s = S();
    engine::Rect area = engine::Screen::safeArea();
    float w = static_cast<float>(engine::Screen::width());
    float h = static_cast<float>(engine::Screen::height());
    bool same = area.x == s.safeArea.x && area.y == s.safeArea.y && area.width == s.safeArea.width &&
                area.height == s.safeArea.height && w == s.width && h == s.height;
    // Returning before stampCalc moves keeps the fitters from rewriting their anchors while
    // nothing has changed.
    if (same) return;
    s.stampCalc = stamp;
    s.safeArea = area;
    s.width = w;
    s.height = h;
    s.ratioMin = {area.xMin() / w, area.yMin() / h};
    s.ratioMax = {area.xMax() / w, area.yMax() / h};
}

void SafeAreaFitter::SetRatio(double stamp) {
    // Stamped before the null check, so a fitter without a rectangle does not try again each
    // frame.
    stampSet = stamp;
    engine::RectTransform* r = rectTransform.get();
    if (!r) return;
    const Shared& s = S();
    engine::Vector2 min, max;
    if (!isOuter) {
        min = {Has(Left) ? s.ratioMin.x : 0, Has(Bottom) ? s.ratioMin.y : 0};
        max = {Has(Right) ? s.ratioMax.x : 1, Has(Top) ? s.ratioMax.y : 1};
    } else {
        // Both sides of an axis select the span between them, a single side the strip beyond it.
        // With width 1000 and a safe area from x 50 to 950, Horizontal gives 0.05 to 0.95, Left 0
        // to 0.05 and Right 0.95 to 1.
        float x0 = 0, x1 = 1, y0 = 0, y1 = 1;
        if (Has(Horizontal))
            x0 = s.ratioMin.x, x1 = s.ratioMax.x;
        else if (Has(Left))
            x0 = 0, x1 = s.ratioMin.x;
        else if (Has(Right))
            x0 = s.ratioMax.x, x1 = 1;
        if (Has(Vertical))
            y0 = s.ratioMin.y, y1 = s.ratioMax.y;
        else if (Has(Bottom))
            y0 = 0, y1 = s.ratioMin.y;
        else if (Has(Top))
            y0 = s.ratioMax.y, y1 = 1;
        min = {x0, y0};
        max = {x1, y1};
    }
    r->SetAnchorMin(min);
    r->SetAnchorMax(max);
}

}  // namespace Orbisk::UI::Util
