/*
 * Builds the loading view prefab in code: a root canvas carrying two overlays of the same
 * structure, one with a 512 unit picture and one with a 128 unit picture. BuildOverlay returns the
 * parts of an overlay as a ScreenInfo, which BuildSimpleLoadingView stores in the view component.
 * Both overlays start switched off, so a fresh view shows nothing until one is activated.
 */
#include "content/foundation_templates.h"

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_group.h"
#include "foundation/ui/simple_loading_view.h"

namespace content {
namespace {

// The cast relies on CreateWith<RectTransform> giving the new object that kind of transform.
engine::RectTransform* Stretched(const char* name, engine::Transform* parent) {
    auto* rt = static_cast<engine::RectTransform*>(
        engine::Object::CreateWith<engine::RectTransform>(name, parent)->transform());
    rt->StretchToParent();
    return rt;
}

// One overlay: a stretched group with a dimming image and a centred picture.
Orbisk::Util::SimpleLoadingView::ScreenInfo BuildOverlay(const char* name, engine::Transform* parent,
                                                         float pictureSize) {
    Orbisk::Util::SimpleLoadingView::ScreenInfo info;
    engine::RectTransform* self = Stretched(name, parent);
    info.Self = self->gameObject();
    info.CanvasGroup = self->gameObject()->AddComponent<engine::UIGroup>();
    engine::RectTransform* dimd = Stretched("Dimd", self);
    info.Dimd = dimd->gameObject()->AddComponent<engine::Image>();
    auto* pic = static_cast<engine::RectTransform*>(
        engine::Object::CreateWith<engine::RectTransform>("Thumbnail", self)->transform());
    pic->SetSizeDelta({pictureSize, pictureSize});
    info.Thumbnail = pic->gameObject()->AddComponent<engine::Image>();
    // Only the picture gives up raycasts; the dimming image behind it keeps its default setting.
    info.Thumbnail->raycastTarget = false;
    info.ThumbnailRtf = pic;
    // Switching off the group's own object hides the dimming image and the picture with it.
    self->gameObject()->SetActive(false);
    return info;
}

engine::Object* BuildSimpleLoadingView() {
    engine::Object* root = engine::Object::CreateWith<engine::RectTransform>("SimpleLoadingView");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = 32000;  // above every screen of the game
    auto* view = root->AddComponent<Orbisk::Util::SimpleLoadingView>();
    view->_fullOfScreen = BuildOverlay("FullOfScreen", root->transform(), 512);
    view->_partsOfScreen = BuildOverlay("PartsOfScreen", root->transform(), 128);
    return root;
}

}  // namespace

void RegisterFoundationTemplates() {
    engine::Resources::RegisterPrefab("SimpleLoadingView", BuildSimpleLoadingView);
}

}  // namespace content
