/*
 * Brings a horizontal scroll view to rest on an item. Init measures the item and the spacing, and
 * ResetItemNormals turns these into a list of normalised positions, so Init has to come first.
 * Slow drag ends and slow value changes start Co_Snap, and GoItemPos moves to a chosen index. Both
 * write through SetOwnPosition, which lets OnValueChangedStep tell the view's own moves from
 * others. `_isOnDrag` and `_coSnap` hold off a new snap from value changes during a drag or a
 * running snap.
 */
#include "foundation/ui/snap_scroll_view.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/layout_rebuilder.h"

namespace Orbisk::UI {

void SnapScrollView::RemapReferences(const engine::CloneMap& map) {
    ScrollView::RemapReferences(map);
    map.Remap(HLG_Contents);
    map.Remap(RTF_Item);
    OnBeginScrollEvent.Remap(map);
    OnEndedScrollEvent.Remap(map);
    OnChangeItemIndexEvent.Remap(map);
}

float SnapScrollView::ViewportWidth() const {
    engine::RectTransform* v = viewRect();
    return v ? v->rect().width : 0.0f;
}

void SnapScrollView::Init() {
    if (_isInited) return;
    _isInited = true;
    _itemWidth = RTF_Item ? RTF_Item->rect().width : 0.0f;
    // Side space that centres one item in the viewport: a viewport of 1000 and an item of 400 give
    // 300.
    _padding = (ViewportWidth() - _itemWidth) * 0.5f;
    _spacing = HLG_Contents ? HLG_Contents->spacing : 0.0f;
    // The listener is bound to this object; a copy starts with `_isInited` false and adds its own
    // when its Init is called.
    onValueChanged.AddListener([this](engine::Vector2) { OnValueChangedStep(); });
}

void SnapScrollView::SetOwnPosition(float value) {
    SetHorizontalNormalizedPosition(value);
    // Read back instead of taken from `value`, so that OnValueChangedStep compares with what the
    // scroll view itself reports.
    _ownPosition = horizontalNormalizedPosition();
    _hasOwnPosition = true;
}

void SnapScrollView::ResetItemNormals() {
    // The content width read below depends on the layout, so the layout is brought up to date
    // first.
    if (content) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content.get());
    const float c = content ? content->rect().width : 0.0f;
    const float v = ViewportWidth();
    const float step = _itemWidth + _spacing;
    const float l = c - _padding;
    _itemNormlas.clear();
    if (l <= 0) return;
    // Before layout (no item width) there is nothing to measure; stepping by 0 would never end.
    if (step <= 0) return;
    const float range = c - v;
    // Normalised position 1 stands for `range` units of scrolling: with a step of 420 and content
    // 840 wider than the viewport, k = 1 gives 420 / 840 = 0.5.
    for (int k = 0; static_cast<float>(k) * step < l; ++k)  // content no wider than the view: all at 0
        _itemNormlas.push_back(range > 0 ? static_cast<float>(k) * step / range : 0.0f);
}

void SnapScrollView::GoItemPos(int itemIndex, bool immediate) {
    if (itemIndex < 0 || itemIndex >= static_cast<int>(_itemNormlas.size())) return;
    if (immediate) {
        // Keeps a value change raised during the jump from starting a snap; a report that comes
        // later is caught by the remembered own position.
        _isOnDrag = true;
        SetOwnPosition(_itemNormlas[static_cast<size_t>(itemIndex)]);
        _isOnDrag = false;
        SetItemIndex(itemIndex);
        return;
    }
    StartRoutine(Co_GoItemPos(itemIndex));
}

void SnapScrollView::SetItemIndex(int index) {
    if (index == _itemIndex) return;
    // Stored before the event, so a listener that reads ItemIndex sees the new index.
    _itemIndex = index;
    OnChangeItemIndexEvent.Invoke(index);
}

void SnapScrollView::OnBeginDrag(engine::PointerEventData& e) {
    if (DragLock) return;
    OnBeginScrollEvent.Invoke();
    _isOnDrag = true;
    // Once the own position is forgotten, the coasting after this drag can start a snap wherever
    // it slows down.
    _hasOwnPosition = false;
    if (_coSnap) {
        StopRoutine(_coSnap);
        _coSnap = {};
    }
    ScrollView::OnBeginDrag(e);
}

void SnapScrollView::OnDrag(engine::PointerEventData& e) {
    if (DragLock) return;
    ScrollView::OnDrag(e);
}

void SnapScrollView::OnEndDrag(engine::PointerEventData& e) {
    if (DragLock) return;
    _isOnDrag = false;
    ScrollView::OnEndDrag(e);
    const float vx = velocity().x;
    // With the default limits, a release at speed 5 snaps at once, one at 50 snaps on the next
    // reported move, and one at 500 coasts until it has slowed to 200.
    if (-_snapThreshold <= vx && vx < _snapThreshold) StartSnap();
}

void SnapScrollView::OnValueChangedStep() {
    if (_coSnap || _isOnDrag) return;
    // The scroll view reports moves a frame late; the ones this view made itself start no snap.
    if (_hasOwnPosition && std::fabs(horizontalNormalizedPosition() - _ownPosition) < 1e-6f) return;
    const float vx = velocity().x;
    if (-_snapLimitVelocity <= vx && vx <= _snapLimitVelocity) StartSnap();
}

void SnapScrollView::StartSnap() {
    engine::RoutineHandle h = StartRoutine(Co_Snap());
    // A routine that is not running leaves an empty handle, because a set `_coSnap` would keep
    // OnValueChangedStep from starting a snap.
    _coSnap = h.IsRunning() ? h : engine::RoutineHandle();
}

engine::Routine SnapScrollView::Co_Snap() {
    const float from = horizontalNormalizedPosition();
    if (_itemNormlas.empty()) {  // nothing to land on
        _coSnap = {};
        OnEndedScrollEvent.Invoke();
        co_return;
    }
    size_t nearest = 0;
    // The strict comparison keeps the lower index on a tie: from 0.25, with positions 0 and 0.5,
    // index 0 wins.
    for (size_t i = 1; i < _itemNormlas.size(); ++i)
        if (std::fabs(_itemNormlas[i] - from) < std::fabs(_itemNormlas[nearest] - from)) nearest = i;
    SetItemIndex(static_cast<int>(nearest));
    const float target = _itemNormlas[nearest];
    const float dist = target - from;
    float timer = 0;
    while (timer < _snapLimitDuration) {
        SetOwnPosition(from + _curve.Evaluate(timer / _snapLimitDuration) * dist);
        co_yield nullptr;
        timer += static_cast<float>(engine::Time::deltaTime());
    }
    // The loop ends without drawing the frame that reaches the duration, so the exact target is
    // set last.
    SetOwnPosition(target);
    // Cleared before the event, so a move made by a listener is not ignored as if this snap were
    // still running.
    _coSnap = {};
    OnEndedScrollEvent.Invoke();
}

// Relies on GoItemPos having checked `newItemIndex`. Unlike Co_Snap, it changes the item index
// only on arrival and does not raise OnEndedScrollEvent.
engine::Routine SnapScrollView::Co_GoItemPos(int newItemIndex) {
    // From the current item's position; the live position when the current index is not in the list.
    const float begin = _itemIndex >= 0 && _itemIndex < static_cast<int>(_itemNormlas.size())
                            ? _itemNormlas[static_cast<size_t>(_itemIndex)]
                            : horizontalNormalizedPosition();
    const float target = _itemNormlas[static_cast<size_t>(newItemIndex)];
    constexpr float kDuration = 0.25f;
    float timer = 0;
    while (timer < kDuration) {
        SetOwnPosition(begin + _curve.Evaluate(timer / kDuration) * (target - begin));
        co_yield nullptr;
        timer += static_cast<float>(engine::Time::deltaTime());
    }
    SetOwnPosition(target);
    SetItemIndex(newItemIndex);
}

}  // namespace Orbisk::UI
