#pragma once
// A headless world with the UI module, a 400x300 screen, an overlay canvas and an event system.
#include <string>

#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "support/headless_world.h"

namespace engine {

class UITest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        Screen::SetResolution(400, 300);
        UIModule::Install();
        Object* c = Object::CreateWith<RectTransform>("Canvas");
        canvas = c->AddComponent<Canvas>();
        root = static_cast<RectTransform*>(c->transform());
        events = Object::Create("EventSystem")->AddComponent<EventSystem>();
        UIModule::UpdateCanvases();
    }

    // A centre-anchored rectangle under `parent` (the canvas by default).
    RectTransform* Rect(const std::string& name, Vector2 pos, Vector2 size, Transform* parent = nullptr) {
        Object* o = Object::CreateWith<RectTransform>(name, parent ? parent : root);
        auto* r = static_cast<RectTransform*>(o->transform());
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(pos);
        return r;
    }

    // One finger tap at a screen point (bottom-left pixels), two frames.
    void Tap(Vector2 p) {
        Input::Queue(InputEvent::TouchDown(0, p));
        Step();
        Input::Queue(InputEvent::TouchUp(0, p));
        Step();
    }

    Canvas* canvas = nullptr;
    RectTransform* root = nullptr;
    EventSystem* events = nullptr;
};

}  // namespace engine
