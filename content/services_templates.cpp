/*
 * Builds two popups in code, one for being offline and one for an app update, and registers them
 * as prefabs. Both start from the same canvas with backdrop and panel, put the view script on the
 * root and the texts and buttons under the panel, then store these parts in the view's fields. A
 * click on any of the buttons ends in the view's OnButtonEvent, which is told the button that was
 * pressed.
 */
#include "content/services_templates.h"

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/services/app_update_notify_popup_view.h"
#include "framework/services/offline_checker_view.h"
#include "framework/statics/extension_method.h"

namespace content {
namespace {

using engine::Color;
using engine::Object;
using engine::RectTransform;
using engine::Vector2;

// CreateWith makes the object with a RectTransform as its transform, which is what makes the
// static_cast valid; a plain Object::Create would not do.
RectTransform* Rect(const char* name, engine::Transform* parent, Vector2 size, Vector2 pos = {0, 0}) {
    auto* rt = static_cast<RectTransform*>(Object::CreateWith<RectTransform>(name, parent)->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

// A screen-overlay canvas above the game's screens, with a dimmed backdrop and a centred panel.
RectTransform* PopupRoot(const char* name, Object** rootOut) {
    // Two results are needed: the panel is returned as the parent for the contents, while rootOut
    // receives the canvas object that carries the view script and is the prefab's result. rootOut
    // must not be null.
    Object* root = Object::CreateWith<RectTransform>(name);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = 31000;
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {720, 1280};
    // Weighs width and height equally when the screen's shape differs from 720 x 1280. A screen of
    // 1440 x 2560 has the same shape, so everything doubles.
    scaler->matchWidthOrHeight = 0.5f;
    auto* dim = static_cast<RectTransform*>(
        Object::CreateWith<RectTransform>("Dimd", root->transform())->transform());
    dim->StretchToParent();
    dim->gameObject()->AddComponent<engine::Image>()->SetColor(Color(0, 0, 0, 0.6f));
    // Created after the backdrop, as a later sibling, so the panel is drawn over the dimming.
    RectTransform* panel = Rect("Panel", root->transform(), {560, 420});
    panel->gameObject()->AddComponent<engine::Image>()->SetColor(Color(1, 1, 1, 1));
    *rootOut = root;
    return panel;
}

// The text takes no raycasts, because on a button it covers the whole face and would otherwise
// stand in front of the image that receives the tap.
engine::Text* Label(const char* name, engine::Transform* parent, Vector2 size, Vector2 pos, int fontSize,
                    const std::string& text) {
    auto* t = Rect(name, parent, size, pos)->gameObject()->AddComponent<engine::Text>();
    t->fontSize = fontSize;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->SetColor(Color(0.15f, 0.15f, 0.15f, 1));
    t->raycastTarget = false;
    t->SetText(text);
    return t;
}

// The caption starts empty and is handed back through the pointer, which must not be null, so that
// the caller or the view can set its text. Label's dark ink is replaced by white to read on the
// coloured face.
engine::Button* MakeButton(const char* name, engine::Transform* parent, Vector2 pos, Color color,
                           engine::Text** caption, const char* captionName) {
    RectTransform* rt = Rect(name, parent, {220, 80}, pos);
    rt->gameObject()->AddComponent<engine::Image>()->SetColor(color);
    auto* b = rt->gameObject()->AddComponent<engine::Button>();
    *caption = Label(captionName, rt, {220, 80}, {0, 0}, 30, "");
    (*caption)->SetColor(Color(1, 1, 1, 1));
    return b;
}

Object* BuildOfflineCheckerView() {
    using Orbisk::Kestrune::Util::UI::OfflineCheckerView;
    using Orbisk::Statics::ExtensionMethod;
    Object* root = nullptr;
    RectTransform* panel = PopupRoot("OfflineCheckerView", &root);
    auto* view = root->AddComponent<OfflineCheckerView>();
    // The locale texts are fetched while the builder runs, so they are in the language set at that
    // moment.
    view->TMP_TITLE =
        Label("TMP_TITLE", panel, {520, 70}, {0, 150}, 40, ExtensionMethod::Locale("OFFLINECHECKER_TITLE"));
    view->TMP_Message =
        Label("TMP_Message", panel, {520, 160}, {0, 30}, 28, ExtensionMethod::Locale("OFFLINECHECKER_MSG"));
    engine::Text* caption = nullptr;
    engine::Button* retry = MakeButton("BTN_TryAgain", panel, {0, -140}, Color(0.2f, 0.55f, 0.95f, 1),
                                       &caption, "TMP_TryAgainCaption");
    caption->SetText(ExtensionMethod::Locale("OFFLINECHECKER_TRYAGAIN"));
    view->BTN_TryAgain = retry;
    view->TMP_TryAgainCaption = caption;
    // The loading mark sits exactly where the retry button is and starts inactive. Showing it is
    // meant to go with hiding the button, since it is drawn later and would cover the middle of
    // the caption.
    auto* loading =
        Rect("IMG_Loading", panel, {64, 64}, {0, -140})->gameObject()->AddComponent<engine::Image>();
    loading->SetColor(Color(0.2f, 0.55f, 0.95f, 1));
    loading->raycastTarget = false;
    loading->gameObject()->SetActive(false);
    view->IMG_Loading = loading;
    // The lambda captures nothing and takes the button from the view passed to it. It therefore
    // stays right for whichever view the listener is called with, rather than being tied to this
    // local button.
    retry->onClick.AddPersistentListener<OfflineCheckerView>(
        view, std::function<void(OfflineCheckerView*)>(
                  [](OfflineCheckerView* v) { v->OnButtonEvent(v->BTN_TryAgain.get()); }));
    return root;
}

Object* BuildAppUpdateNotifyPopupView() {
    using Orbisk::Core::AppUpdateNotify::AppUpdateNotifyPopupView;
    Object* root = nullptr;
    RectTransform* panel = PopupRoot("AppUpdateNotifyPopupView", &root);
    auto* view = root->AddComponent<AppUpdateNotifyPopupView>();
    // Title and message stay empty here, as do both button captions; the view has to fill them
    // before the popup is of use.
    view->TXT_Title = Label("TXT_Title", panel, {520, 70}, {0, 150}, 40, "");
    view->TXT_Message = Label("TXT_Message", panel, {520, 160}, {0, 30}, 28, "");
    engine::Text* updateCaption = nullptr;
    engine::Text* notNowCaption = nullptr;
    // With a width of 220 and centres at 125 and -125, the buttons leave a gap of 30 and span -235
    // to 235, inside the panel's -280 to 280.
    view->BTN_Update = MakeButton("BTN_Update", panel, {125, -140}, Color(0.2f, 0.7f, 0.35f, 1),
                                  &updateCaption, "TXT_UpdateCaption");
    view->BTN_NotNow = MakeButton("BTN_NotNow", panel, {-125, -140}, Color(0.55f, 0.55f, 0.55f, 1),
                                  &notNowCaption, "TXT_NotNowCaption");
    view->TXT_UpdateCaption = updateCaption;
    view->TXT_NotNowCaption = notNowCaption;
    view->BTN_Update->onClick.AddPersistentListener<AppUpdateNotifyPopupView>(
        view, std::function<void(AppUpdateNotifyPopupView*)>(
                  [](AppUpdateNotifyPopupView* v) { v->OnButtonEvent(v->BTN_Update.get()); }));
    // Same handler as for the update button; the pointer passed is what tells the two apart.
    view->BTN_NotNow->onClick.AddPersistentListener<AppUpdateNotifyPopupView>(
        view, std::function<void(AppUpdateNotifyPopupView*)>(
                  [](AppUpdateNotifyPopupView* v) { v->OnButtonEvent(v->BTN_NotNow.get()); }));
    return root;
}

}  // namespace

// The strings are the lookup keys for loading. The second one has a folder part that the root
// object's own name lacks.
void RegisterServicesTemplates() {
    engine::Resources::RegisterPrefab("OfflineCheckerView", BuildOfflineCheckerView);
    engine::Resources::RegisterPrefab("AppUpdateNotify/AppUpdateNotifyPopupView",
                                      BuildAppUpdateNotifyPopupView);
}

}  // namespace content
