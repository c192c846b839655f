/*
 * Builds the toast prefab in code: an overlay canvas, a fixed align rectangle, and inside it an
 * item with background, fade group and message text. The builder wires these parts into the item
 * view, then the item view into the view on the root, and returns that root. Registration hands
 * over the builder function under the prefab's name, not a finished object.
 */
#include "content/foundation_b_templates.h"

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "foundation/ui/simple_toast_message_view.h"

namespace content {
namespace {

engine::RectTransform* NewRect(const char* name, engine::Transform* parent) {
    return static_cast<engine::RectTransform*>(
        engine::Object::CreateWith<engine::RectTransform>(name, parent)->transform());
}

// A screen canvas with the align rectangle near the bottom centre; the toast item rises inside it.
engine::Object* BuildSimpleToastMessageView() {
    using namespace Orbisk::Util::STM;
    engine::Object* root = engine::Object::CreateWith<engine::RectTransform>("SimpleToastMessageView");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;

    engine::RectTransform* align = NewRect("Align", root->transform());
    // Equal anchors pin a fixed 600 x 200 rectangle to the bottom centre, so its size and distance
    // from the edge do not follow the screen's shape.
    align->SetAnchors({0.5f, 0}, {0.5f, 0});
    align->SetSizeDelta({600, 200});
    align->SetAnchoredPosition({0, 240});

    engine::RectTransform* item = NewRect("Item", align);
    item->SetSizeDelta({560, 72});
    item->SetAnchoredPosition({0, 120});
    auto* bg = item->gameObject()->AddComponent<engine::Image>();
    bg->raycastTarget = false;
    auto* group = item->gameObject()->AddComponent<engine::UIGroup>();
    // A new item is fully transparent, so it stays unseen until the alpha of this group is raised;
    // it also lets touches through.
    group->alpha = 0;
    group->blocksRaycasts = false;

    engine::RectTransform* msg = NewRect("Message", item);
    msg->StretchToParent();
    auto* text = msg->gameObject()->AddComponent<engine::Text>();
    text->fontSize = 30;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->raycastTarget = false;

    auto* itemView = item->gameObject()->AddComponent<SimpleToastMessageItemView>();
    itemView->_imageBg = bg;
    itemView->_tmpMessage = text;
    itemView->_canvasGroup = group;
    itemView->_rtfSelf = item;
    itemView->_curve = engine::Curve::EaseInOut(0, 0, 1, 1);

    auto* view = root->AddComponent<SimpleToastMessageView>();
    view->_rtfAlign = align;
    view->_itemView = itemView;
    return root;
}

}  // namespace

void RegisterFoundationBTemplates() {
    engine::Resources::RegisterPrefab("SimpleToastMessageView", BuildSimpleToastMessageView);
}

}  // namespace content
