/*
 * Maps a run of the tab's rows onto a fixed set of cells, and reports the page's size so that
 * TapContent can place the next page beside it.
 */
#include "screens/shop/tap_page.h"

#include <algorithm>

#include "engine/core/object.h"

void TapPage::RemapReferences(const engine::CloneMap& map) {
    for (auto& item : _items) map.Remap(item);
    map.Remap(_rtfSelf);
}

void TapPage::SetView(int beginIndex, const std::vector<const Orbisk::Statics::Skin*>& skins,
                      const std::function<void(TapPageItem*)>& onClickTapPageItem) {
    _beginIndex = beginIndex;
    _skins = skins;
    // 14 rows, beginIndex 12 and 6 cells give n = 2: cells 0 and 1 show rows 12 and 13, the other
    // four hide. A beginIndex past the end gives 0 instead of a negative count.
    const int n = std::clamp(static_cast<int>(skins.size()) - beginIndex, 0, ItemsCount());
    for (int i = 0; i < ItemsCount(); ++i) {
        TapPageItem* item = _items[static_cast<size_t>(i)].get();
        if (!item) continue;
        item->gameObject()->SetActive(i < n);
        if (i < n)
            item->SetView(i, beginIndex + i, skins[static_cast<size_t>(beginIndex + i)], onClickTapPageItem);
    }
}

// Hidden cells are passed over, as they may still hold a row from an earlier SetView.
void TapPage::RefreshView() {
    for (auto& item : _items)
        if (item && item->gameObject()->activeSelf()) item->RefreshView();
}

void TapPage::SetAnchorPos(float x, float y) {
    if (_rtfSelf) _rtfSelf->SetAnchoredPosition({x, y});
}

engine::Vector2 TapPage::PageRectSize() const {
    if (!_rtfSelf) return {0, 0};
    const auto r = _rtfSelf->rect();
    return {r.width, r.height};
}
