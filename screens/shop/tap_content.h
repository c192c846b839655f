#pragma once
// `TapContent`: the content of one shop tab: a snapping horizontal row of pages laid side by side
// after a margin, as many as the tab's rows need (copies of the first page are made on demand).
#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "foundation/ui/behaviour_base.h"
#include "foundation/ui/snap_scroll_view.h"
#include "framework/statics/skin.h"
#include "screens/shop/tap_page.h"

class TapContent : public Orbisk::Util::BehaviourBase {
  public:
    ENGINE_CLONEABLE(TapContent)
    void RemapReferences(const engine::CloneMap& map) override;

    /* AUTHORED */
    engine::Ref<Orbisk::UI::SnapScrollView> _scrollRect;
    engine::Ref<engine::RectTransform> _rtfScrollContents;
    std::vector<engine::Ref<TapPage>> _pages;  // at least one: the template
    float _pageSpacing = 50;                   // canvas units before the first page and after the last

    /* STATE */
    std::vector<const Orbisk::Statics::Skin*> _skins;
    Orbisk::Statics::ETapType TapType() const { return _tapType; }
    int TapIndex() const { return _tapIndex; }

    // Lays out the pages for `skins` (already in display order) and jumps to the first page.
    void SetView(Orbisk::Statics::ETapType tapType, int tapIndex,
                 const std::vector<const Orbisk::Statics::Skin*>& skins,
                 const std::function<void(TapPageItem*)>& onClickTapPageItem);
    // A copy of the first page under the same parent, added to `_pages` (nullptr without a template).
    TapPage* AppendPage();
    // Refreshes every active page.
    void RefreshView();

  private:
    Orbisk::Statics::ETapType _tapType = Orbisk::Statics::ETapType::Unknown;
    int _tapIndex = -1;
};
