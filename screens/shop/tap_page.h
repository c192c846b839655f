#pragma once
// `TapPage`: one page of a shop tab: a fixed set of cells (its capacity) that shows a run of the
// tab's rows from `_beginIndex`; cells past the end of the rows are hidden.
#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/ui/rect_transform.h"
#include "foundation/ui/behaviour_base.h"
#include "framework/statics/skin.h"
#include "screens/shop/tap_page_item.h"

class TapPage : public Orbisk::Util::BehaviourBase {
  public:
    ENGINE_CLONEABLE(TapPage)
    void RemapReferences(const engine::CloneMap& map) override;

    /* AUTHORED */
    std::vector<engine::Ref<TapPageItem>> _items;  // its length is the page capacity
    engine::Ref<engine::RectTransform> _rtfSelf;

    /* STATE */
    int _beginIndex = 0;
    std::vector<const Orbisk::Statics::Skin*> _skins;

    // Cells 0..n-1 show rows beginIndex.. (n = what is left, at most the capacity); the rest hide.
    void SetView(int beginIndex, const std::vector<const Orbisk::Statics::Skin*>& skins,
                 const std::function<void(TapPageItem*)>& onClickTapPageItem);
    // Refreshes every active cell.
    void RefreshView();
    void SetAnchorPos(float x, float y);
    int ItemsCount() const { return static_cast<int>(_items.size()); }
    // Width and height of the page's rectangle (zero without one).
    engine::Vector2 PageRectSize() const;
};
