/*
 * Scales a UI rectangle once, at Start, by the ratio of its parent's size to its own. Both
 * transforms must be rectangles; otherwise an error is logged and the scale stays as it was.
 */
#include "foundation/ui/ui_simple_rect_match_scaler.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace Orbisk::UI {

void UISimpleRectMatchScaler::Start() {
    const std::string tag = "[UISimpleRectMatchScaler.Start] ";
    engine::Transform* parent = transform()->parent();
    if (!parent) return engine::Log::Error(tag + "부모를 찾을 수 없습니다. name: " + gameObject()->name);
    auto* prt = dynamic_cast<engine::RectTransform*>(parent);
    if (!prt)
        return engine::Log::Error(
            tag + "부모가 RectTransform 을 가지고 있지 않습니다. name: " + gameObject()->name);
    auto* rt = dynamic_cast<engine::RectTransform*>(transform());
    if (!rt)
        return engine::Log::Error(
            tag + "이 오브젝트가 RectTransform 을 가지고 있지 않습니다. name: " + gameObject()->name);
    engine::Vector2 p = prt->rect().size(), o = rt->rect().size();
    float s = 1;
    switch (_matchMode) {
        case EMatchMode::Width:
            s = p.x / o.x;
            break;
        case EMatchMode::Height:
            s = p.y / o.y;
            break;
        case EMatchMode::Expand:
            // An own size of 200 x 100 in a parent of 100 x 80 exceeds it by 100 and 20, so width
            // decides and the scale is 0.5. A tie also takes the width.
            s = (o.x - p.x) < (o.y - p.y) ? p.y / o.y : p.x / o.x;
            break;
    }
    transform()->SetLocalScale({s, s, s});
}

}  // namespace Orbisk::UI
