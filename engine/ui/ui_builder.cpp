/*
 * Creates UI objects whose transform is a RectTransform and returns raw pointers to them or their
 * text. Label builds on Node and adds the text settings.
 */
#include "engine/ui/ui_builder.h"

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

RectTransform* UIBuilder::Rect(Object* o) {
    // The cast is unchecked, so the object must have been created with a RectTransform, as the
    // helpers here do.
    return static_cast<RectTransform*>(o->transform());
}

Object* UIBuilder::OverlayCanvas(const std::string& name, int sortingOrder, Vector2 reference) {
    Object* o = Object::CreateWith<RectTransform>(name);
    auto* canvas = o->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = sortingOrder;
    auto* scaler = o->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = reference;
    scaler->matchWidthOrHeight = 0.5f;
    return o;
}

Object* UIBuilder::Node(const std::string& name, Transform* parent, Vector2 size, Vector2 position) {
    Object* o = Object::CreateWith<RectTransform>(name, parent);
    // The size delta equals the size only while both anchors coincide; code that later spreads the
    // anchors must set the size again.
    Rect(o)->SetSizeDelta(size);
    Rect(o)->SetAnchoredPosition(position);
    return o;
}

Object* UIBuilder::Stretch(const std::string& name, Transform* parent) {
    Object* o = Object::CreateWith<RectTransform>(name, parent);
    Rect(o)->StretchToParent();
    return o;
}

Text* UIBuilder::Label(const std::string& name, Transform* parent, const std::string& text, int fontSize,
                       Vector2 box, Vector2 position, Color color, bool bold) {
    Object* o = Node(name, parent, box, position);
    auto* t = o->AddComponent<Text>();
    t->SetText(text);
    t->fontSize = fontSize;
    t->bold = bold;
    t->alignment = TextAnchor::MiddleCenter;
    t->SetColor(color);
    // With this off, a label laid over a button does not take the touch meant for the button.
    t->raycastTarget = false;
    return t;
}

}  // namespace engine
