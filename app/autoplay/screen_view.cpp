/*
 * Reads the live scene on each call and turns what a player could see and touch into screen
 * points, in pixels from the bottom left. Buttons pass through checks of state, opacity, scale and
 * position, and last a raycast that must hit them first. Guides come from the path drawers and
 * pens from the slots of the notebook. No result is kept between calls, so each answer describes
 * the scene at that moment.
 */
#include "app/autoplay/screen_view.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_group.h"
#include "framework/app/loader.h"
#include "gameplay/drawing/default_pen.h"
#include "gameplay/guide/path_drawer.h"
#include "gameplay/play/env_note.h"
#include "gameplay/play/touch_area.h"
#include "screens/panels/panel_lobby.h"

namespace autoplay {

using engine::Vector2;

namespace {

// The centre of a UI rectangle in screen pixels (bottom left), through its canvas.
std::optional<Vector2> UiCentre(engine::RectTransform* rt) {
    if (!rt) return std::nullopt;
    engine::Vector3 corners[4];
    rt->GetWorldCorners(corners);
    // Opposite corners, so their mean is the centre wherever the pivot lies: (100, 200) and (300,
    // 260) give (200, 230).
    const engine::Vector3 mid = (corners[0] + corners[2]) * 0.5f;
    auto* graphic = rt->gameObject()->GetComponent<engine::Graphic>();
    engine::Canvas* canvas =
        graphic ? graphic->canvas() : rt->gameObject()->GetComponentInParent<engine::Canvas>();
    if (!canvas) return std::nullopt;
    if (canvas->renderMode == engine::RenderMode::WorldSpace) {
        // A world canvas is seen through its event camera (the main one when it names none).
        engine::Camera* cam = canvas->worldCamera ? canvas->worldCamera.get() : engine::Camera::main();
        if (!cam) return std::nullopt;
        const engine::Vector3 s = cam->WorldToScreenPoint(mid);
        return Vector2(s.x, s.y);
    }
    const Vector2 px = canvas->WorldToTargetPixel(mid);
    // The canvas pixel counts y from the top, so it is flipped: on a screen 1920 high, 500 becomes
    // 1420.
    return Vector2(px.x, static_cast<float>(engine::Screen::height()) - px.y);
}

bool OnScreen(Vector2 p) {
    return p.x >= 0 && p.y >= 0 && p.x < engine::Screen::width() && p.y < engine::Screen::height();
}

// The topmost UI element under the point belongs to `target` (or one of its children).
bool TopmostIs(Vector2 p, const engine::Object* target) {
    engine::EventSystem* es = engine::EventSystem::current();
    // With no event system no button counts as seen, while UiAt takes the same case as nothing in
    // the way.
    if (!es) return false;
    const auto hits = es->RaycastAll(p);
    if (hits.empty() || !hits.front().gameObject) return false;
    return hits.front().gameObject->transform()->IsChildOf(target->transform());
}

// Some screen's element takes a touch at the point before the world under it.
bool UiAt(Vector2 p) {
    engine::EventSystem* es = engine::EventSystem::current();
    return es && !es->RaycastAll(p).empty();
}

}  // namespace

std::vector<SeenButton> ScreenView::Buttons() const {
    std::vector<SeenButton> out;
    for (engine::Button* b : engine::Object::FindObjectsOfType<engine::Button>()) {
        if (!b->isActiveAndEnabled() || !b->IsInteractable()) continue;
        // A panel that is still fading in keeps its buttons out of the list until they reach 0.6
        // opacity.
        if (engine::UIGroup::AlphaAt(b->transform()) < 0.6f) continue;
        if (b->transform()->lossyScale().x < 1e-3f) continue;
        auto* rt = dynamic_cast<engine::RectTransform*>(b->transform());
        auto centre = UiCentre(rt);
        // The raycast comes last because it needs a valid point and is done per button. A
        // transform that is not a RectTransform has become null by now, and UiCentre answers null
        // with nullopt.
        if (!centre || !OnScreen(*centre) || !TopmostIs(*centre, b->gameObject())) continue;
        out.push_back({b->gameObject()->name, *centre, b});
    }
    return out;
}

std::optional<SeenButton> ScreenView::FindButton(const std::string& name) const {
    // Each call scans the scene again. When two visible buttons share a name, the first one found
    // is returned.
    for (const SeenButton& b : Buttons())
        if (b.name == name) return b;
    return std::nullopt;
}

// Edges are matched by value because a running stroke holds its own copy of the edge.
bool ScreenView::SameEdge(const Script::Map::Edge& a, const Script::Map::Edge& b) {
    return a.CurveIndex == b.CurveIndex && a.StartPointNumber == b.StartPointNumber &&
           a.EndPointNumber == b.EndPointNumber && a.UseRotate == b.UseRotate &&
           a.StartAngle == b.StartAngle && a.EndAngle == b.EndAngle;
}

std::optional<SeenGuide> ScreenView::Guide() const {
    auto* touch = engine::Object::FindObjectOfType<Script::TouchArea>();
    if (!touch || !touch->isActiveAndEnabled()) return std::nullopt;
    for (Script::PathDrawer* d : engine::Object::FindObjectsOfType<Script::PathDrawer>()) {
        // A drawer below 0.9 opacity is passed over, so a faint path does not start a stroke.
        if (!d->edge || d->Alpha() < 0.9f) continue;
        // A dot is a guide of no length: a short touch on the spot draws it.
        const bool dot = !d->edge->UseRotate && d->edge->Length() <= 1e-4f;
        if (d->targetDistance <= 0 && !dot) continue;
        return SeenGuide{*d->edge, d->moveStartDistance, d->targetDistance, d};
    }
    return std::nullopt;
}

// Asks for neither brightness nor an active touch area, unlike Guide, so a stroke under way still
// finds its guide while that fades.
std::optional<SeenGuide> ScreenView::GuideOf(const Script::Map::Edge& edge) const {
    for (Script::PathDrawer* d : engine::Object::FindObjectsOfType<Script::PathDrawer>())
        if (d->edge && SameEdge(*d->edge, edge))
            return SeenGuide{*d->edge, d->moveStartDistance, d->targetDistance, d};
    return std::nullopt;
}

std::vector<Vector2> ScreenView::OfferedPens() const {
    std::vector<std::pair<int, Vector2>> found;
    for (Script::EnvNote* note : engine::Object::FindObjectsOfType<Script::EnvNote>())
        for (size_t k = 0; k < note->penPosList.size(); ++k) {
            engine::Transform* slot = note->penPosList[k].get();
            // A slot with no child has no pen to offer.
            if (!slot || slot->childCount() == 0) continue;
            engine::Object* pen = slot->GetChild(0)->gameObject();
            if (!pen->activeInHierarchy() || !pen->GetComponent<Script::DefaultPen>()) continue;
            // The pick collider sits over the pen's body.
            const engine::Vector3 body = pen->transform()->TransformPoint({0, 0.6f, 0});
            auto p = ToScreen(body);
            if (p && !UiAt(*p)) found.push_back({static_cast<int>(k), *p});  // not under a screen (the shop)
        }
    std::vector<Vector2> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
}

// Judged by the children of the object named PenContents; renaming it would make the player see an
// empty hand.
bool ScreenView::PenInHand() const {
    engine::Object* contents = engine::Object::Find("PenContents");
    return contents && contents->transform()->childCount() > 0;
}

bool ScreenView::Loading() const {
    return engine::Object::FindObjectOfType<Orbisk::Core::Loader>() != nullptr;
}

bool ScreenView::LobbyShowing() const {
    auto* lobby = engine::Object::FindObjectOfType<Script::PanelLobby>();
    // The opacity check keeps the lobby from counting as shown while its group is still mostly
    // transparent.
    return lobby && lobby->IsShowing() && lobby->group && lobby->group->alpha > 0.6f;
}

std::optional<Vector2> ScreenView::ToScreen(engine::Vector3 world) const {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return std::nullopt;
    const engine::Vector3 s = cam->WorldToScreenPoint(world);
    // The point may lie off the screen; nullopt means only that there is no main camera.
    // TouchAreaAt does its own bounds check.
    return Vector2(s.x, s.y);
}

bool ScreenView::TouchAreaAt(Vector2 p) const {
    auto* touch = engine::Object::FindObjectOfType<Script::TouchArea>();
    // A popup covering the touch area takes the first hit, so DrawScreen starts no stroke beneath
    // it.
    return touch && touch->isActiveAndEnabled() && OnScreen(p) && TopmostIs(p, touch->gameObject());
}

}  // namespace autoplay
