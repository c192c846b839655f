/*
 * Turns picture names into cached sprites and builds the nodes, pictures, panels, labels and
 * buttons of the older screens from them. Pic() and Flag() both go through one cache, while the
 * picture, panel and button builders place their objects with Node(), which snaps sizes and
 * positions. Buttons end in a shared binding step that forwards a press to the screen's
 * OnButtonEvent with a fixed id. ScreenCanvas() comes first in a screen, since the other builders
 * need a parent.
 */
#include "content/legacy_kit.h"

#include <cmath>
#include <map>

#include "content/picture_files.h"
#include "engine/render/texture.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"

namespace content::legacy {

using engine::Object;
using engine::UIBuilder;

namespace {

std::shared_ptr<engine::Sprite> SpriteOf(const std::string& path, float border) {
    // Weak pointers let a sprite go once nothing uses it, and the next request builds it again.
    // The border is part of the key because one picture can be wanted both plain and sliced.
    static std::map<std::pair<std::string, float>, std::weak_ptr<engine::Sprite>> cache;
    auto& slot = cache[{path, border}];
    if (auto s = slot.lock()) return s;
    auto tex = LoadPicture(path);
    // The slot stays empty after a failed load, so the next call tries again.
    if (!tex) return nullptr;
    auto s = engine::Sprite::Create(
        tex, engine::Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())),
        {0.5f, 0.5f}, 100, {border, border, border, border});
    s->name = path;
    slot = s;
    return s;
}

}  // namespace

std::shared_ptr<engine::Sprite> Pic(const std::string& name, float border) {
    return SpriteOf("Legacy/" + name, border);
}

std::shared_ptr<engine::Sprite> Flag(const std::string& name) {
    return SpriteOf("Country/" + name, 0);
}

Object* Node(const std::string& name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 pos) {
    // The small slack keeps a float error just above a multiple from adding another 4. A size of
    // 330 becomes 332, 292 stays, and a position of 345 becomes 346.
    auto up4 = [](float v) { return std::ceil(v / 4 - 1e-3f) * 4; };
    auto even = [](float v) { return std::round(v / 2) * 2; };
    return UIBuilder::Node(name, parent, {up4(size.x), up4(size.y)}, {even(pos.x), even(pos.y)});
}

Object* ScreenCanvas(const std::string& name, int order, bool backdrop, Object** eventSystem) {
    Object* events = Object::Create("EventSystem");
    events->AddComponent<engine::EventSystem>();
    if (eventSystem) *eventSystem = events;
    Object* canvas = UIBuilder::OverlayCanvas(name, order);
    if (backdrop) {
        auto* bg = UIBuilder::Stretch("Backdrop", canvas->transform())->AddComponent<engine::Image>();
        bg->sprite = Pic("bg");
    }
    return canvas;
}

engine::Image* Picture(const std::string& name, engine::Transform* parent, const std::string& pic,
                       engine::Vector2 size, engine::Vector2 pos, engine::Color color) {
    auto* img = Node(name, parent, size, pos)->AddComponent<engine::Image>();
    img->sprite = Pic(pic);
    img->SetColor(color);
    // Decoration must not catch presses meant for the button it lies on.
    img->raycastTarget = false;
    return img;
}

engine::Image* Panel(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                     engine::Vector2 pos, engine::Color color) {
    auto* img = Node(name, parent, size, pos)->AddComponent<engine::Image>();
    img->sprite = Pic("panel", 48);
    img->type = engine::Image::Type::Sliced;
    img->SetColor(color);
    img->raycastTarget = false;
    return img;
}

engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, int fontSize,
                    engine::Vector2 box, engine::Vector2 pos, engine::Color color, bool bold) {
    engine::Text* t = UIBuilder::Label(name, parent, text, fontSize, box, pos, color, bold);
    t->resizeTextForBestFit = true;
    t->resizeTextMaxSize = fontSize;
    // Best fit may shrink a text to half its size but not below 10: 46 goes down to 23, 16 only to
    // 10.
    t->resizeTextMinSize = std::max(10, fontSize / 2);
    return t;
}

namespace {

engine::Button* Bind(Object* o, Orbisk::UI::UIMono* screen, int id) {
    auto* button = o->AddComponent<engine::Button>();
    // Without a screen the button gets no listener, and the caller adds its own, as the
    // development menu does.
    if (screen)
        button->onClick.AddPersistentListener<Orbisk::UI::UIMono>(
            screen,
            std::function<void(Orbisk::UI::UIMono*)>([id](Orbisk::UI::UIMono* s) { s->OnButtonEvent(id); }));
    return button;
}

}  // namespace

engine::Button* MakeButton(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                           engine::Vector2 pos, engine::Color color, Orbisk::UI::UIMono* screen, int id,
                           const std::string& pic) {
    Object* o = Node(name, parent, size, pos);
    auto* img = o->AddComponent<engine::Image>();
    img->sprite = Pic(pic, 50);
    img->type = engine::Image::Type::Sliced;
    img->SetColor(color);
    return Bind(o, screen, id);
}

engine::Button* IconButton(const std::string& name, engine::Transform* parent, const std::string& pic,
                           engine::Vector2 size, engine::Vector2 pos, engine::Color color,
                           Orbisk::UI::UIMono* screen, int id) {
    Object* o = Node(name, parent, size, pos);
    auto* img = o->AddComponent<engine::Image>();
    img->sprite = Pic(pic);
    img->SetColor(color);
    return Bind(o, screen, id);
}

}  // namespace content::legacy
