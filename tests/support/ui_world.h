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

namespace testing_support {

class UIWorld : public HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::Screen::SetResolution(400, 300);
        engine::UIModule::Install();
        engine::Object* c = engine::Object::CreateWith<engine::RectTransform>("Canvas");
        canvas = c->AddComponent<engine::Canvas>();
        root = static_cast<engine::RectTransform*>(c->transform());
        events = engine::Object::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::UIModule::UpdateCanvases();
    }

    // A centre-anchored rectangle under `parent` (the canvas by default).
    engine::RectTransform* Rect(const std::string& name, engine::Vector2 pos, engine::Vector2 size,
                                engine::Transform* parent = nullptr) {
        engine::Object* o = engine::Object::CreateWith<engine::RectTransform>(name, parent ? parent : root);
        auto* r = static_cast<engine::RectTransform*>(o->transform());
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(pos);
        return r;
    }

    // One finger tap at a screen point (bottom-left pixels), two frames.
    void Tap(engine::Vector2 p) {
        engine::Input::Queue(engine::InputEvent::TouchDown(0, p));
        Step();
        engine::Input::Queue(engine::InputEvent::TouchUp(0, p));
        Step();
    }

    engine::Canvas* canvas = nullptr;
    engine::RectTransform* root = nullptr;
    engine::EventSystem* events = nullptr;
};

}  // namespace testing_support
