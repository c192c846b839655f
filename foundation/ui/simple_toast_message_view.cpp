/*
 * Passes the look, the font and the messages on to the toast item, and itself handles only the
 * placement of the align rectangle and the canvas order. A missing reference turns the matching
 * step into a no-op.
 */
#include "foundation/ui/simple_toast_message_view.h"

#include "engine/core/object.h"

namespace Orbisk::Util::STM {

void SimpleToastMessageView::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_rtfAlign);
    map.Remap(_itemView);
}

void SimpleToastMessageView::Init(engine::Vector2 posOffset, std::shared_ptr<engine::Sprite> bgSprite,
                                  engine::Color bgColor, std::shared_ptr<engine::Font> fontAsset,
                                  std::shared_ptr<engine::Material> fontMaterial) {
    if (_rtfAlign) {
        // The first position is remembered as the base for later calls: a base y of 100 with
        // offset 20 gives 120 on the second call too, not 140.
        if (!_orgAlignPos) _orgAlignPos = _rtfAlign->anchoredPosition();
        _rtfAlign->SetAnchoredPosition(*_orgAlignPos + posOffset);
    }
    if (_itemView)
        _itemView->Init(std::move(bgSprite), bgColor, std::move(fontAsset), std::move(fontMaterial));
}

void SimpleToastMessageView::SetSortingOrder(int order) {
    // Looked up on first need and then kept; a failed lookup is tried again on the next call.
    if (!_canvas) _canvas = gameObject()->GetComponent<engine::Canvas>();
    if (_canvas) _canvas->sortingOrder = order;
}

void SimpleToastMessageView::Show(const std::string& message, std::function<void()> doneCallback) {
    if (_itemView) _itemView->Show(message, std::move(doneCallback));
}

void SimpleToastMessageView::SetFont(std::shared_ptr<engine::Font> fontAsset,
                                     std::shared_ptr<engine::Material> fontMaterial) {
    if (_itemView) _itemView->SetFont(std::move(fontAsset), std::move(fontMaterial));
}

}  // namespace Orbisk::Util::STM
