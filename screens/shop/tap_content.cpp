/*
 * Cuts a tab's rows into consecutive runs, hands each run to a page and lines the pages up from
 * left to right. Pages are kept between calls: a later SetView refills them, copies the first one
 * when they run short and hides the surplus. Refreshing redraws the active pages without laying
 * them out again.
 */
#include "screens/shop/tap_content.h"

#include "engine/core/object.h"

void TapContent::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_scrollRect);
    map.Remap(_rtfScrollContents);
    for (auto& page : _pages) map.Remap(page);
}

TapPage* TapContent::AppendPage() {
    if (_pages.empty() || !_pages.front()) return nullptr;
    engine::Object* first = _pages.front()->gameObject();
    engine::Object* copy = engine::Object::Instantiate(first, first->transform()->parent());
    // The copy may still show the first page's rows; SetView overwrites them right after this
    // call.
    TapPage* page = copy ? copy->GetComponent<TapPage>() : nullptr;
    if (page) _pages.emplace_back(page);
    return page;
}

void TapContent::SetView(Orbisk::Statics::ETapType tapType, int tapIndex,
                         const std::vector<const Orbisk::Statics::Skin*>& skins,
                         const std::function<void(TapPageItem*)>& onClickTapPageItem) {
    _tapType = tapType;
    _tapIndex = tapIndex;
    _skins = skins;

    float x = _pageSpacing;
    int next = 0;
    int remaining = static_cast<int>(skins.size());
    size_t used = 0;
    // With 14 rows and pages of 6 cells, the pages begin at rows 0, 6 and 12 while `remaining`
    // goes 14, 8, 2, -4. If each page is 600 wide, they stand at x 50, 650 and 1250 with the
    // default margin, and the content becomes 1900 wide.
    while (remaining > 0) {
        TapPage* page = used < _pages.size() ? _pages[used].get() : AppendPage();
        if (!page) break;
        const int capacity = page->ItemsCount();
        if (capacity <= 0) break;  // a page without cells would never use up the rows
        page->gameObject()->SetActive(true);
        page->SetView(next, skins, onClickTapPageItem);
        page->SetAnchorPos(x, 0);
        next += capacity;
        remaining -= capacity;
        x += page->PageRectSize().x;
        ++used;
    }
    for (size_t i = used; i < _pages.size(); ++i)
        if (_pages[i]) _pages[i]->gameObject()->SetActive(false);

    if (_rtfScrollContents) {
        const engine::Vector2 size = _rtfScrollContents->sizeDelta();
        _rtfScrollContents->SetSizeDelta({x + _pageSpacing, size.y});
    }
    if (_scrollRect) {
        _scrollRect->Init();
        _scrollRect->ResetItemNormals();
        _scrollRect->GoItemPos(0, true);
    }
}

void TapContent::RefreshView() {
    for (auto& page : _pages)
        if (page && page->gameObject()->activeSelf()) page->RefreshView();
}
