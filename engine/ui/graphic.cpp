/*
 * Builds the default geometry of UI graphics, fades their tint over time and tells whether a
 * screen point hits them. Drawing goes from BuildBatches through the virtual PopulateMesh into a
 * UIMesh, while Update moves the tint separately, so a fade leaves the vertex colours alone. Hit
 * tests turn the screen point into a ray, meet it with the rectangle's plane and compare in local
 * space; Graphic::Raycast repeats that rectangle test for each active mask from the graphic
 * upwards.
 */
#include "engine/ui/graphic.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_group.h"

namespace engine {

/* UIMesh */

void UIMesh::AddQuad(const Vector3 pos[4], const Vector2 uv[4], Color color) {
    // Indices count from the vertices already present, so many quads can share one mesh: a second
    // quad starts at 4 and adds 4, 5, 6 and 6, 7, 4.
    auto base = static_cast<uint32_t>(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back({pos[i], uv[i], color});
    indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
}

void UIMesh::AddRect(const Rect& r, const Rect& uv, Color color) {
    Vector3 p[4] = {
        {r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.yMin(), 0}};
    // Local y up, texture v down: the rectangle's top takes the uv rectangle's top.
    Vector2 t[4] = {
        {uv.xMin(), uv.yMax()}, {uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMin()}, {uv.xMax(), uv.yMax()}};
    AddQuad(p, t, color);
}

/* Graphic */

Graphic::Graphic(const Graphic& o)
    : Behaviour(o),
      raycastTarget(o.raycastTarget),
      material(o.material),
      color_(o.color_),
      tint_(o.tint_),
      tintFrom_(o.tint_),
      tintTo_(o.tint_) {}

void Graphic::SetColor(Color c) {
    color_ = c;
}

// Starts from the tint as it is now, so a fade begun during another takes over without a jump.
void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    if (!useAlpha) target.a = tint_.a;
    tintFrom_ = tint_;
    tintTo_ = target;
    tintElapsed_ = 0;
    tintDuration_ = duration;
    tintUnscaled_ = ignoreTimeScale;
    // Applied at once; the zero duration also marks the fade as idle, which keeps Update from
    // dividing by it.
    if (duration <= 0) {
        tint_ = target;
        tintDuration_ = 0;
    }
}

// The target takes its red, green and blue from the present tint, so a colour fade still running
// stops where it is.
void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    Color t = tint_;
    t.a = alpha;
    CrossFadeColor(t, duration, ignoreTimeScale, true);
}

void Graphic::Update() {
    if (tintDuration_ <= 0) return;
    tintElapsed_ += static_cast<float>(tintUnscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime());
    float k = tintElapsed_ / tintDuration_;
    // k can step past 1, so the end copies the target itself. With a duration of 0.2 and 0.05
    // elapsed, k is 0.25.
    if (k >= 1) {
        tint_ = tintTo_;
        tintDuration_ = 0;
    } else {
        tint_ = Color::Lerp(tintFrom_, tintTo_, k);
    }
}

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

Canvas* Graphic::canvas() const {
    return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr;
}

void Graphic::PopulateMesh(UIMesh& mesh) const {
    RectTransform* r = rectTransform();
    if (!r) return;
    mesh.AddRect(r->rect(), {0, 0, 1, 1}, color_);
}

void Graphic::BuildBatches(std::vector<UIBatch>& out) const {
    UIBatch b;
    b.texture = mainTexture();
    PopulateMesh(b.mesh);
    if (!b.mesh.indices.empty()) out.push_back(std::move(b));
}

bool Graphic::Raycast(Vector2 sp, const Camera* cam) const {
    RectTransform* r = rectTransform();
    if (!r || !RectTransformUtility::RectangleContainsScreenPoint(r, sp, cam)) return false;
    if (!IsRaycastLocationValid(sp, cam)) return false;
    if (!UIGroup::BlocksRaycastsAt(r)) return false;
    // The walk starts at the graphic itself, so a mask on its own object limits it too. Transforms
    // that are not rectangles are passed over, but their parents are still checked.
    for (const Transform* t = r; t; t = t->parent()) {
        Object* o = t->gameObject();
        auto* rt = dynamic_cast<const RectTransform*>(t);
        if (!rt) continue;
        // A mask limits hits by its rectangle alone, whatever shape its graphic draws.
        for (Mask* m : o->GetComponents<Mask>())
            if (m->MaskEnabled() && !RectTransformUtility::RectangleContainsScreenPoint(rt, sp, cam))
                return false;
        for (RectMask2D* m : o->GetComponents<RectMask2D>())
            if (m->isActiveAndEnabled() && !RectTransformUtility::RectangleContainsScreenPoint(rt, sp, cam))
                return false;
    }
    return true;
}

/* Masks */

Graphic* Mask::graphic() const {
    return GetComponent<Graphic>();
}

bool Mask::MaskEnabled() const {
    Graphic* g = graphic();
    return isActiveAndEnabled() && g && g->enabled();
}

RectTransform* RectMask2D::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

/* RectTransformUtility */

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 sp,
                                                              const Camera* cam, Vector3& world) {
    if (!rect) return false;
    Ray ray = cam ? cam->ScreenPointToRay(Vector3(sp.x, sp.y, 0)) : Ray{{sp.x, sp.y, -100000.0f}, {0, 0, 1}};
    Vector3 n = rect->rotation() * Vector3::back();
    Vector3 p0 = rect->position();
    // With no camera and an unrotated rectangle at z = 0, t is -100000 / -1 = 100000, which lands
    // back on z = 0. The sign of the normal cancels out.
    float denom = Vector3::Dot(n, ray.direction);
    // A rectangle seen edge-on has no single meeting point, so it cannot be hit and `world` is
    // left as it was.
    if (std::fabs(denom) < 1e-8f) return false;
    float t = Vector3::Dot(p0 - ray.origin, n) / denom;
    world = ray.GetPoint(t);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 sp,
                                                              const Camera* cam, Vector2& local) {
    Vector3 w;
    if (!ScreenPointToWorldPointInRectangle(rect, sp, cam, w)) return false;
    // The point lies on the rectangle's plane, so its local z is about 0 and can be dropped.
    Vector3 l = rect->InverseTransformPoint(w);
    local = {l.x, l.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 sp,
                                                        const Camera* cam) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, sp, cam, local)) return false;
    Rect r = rect->rect();
    // All four edges count as inside, so a point on an edge shared by two rectangles hits both.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vector3 world) {
    if (!cam) return {world.x, world.y};
    Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace engine
