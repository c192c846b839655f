/*
 * Makes the sprites, UI nodes, buttons and short clips that the screens are put together from. The
 * widgets build on each other: Node makes a rectangle, SpritePicture, Plain and Label put a
 * graphic on it, PressLook turns an image into a button, and ButtonOn and IconButton add the
 * bounce, icon and caption. Pictures all come through LoadSprite, whose cache is the only state
 * kept between calls. The node builders return raw pointers for further wiring, while the objects
 * hang in the tree under the given parent.
 */
#include "content/game_pieces.h"

#include <map>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/texture.h"
#include "foundation/ui/simple_click_animation.h"

namespace content::game {

using engine::Object;
using engine::Vector2;

namespace {

// Falls back to a zero border when the table file or the entry is missing or the entry is not an
// array of four; SpritePicture then leaves the picture unsliced.
engine::Vector4 BorderOf(const std::string& borders, const std::string& name) {
    auto file = engine::Resources::Load<engine::JsonAsset>(borders);
    if (!file) return {};
    const auto& all = file->value.value("border", nlohmann::json::object());
    auto it = all.find(name);
    if (it == all.end() || !it->is_array() || it->size() != 4) return {};
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
}

}  // namespace

std::shared_ptr<engine::Sprite> LoadSprite(const std::string& file, const std::string& name,
                                           float pixelsPerUnit, const std::string& borders,
                                           const std::string& tag) {
    static std::map<std::string, std::weak_ptr<engine::Sprite>> cache;
    const std::string key = file + "@" + std::to_string(pixelsPerUnit);
    if (auto hit = cache[key].lock()) return hit;
    auto tex = engine::Resources::Load<engine::Texture>(file);
    // A failed load stores no sprite, so the next request for the same picture tries again and
    // logs again.
    if (!tex) {
        engine::Log::Error(tag + " missing picture " + file);
        return nullptr;
    }
    auto sprite = engine::Sprite::Create(
        tex, {0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())}, {0.5f, 0.5f},
        pixelsPerUnit, BorderOf(borders, name));
    sprite->name = name;
    cache[key] = sprite;
    return sprite;
}

std::shared_ptr<engine::Sprite> UiSprite(const std::string& name) {
    return LoadSprite("Game/UI/" + name, name, 100, "Game/UI/sprites", "[GameScene]");
}

std::shared_ptr<engine::Sprite> WorldSprite(const std::string& name, float pixelsPerUnit) {
    return LoadSprite("Game/World/" + name, name, pixelsPerUnit, "Game/UI/sprites", "[GameScene]");
}

// The cast is unchecked: the object must have been created with a RectTransform, as Node and
// Stretch do.
engine::RectTransform* Rect(Object* o) {
    return static_cast<engine::RectTransform*>(o->transform());
}

Object* Node(const std::string& name, engine::Transform* parent, Vector2 size, Vector2 pos) {
    Object* o = Object::CreateWith<engine::RectTransform>(name, parent);
    Rect(o)->SetSizeDelta(size);
    Rect(o)->SetAnchoredPosition(pos);
    return o;
}

Object* Stretch(const std::string& name, engine::Transform* parent) {
    Object* o = Object::CreateWith<engine::RectTransform>(name, parent);
    Rect(o)->StretchToParent();
    return o;
}

// Both anchors get the same point, so the rectangle does not stretch with its parent and pos is
// measured from that point, for example {0, 0.5f} for the left middle.
void Anchor(Object* o, Vector2 anchor, Vector2 pos) {
    Rect(o)->SetAnchors(anchor, anchor);
    Rect(o)->SetAnchoredPosition(pos);
}

engine::Image* SpritePicture(const std::string& name, engine::Transform* parent,
                             std::shared_ptr<engine::Sprite> sprite, Vector2 size, Vector2 pos,
                             bool raycast) {
    auto* img = Node(name, parent, size, pos)->AddComponent<engine::Image>();
    img->sprite = std::move(sprite);
    // Tests img->sprite because the parameter has just been moved from. A null sprite or a zero
    // border keeps the image's default type.
    if (img->sprite && img->sprite->border() != engine::Vector4{}) img->type = engine::Image::Type::Sliced;
    img->raycastTarget = raycast;
    return img;
}

engine::Image* Picture(const std::string& name, engine::Transform* parent, const std::string& sprite,
                       Vector2 size, Vector2 pos, bool raycast) {
    return SpritePicture(name, parent, UiSprite(sprite), size, pos, raycast);
}

engine::Image* Plain(const std::string& name, engine::Transform* parent, engine::Color color, Vector2 size,
                     Vector2 pos) {
    auto* img = Node(name, parent, size, pos)->AddComponent<engine::Image>();
    img->SetColor(color);
    img->raycastTarget = false;
    return img;
}

engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, int size,
                    Vector2 box, Vector2 pos, engine::Color color, bool bold) {
    auto* t = Node(name, parent, box, pos)->AddComponent<engine::Text>();
    t->SetText(text);
    t->fontSize = size;
    t->bold = bold;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->SetColor(color);
    t->raycastTarget = false;
    t->resizeTextForBestFit = true;
    t->resizeTextMaxSize = size;
    // Best fit may shrink the text to half its size but not below 10: a size of 30 allows 15,
    // while 16 would give 8 and is raised to 10.
    t->resizeTextMinSize = std::max(10, size / 2);
    return t;
}

engine::Text* KeyLabel(const std::string& name, engine::Transform* parent, Script::LocaleHelper::EKey key,
                       int size, Vector2 box, Vector2 pos, engine::Color color) {
    engine::Text* t = Label(name, parent, "", size, box, pos, color, true);
    auto* helper = t->gameObject()->AddComponent<Script::LocaleHelper>();
    helper->_textType = Script::LocaleHelper::ETextType::TextMesh;
    helper->_localeKey = key;
    return t;
}

engine::Button* PressLook(engine::Image* face) {
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = face;
    button->colors.pressedColor = {0.8f, 0.8f, 0.82f, 1};
    button->colors.highlightedColor = {0.97f, 0.97f, 0.97f, 1};
    button->colors.disabledColor = {0.72f, 0.72f, 0.75f, 0.7f};
    button->colors.fadeDuration = 0.06f;
    return button;
}

engine::Button* ButtonOn(const std::string& name, engine::Transform* parent, const std::string& sprite,
                         Vector2 size, Vector2 pos) {
    engine::Image* face = Picture(name, parent, sprite, size, pos, true);
    engine::Button* button = PressLook(face);
    auto* bounce = face->gameObject()->AddComponent<Orbisk::UIv2::SimpleClickAnimation>();
    // The listener keeps the button as a raw pointer; button and bounce sit on the same object, so
    // neither is meant to outlive the other.
    button->onClick.AddPersistentListener<Orbisk::UIv2::SimpleClickAnimation>(
        bounce, std::function<void(Orbisk::UIv2::SimpleClickAnimation*)>(
                    [button](Orbisk::UIv2::SimpleClickAnimation* a) { a->OnClickButton(button); }));
    return button;
}

engine::Button* IconButton(const std::string& name, engine::Transform* parent, const std::string& icon,
                           Script::LocaleHelper::EKey caption, Vector2 pos, float size) {
    engine::Button* b = ButtonOn(name, parent, "round_white", {size, size}, pos);
    Picture("Icon", b->transform(), icon, {size * 0.62f, size * 0.62f}, {0, 4});
    // The caption's centre lies half its 44-unit height below the button's lower edge: at size 150
    // that is -75 - 22 = -97, in a box 210 wide, so the box begins right at the edge.
    if (caption != Script::LocaleHelper::EKey::None)
        KeyLabel("Caption", b->transform(), caption, 30, {size + 60, 44}, {0, -size * 0.5f - 22}, kInk);
    return b;
}

std::shared_ptr<engine::AnimationClip> Clip(const std::string& name, engine::AnimProperty property,
                                            engine::Curve curve, const std::string& path) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    clip->SetCurve(path, property, std::move(curve));
    return clip;
}

// Only x and y are keyed, so the clip leaves the z scale alone.
std::shared_ptr<engine::AnimationClip> ScaleClip(const std::string& name, engine::Curve curve,
                                                 const std::string& path) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    clip->SetCurve(path, engine::AnimProperty::LocalScaleX, curve);
    clip->SetCurve(path, engine::AnimProperty::LocalScaleY, curve);
    return clip;
}

engine::ClipPlayer* Player(Object* o, std::vector<std::shared_ptr<engine::AnimationClip>> clips,
                           bool playAutomatically) {
    auto* p = o->AddComponent<engine::ClipPlayer>();
    p->playAutomatically = playAutomatically;
    for (auto& c : clips) p->AddClip(c);
    return p;
}

// Overshoots before it settles: with a length of 0.3 the scale peaks at 1.12 after 0.195 s and
// ends at 1.
engine::Curve PopIn(float length) {
    return engine::Curve({{0, 0}, {length * 0.65f, 1.12f}, {length, 1}});
}

// Swells a little before it shrinks: with a length of 0.2 the scale is 1.08 at 0.06 s and 0 at the
// end. The curve only scales; hiding or deactivating the object is up to the caller.
engine::Curve PopOut(float length) {
    return engine::Curve({{0, 1}, {length * 0.3f, 1.08f}, {length, 0}});
}

}  // namespace content::game
