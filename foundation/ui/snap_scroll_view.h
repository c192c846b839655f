#pragma once
// `Orbisk::UI::SnapScrollView`: a horizontal scroll view over a row of equally wide items that
// glides to the nearest item when released slowly or when its coasting slows down, so one item
// sits centred in the viewport. Main thread only.
#include <vector>

#include "engine/anim/curve.h"
#include "engine/core/ref.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_event.h"

namespace Orbisk::UI {

class SnapScrollView : public engine::ScrollView {
  public:
    SnapScrollView() = default;
    // Copies keep the settings and scene-bound listeners, not the running state.
    SnapScrollView(const SnapScrollView& o)
        : ScrollView(o),
          HLG_Contents(o.HLG_Contents),
          RTF_Item(o.RTF_Item),
          _curve(o._curve),
          _snapLimitVelocity(o._snapLimitVelocity),
          _snapLimitDuration(o._snapLimitDuration),
          _snapThreshold(o._snapThreshold),
          OnBeginScrollEvent(o.OnBeginScrollEvent),
          OnEndedScrollEvent(o.OnEndedScrollEvent),
          OnChangeItemIndexEvent(o.OnChangeItemIndexEvent),
          DragLock(o.DragLock) {}
    ENGINE_CLONEABLE(SnapScrollView)
    void RemapReferences(const engine::CloneMap& map) override;

    /* SETTINGS (scene-authored) */
    engine::Ref<engine::HorizontalLayoutGroup> HLG_Contents;  // may be absent (spacing 0)
    engine::Ref<engine::RectTransform> RTF_Item;              // one item; its width is the item width
    engine::Curve _curve = engine::Curve::EaseInOut(0, 0, 1, 1);
    float _snapLimitVelocity = 200;    // canvas units per second
    float _snapLimitDuration = 0.25f;  // seconds
    float _snapThreshold = 10;

    /* EVENTS */
    engine::UIEvent<> OnBeginScrollEvent;
    engine::UIEvent<> OnEndedScrollEvent;
    engine::UIEvent<int> OnChangeItemIndexEvent;

    bool DragLock = false;  // while true, drags are ignored entirely
    bool IsInited() const { return _isInited; }
    int ItemIndex() const { return _itemIndex; }
    int TotalItemCount() const { return static_cast<int>(_itemNormlas.size()); }
    const std::vector<float>& ItemNormals() const { return _itemNormlas; }

    // Once: measures item width, side padding and spacing, and starts snapping on slow scrolls.
    void Init();
    // Rebuilds the content's layout and the normalised position of every item.
    void ResetItemNormals();
    // Out-of-range indices are ignored; immediate jumps, otherwise glides (0.25 s).
    void GoItemPos(int itemIndex, bool immediate);
    // Raises OnChangeItemIndexEvent when the index changes.
    void SetItemIndex(int index);

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;

  private:
    void OnValueChangedStep();
    void StartSnap();
    engine::Routine Co_Snap();
    engine::Routine Co_GoItemPos(int newItemIndex);
    float ViewportWidth() const;
    void SetOwnPosition(float value);

    float _itemWidth = 0;
    float _spacing = 0;
    float _padding = 0;
    std::vector<float> _itemNormlas;
    bool _isOnDrag = false;
    engine::RoutineHandle _coSnap;
    bool _isInited = false;
    int _itemIndex = 0;
    float _ownPosition = 0;  // the last position this view set itself
    bool _hasOwnPosition = false;
};

}  // namespace Orbisk::UI
