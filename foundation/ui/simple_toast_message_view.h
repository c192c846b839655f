#pragma once
// `SimpleToastMessageView`: the root of the toast template: the align rectangle within which the
// toast sits, the toast item, and the canvas whose sorting order the settings give.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "foundation/ui/simple_toast_message_item_view.h"

namespace Orbisk::Util::STM {

class SimpleToastMessageView : public engine::Behaviour {
  public:
    ENGINE_CLONEABLE(SimpleToastMessageView)
    void RemapReferences(const engine::CloneMap& map) override;

    /* AUTHORED */
    engine::Ref<engine::RectTransform> _rtfAlign;
    engine::Ref<SimpleToastMessageItemView> _itemView;

    // Places the align rectangle at its first-found position plus `posOffset` (repeats do not add up).
    void Init(engine::Vector2 posOffset, std::shared_ptr<engine::Sprite> bgSprite, engine::Color bgColor,
              std::shared_ptr<engine::Font> fontAsset, std::shared_ptr<engine::Material> fontMaterial);
    // Nothing without a canvas on this object.
    void SetSortingOrder(int order);
    void Show(const std::string& message, std::function<void()> doneCallback);
    void SetFont(std::shared_ptr<engine::Font> fontAsset, std::shared_ptr<engine::Material> fontMaterial);
    SimpleToastMessageItemView* Item() const { return _itemView.get(); }

  private:
    std::optional<engine::Vector2> _orgAlignPos;
    engine::Ref<engine::Canvas> _canvas;
};

}  // namespace Orbisk::Util::STM
