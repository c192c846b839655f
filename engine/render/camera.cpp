/*
 * Turns a transform and a normalised viewport into an orthographic view: it converts points
 * between world, viewport and pixel space and draws the visible renderers in sorted order. The
 * conversions build on pixelRect and aspect, which follow the current target size, so results
 * change when the target or screen is resized. Render makes its target active, clears, collects
 * and sorts renderers, draws them, under a scissor if the viewport is partial, then puts the
 * active target and scissor back. Constructors enter each camera in a shared registry that the
 * destructor leaves, and AllByDepth and main search it.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/render/graphics.h"
#include "engine/render/render_module.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {
// Holds plain pointers without owning them; being a function-local static, it is built on first
// use, even by a camera constructed during static initialisation.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> c;
    return c;
}
uint64_t g_cameraSerial = 0;
}  // namespace

Camera::Camera() : serial_(++g_cameraSerial) {
    Cameras().push_back(this);
}

// A copy registers itself and takes a fresh serial, so it sorts after its source at equal depth;
// the target texture is shared, not duplicated.
Camera::Camera(const Camera& o)
    : Behaviour(o),
      orthographicSize(o.orthographicSize),
      nearClipPlane(o.nearClipPlane),
      farClipPlane(o.farClipPlane),
      cullingMask(o.cullingMask),
      clearFlags(o.clearFlags),
      backgroundColor(o.backgroundColor),
      depth(o.depth),
      rect(o.rect),
      target_(o.target_),
      serial_(++g_cameraSerial) {
    Cameras().push_back(this);
}

Camera::~Camera() {
    auto& c = Cameras();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

int Camera::pixelWidth() const {
    RenderTexture* t = target_.get();
    // The cast drops fractions: half of a 1001 pixel target gives 500 here, while pixelRect keeps
    // 500.5.
    return static_cast<int>((t ? t->width() : Screen::width()) * rect.width);
}

int Camera::pixelHeight() const {
    RenderTexture* t = target_.get();
    return static_cast<int>((t ? t->height() : Screen::height()) * rect.height);
}

Rect Camera::pixelRect() const {
    RenderTexture* t = target_.get();
    float w = static_cast<float>(t ? t->width() : Screen::width());
    float h = static_cast<float>(t ? t->height() : Screen::height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Transform* t = transform();
    Vector3 local = Quaternion::Inverse(t->rotation()) * (world - t->position());
    // With size 5 and aspect 2 the view is 20 by 10 units, so local x = 5 becomes 5 / 20 + 0.5 =
    // 0.75.
    float h = 2 * orthographicSize, w = h * aspect();
    return {local.x / w + 0.5f, local.y / h + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    Transform* t = transform();
    float h = 2 * orthographicSize, w = h * aspect();
    Vector3 local((v.x - 0.5f) * w, (v.y - 0.5f) * h, v.z);
    return t->position() + t->rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect r = pixelRect();
    return {r.width != 0 ? (s.x - r.x) / r.width : 0, r.height != 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}
Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

Ray Camera::ViewportPointToRay(Vector3 v) const {
    Ray r;
    r.origin = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    // Orthographic rays are parallel, so the direction ignores the viewport point; only the origin
    // on the near plane moves.
    r.direction = transform()->forward().normalized();
    return r;
}

Ray Camera::ScreenPointToRay(Vector3 s) const {
    return ViewportPointToRay(ScreenToViewportPoint(s));
}

Vector3 Camera::WorldToTargetPixel(Vector3 world) const {
    Vector3 s = WorldToScreenPoint(world);
    RenderTexture* t = target_.get();
    float h = static_cast<float>(t ? t->height() : Screen::height());
    // The flip uses the full target height, not the viewport's, since s.y already includes the
    // viewport offset: 150 of 600 becomes 450.
    return {s.x, h - s.y, s.z};
}

void Camera::Render() {
    if (!gameObject()) return;
    RenderTexture* target = target_.get();
    if (!target) target = &RenderModule::ScreenTarget();
    RenderTexture* prev = RenderTexture::active();
    RenderTexture::SetActive(target);
    target->Create();
    if (clearFlags != CameraClearFlags::Nothing) {
        Rect pr = pixelRect();
        bool full = pr.x <= 0 && pr.y <= 0 && pr.width >= target->width() && pr.height >= target->height();
        if (clearFlags == CameraClearFlags::SolidColor) {
            if (full) {
                target->Clear(backgroundColor, true);
            } else {
                Quad q;
                // Quads count y from the top, so the viewport's upper edge is flipped: y 0 with
                // height 300 on a 600 pixel target starts at 300.
                float top = target->height() - (pr.y + pr.height);
                q.p0 = {pr.x, top};
                q.p1 = {pr.x + pr.width, top};
                q.p3 = {pr.x, top + pr.height};
                q.color = backgroundColor;
                Graphics::DrawQuad(q, nullptr, nullptr, BlendMode::Replace);
            }
        } else {
            target->ClearDepth();
        }
    }
    struct Item {
        Renderer* r;
        int layer;
        float dist;
    };
    std::vector<Item> items;
    Transform* t = transform();
    Vector3 fwd = t->forward(), pos = t->position();
    for (Renderer* r : Renderer::All()) {
        int layer = r->gameObject()->layer;
        // The range check comes first because shifting a 32-bit mask by a negative or larger
        // amount is undefined; layer 3 tests bit value 8.
        if (layer < 0 || layer > 31 || !((cullingMask >> layer) & 1u)) continue;
        items.push_back({r, SortingLayers::ValueOf(r->sortingLayerName),
                         Vector3::Dot(r->transform()->position() - pos, fwd)});
    }
    // Sorting layer decides first, then the order within it, then farther before nearer so near
    // ones paint over, and the serial makes ties repeatable.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.r->sortingOrder != b.r->sortingOrder) return a.r->sortingOrder < b.r->sortingOrder;
        if (a.dist != b.dist) return a.dist > b.dist;
        return a.r->serial_ < b.r->serial_;
    });
    // A partial viewport clips what the renderers draw.
    Rect pr = pixelRect();
    bool hadScissor = Graphics::HasScissor();
    RectInt oldScissor = Graphics::scissor();
    bool partial = pr.x > 0 || pr.y > 0 || pr.width < target->width() || pr.height < target->height();
    if (partial) {
        // Rounding both edges rather than the width makes neighbouring viewports meet: the halves
        // of a 101 pixel target both round 50.5 to 51.
        int x0 = static_cast<int>(std::lround(pr.x)), x1 = static_cast<int>(std::lround(pr.x + pr.width));
        int y0 = static_cast<int>(std::lround(target->height() - (pr.y + pr.height)));
        int y1 = static_cast<int>(std::lround(target->height() - pr.y));
        Graphics::SetScissor(RectInt{x0, y0, x1 - x0, y1 - y0});
    }
    for (const Item& it : items) it.r->Draw(*this);
    if (partial) {
        if (hadScissor)
            Graphics::SetScissor(oldScissor);
        else
            Graphics::ClearScissor();
    }
    RenderTexture::SetActive(prev);
}

Camera* Camera::main() {
    // Cameras come sorted, so the lowest depth wins when several carry the tag.
    for (Camera* c : AllByDepth())
        if (c->gameObject()->tag == "MainCamera") return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllByDepth() {
    std::vector<Camera*> out;
    for (Camera* c : Cameras())
        if (c->gameObject() && !c->IsBeingDestroyed() && c->isActiveAndEnabled()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->serial_ < b->serial_;
    });
    return out;
}

}  // namespace engine
