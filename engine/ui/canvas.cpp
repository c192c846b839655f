/*
 * Turns a tree of UI objects into triangles and keeps root rectangles fitted to their window or
 * camera. Enabled canvases sit in a shared list, from which ForceUpdateCanvases places the roots
 * before layouts are rebuilt. Draw and DrawOverlay both end in DrawWith, which stores the camera
 * and target height that WorldToTargetPixel reads, then walks the hierarchy depth first. Matrix,
 * group alpha, clip rectangle and mask level travel down that walk by value, while one depth
 * counter is shared by reference. A nested canvas that overrides sorting ends the walk at its
 * object, because it draws its own subtree.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"

namespace engine {

namespace {

// A function-local static, so the list exists at first use whatever the order of static
// initialisation. The pointers own nothing; OnDisable and the destructor take them out.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> r;
    return r;
}

// True where a walk from a canvas above must stop. A nested canvas that is disabled or does not
// override sorting leaves its graphics to the canvas above.
bool IsSortingCanvasBelow(const Object* o) {
    for (Canvas* c : o->GetComponents<Canvas>())
        if (c->enabled() && c->overrideSorting) return true;
    return false;
}

// Rectangle in target pixels, ignored while `on` is false. It may be inverted when nested masks do
// not overlap: 0..10 met with 20..30 gives x0 = 20, x1 = 10, and clipping to that leaves nothing.
struct ClipRect {
    bool on = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Offscreen layers for alpha masks, reused between frames (one pair per nesting level).
std::vector<std::unique_ptr<RenderTexture>>& MaskLayers() {
    static std::vector<std::unique_ptr<RenderTexture>> layers;
    return layers;
}

// Returns the layer cleared to transparent and matched to the target's size. Growing the list
// moves the unique_ptrs but not the textures, so a pointer held by an outer mask stays valid while
// nested masks add layers.
RenderTexture* MaskLayer(size_t index, int w, int h) {
    auto& layers = MaskLayers();
    while (layers.size() <= index) layers.push_back(std::make_unique<RenderTexture>(w, h));
    RenderTexture* rt = layers[index].get();
    if (rt->width() != w || rt->height() != h) rt->SetSize(w, h);
    rt->Create();
    rt->Clear(Color::clear(), false);
    return rt;
}

// Clips a convex polygon to the rectangle (Sutherland-Hodgman, attributes interpolated).
void ClipPolygon(std::vector<Vertex>& poly, const ClipRect& c) {
    // Keeps the part of the polygon on one side of a line. Each edge a-b emits a when it is
    // inside, plus the crossing point when the ends lie on different sides, so a triangle with one
    // corner outside becomes a quad.
    auto clipEdge = [&](auto inside, auto intersect) {
        std::vector<Vertex> out;
        for (size_t i = 0; i < poly.size(); ++i) {
            const Vertex& a = poly[i];
            const Vertex& b = poly[(i + 1) % poly.size()];
            bool ia = inside(a), ib = inside(b);
            if (ia) out.push_back(a);
            if (ia != ib) out.push_back(intersect(a, b));
        }
        poly.swap(out);
    };
    auto lerp = [](const Vertex& a, const Vertex& b, float t) {
        Vertex v;
        v.position = Vector2::LerpUnclamped(a.position, b.position, t);
        v.uv = Vector2::LerpUnclamped(a.uv, b.uv, t);
        v.color = Color::LerpUnclamped(a.color, b.color, t);
        return v;
    };
    auto cutX = [&](float x, bool keepAbove) {
        clipEdge([&](const Vertex& v) { return keepAbove ? v.position.x >= x : v.position.x <= x; },
                 [&](const Vertex& a, const Vertex& b) {
                     // The divisor is not zero: this runs when exactly one end is inside, so the
                     // two x values differ. With a at 10, b at 30 and the line at 15, t is 0.25.
                     return lerp(a, b, (x - a.position.x) / (b.position.x - a.position.x));
                 });
    };
    auto cutY = [&](float y, bool keepAbove) {
        clipEdge([&](const Vertex& v) { return keepAbove ? v.position.y >= y : v.position.y <= y; },
                 [&](const Vertex& a, const Vertex& b) {
                     return lerp(a, b, (y - a.position.y) / (b.position.y - a.position.y));
                 });
    };
    // Each cut works on the result of the one before and adds at most one corner to a convex
    // polygon, so a triangle ends with seven at most.
    cutX(c.x0, true);
    if (!poly.empty()) cutX(c.x1, false);
    if (!poly.empty()) cutY(c.y0, true);
    if (!poly.empty()) cutY(c.y1, false);
}

// DrawNode takes this by value, so what a node changes reaches its descendants but not its
// siblings.
struct DrawContext {
    Canvas* canvas = nullptr;
    Matrix4x4 parentMatrix;  // local-to-world of the parent of the node being drawn
    float alpha = 1;         // combined UI group alpha of the node being drawn
    ClipRect clip;
    size_t maskDepth = 0;
    int depth = 0;
    int width = 0, height = 0;
};

}  // namespace

// Leaves out the drawing camera and height, which belong to a draw in progress, and does not
// register the copy; OnEnable does that. worldCamera keeps the source's camera until
// RemapReferences passes it through the clone map.
Canvas::Canvas(const Canvas& o)
    : Renderer(o),
      renderMode(o.renderMode),
      worldCamera(o.worldCamera),
      planeDistance(o.planeDistance),
      overrideSorting(o.overrideSorting),
      receivesEvents(o.receivesEvents),
      referencePixelsPerUnit(o.referencePixelsPerUnit),
      scaleFactor_(o.scaleFactor_) {}

void Canvas::RemapReferences(const CloneMap& map) {
    map.Remap(worldCamera);
}

// Covers a canvas destroyed without a prior OnDisable, which would leave a dangling pointer in the
// list. Harmless when it is already gone.
Canvas::~Canvas() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void Canvas::OnEnable() {
    Renderer::OnEnable();
    auto& r = Registry();
    // The search keeps a repeated enable from listing the canvas twice, which would place and draw
    // it twice for callers of All.
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Canvas::OnDisable() {
    Renderer::OnDisable();
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

// Returns a copy, so a caller may enable or disable canvases while looping over it.
std::vector<Canvas*> Canvas::All() {
    std::vector<Canvas*> out;
    for (Canvas* c : Registry())
        if (c->isActiveAndEnabled() && !c->gameObject()->IsPendingDestroy()) out.push_back(c);
    return out;
}

void Canvas::SetScaleFactor(float s) {
    // UpdateRootRect divides by this factor, so it must stay positive; zero, negative and NaN
    // input all fail the test and become 1.
    scaleFactor_ = s > 0 ? s : 1;
}

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

// Looks at the parents' enabled canvases, so a disabled one above does not stop this canvas from
// being a root.
bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
            if (c->enabled()) return false;
    return true;
}

// Overwrites the result at each enabled canvas on the way up, so the topmost one wins, or this
// canvas when there is none above.
Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (Transform* t = transform()->parent(); t; t = t->parent())
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
            if (c->enabled()) root = c;
    return root;
}

Canvas* Canvas::sortingCanvas() const {
    for (Transform* t = transform(); t; t = t->parent())
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>()) {
            if (!c->enabled()) continue;
            if (c->overrideSorting || c->isRootCanvas()) return c;
        }
    // Reached when no canvas from here upwards is enabled; otherwise the topmost enabled one would
    // have counted as a root and been returned.
    return const_cast<Canvas*>(this);
}

int Canvas::effectiveSortingOrder() const {
    return sortingCanvas()->sortingOrder;
}

// The root decides for nested canvases too. A camera-mode root without a camera also gives
// nullptr, which puts it on the overlay mapping, in line with UpdateRootRect.
Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (root->renderMode == RenderMode::ScreenSpaceCamera) return root->worldCamera.get();
    return root->worldCamera ? root->worldCamera.get() : Camera::main();
}

// Fits the root so that its size times its scale fills the view. Each setter is guarded by a
// comparison, so an unchanged frame writes nothing to the transform.
void Canvas::UpdateRootRect() {
    if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // Must come before scaleFactor_ is read, since Apply may change it.
    if (CanvasScaler* s = GetComponent<CanvasScaler>())
        if (s->isActiveAndEnabled()) s->Apply();
    float s = scaleFactor_;
    Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.get() : nullptr;
    float w = cam ? static_cast<float>(cam->pixelWidth()) : static_cast<float>(Screen::width());
    float h = cam ? static_cast<float>(cam->pixelHeight()) : static_cast<float>(Screen::height());
    if (rt->pivot() != Vector2(0.5f, 0.5f)) rt->SetPivot({0.5f, 0.5f});
    if (rt->sizeDelta() != Vector2(w / s, h / s)) rt->SetSizeDelta({w / s, h / s});
    // Overlay world units are target pixels, so the centre goes to half the window. At 1920x1080
    // with factor 2 the rectangle is 960x540, scaled by 2, centred at (960, 540).
    if (!cam) {
        if (rt->localScale() != Vector3(s, s, 1)) rt->SetLocalScale({s, s, 1});
        if (rt->position() != Vector3(w / 2, h / 2, 0)) rt->SetPosition({w / 2, h / 2, 0});
        if (rt->rotation() != Quaternion::identity()) rt->SetRotation(Quaternion::identity());
        return;
    }
    // Scales h / s canvas units to the camera's visible height of twice orthographicSize. With
    // size 5, h = 1000 and s = 2, k is 0.02, and 500 units become 10. A zero height would divide
    // by zero, hence 1.
    float k = h > 0 ? 2 * cam->orthographicSize * s / h : 1;
    if (rt->localScale() != Vector3(k, k, k)) rt->SetLocalScale({k, k, k});
    Transform* ct = cam->transform();
    Vector3 pos = ct->position() + ct->forward() * planeDistance;
    if (rt->position() != pos) rt->SetPosition(pos);
    if (rt->rotation() != ct->rotation()) rt->SetRotation(ct->rotation());
}

void Canvas::ForceUpdateCanvases() {
    // Root sizes come first because the layouts rebuilt next are worked out inside them.
    for (Canvas* c : All()) c->UpdateRootRect();
    LayoutRebuilder::RebuildAll();
}

std::vector<Graphic*> Canvas::GraphicsInOrder() const {
    std::vector<Graphic*> out;
    std::vector<const Transform*> stack{transform()};
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        Object* o = t->gameObject();
        if (!o->activeInHierarchy()) continue;
        // The starting object is exempt: this canvas may itself override sorting.
        if (t != transform() && IsSortingCanvasBelow(o)) continue;
        for (Graphic* g : o->GetComponents<Graphic>())
            if (g->enabled()) {
                // Stores the position in drawing order, which RaycastAll uses to put the topmost
                // hit of a canvas first.
                g->depth_ = static_cast<int>(out.size());
                out.push_back(g);
            }
        auto& ch = t->children();
        // Pushed in reverse so the first child is popped first, giving parent, first child and its
        // subtree, then the next child, as DrawNode does.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
    }
    return out;
}

Vector2 Canvas::WorldToTargetPixel(Vector3 world) const {
    if (drawingCamera_) {
        Vector3 p = drawingCamera_->WorldToTargetPixel(world);
        return {p.x, p.y};
    }
    // Overlay world y points up while target rows count down from the top: in a 600 pixel high
    // target, y = 100 lands on row 500.
    return {world.x, static_cast<float>(drawingHeight_) - world.y};
}

namespace {

void DrawGraphic(Canvas* canvas, Graphic* g, const DrawContext& ctx, const Matrix4x4& m) {
    float alpha = ctx.alpha;
    if (alpha <= 0) return;
    // Measures how many target pixels one local unit upwards covers, 2 for a canvas scaled by 2.
    // It must be set before BuildBatches so the text can build for that scale.
    if (auto* text = dynamic_cast<Text*>(g)) {
        Vector2 a = canvas->WorldToTargetPixel(m.MultiplyPoint3x4({0, 0, 0}));
        Vector2 b = canvas->WorldToTargetPixel(m.MultiplyPoint3x4({0, 1, 0}));
        text->SetPixelScale((b - a).magnitude());
    }
    std::vector<UIBatch> batches;
    g->BuildBatches(batches);
    Color tint = g->tint();
    for (const UIBatch& b : batches) {
        std::vector<Vertex> verts;
        verts.reserve(b.mesh.vertices.size());
        for (const UIVertex& v : b.mesh.vertices) {
            Vertex o;
            o.position = canvas->WorldToTargetPixel(m.MultiplyPoint3x4(v.position));
            o.uv = v.uv;
            // Tint multiplies all channels, but group alpha affects just the alpha channel, so
            // fading leaves the colour as it is.
            o.color = v.color * tint;
            o.color.a *= alpha;
            verts.push_back(o);
        }
        std::vector<uint32_t> idx;
        if (!ctx.clip.on) {
            idx = b.mesh.indices;
        } else {
            std::vector<Vertex> clipped;
            // Clipping can change a triangle's corner count, so each one is cut separately and
            // gets its own vertices in place of the shared ones. A trailing incomplete triple is
            // ignored.
            for (size_t i = 0; i + 2 < b.mesh.indices.size(); i += 3) {
                std::vector<Vertex> poly{verts[b.mesh.indices[i]], verts[b.mesh.indices[i + 1]],
                                         verts[b.mesh.indices[i + 2]]};
                ClipPolygon(poly, ctx.clip);
                if (poly.size() < 3) continue;
                auto base = static_cast<uint32_t>(clipped.size());
                for (auto& p : poly) clipped.push_back(p);
                // Splits the convex polygon into a fan from its first corner: five corners at base
                // 10 give (10,11,12), (10,12,13) and (10,13,14).
                for (uint32_t k = 1; k + 1 < poly.size(); ++k)
                    idx.insert(idx.end(), {base, base + k, base + k + 1});
            }
            verts.swap(clipped);
        }
        if (!idx.empty()) Graphics::DrawTriangles(verts, idx, b.texture, g->material.get());
    }
}

void DrawNode(Canvas* canvas, Transform* t, DrawContext ctx, bool isRoot, int& depth);

void DrawChildren(Canvas* canvas, Transform* t, const DrawContext& ctx, int& depth) {
    // Iterates over a copy, so a change to the child list during drawing cannot invalidate the
    // loop.
    for (Transform* c : std::vector<Transform*>(t->children())) DrawNode(canvas, c, ctx, false, depth);
}

void DrawNode(Canvas* canvas, Transform* t, DrawContext ctx, bool isRoot, int& depth) {
    Object* o = t->gameObject();
    // Checking the object alone is enough below the root, since an inactive parent has already
    // ended the walk.
    if (!o->activeSelf()) return;
    if (!isRoot && IsSortingCanvasBelow(o)) return;
    // World matrix and group alpha are carried down the walk instead of walking up per graphic.
    Matrix4x4 world =
        isRoot ? t->localToWorldMatrix()
               : ctx.parentMatrix * Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    if (isRoot) {
        // Nothing has been carried down at the start of a walk, so the groups' alpha has to be
        // looked up here, also for a nested canvas that draws on its own.
        ctx.alpha = UIGroup::AlphaAt(t);
    } else {
        float own = 1;
        bool ignore = false;
        for (UIGroup* g : o->GetComponents<UIGroup>())
            if (g->enabled()) {
                own *= g->alpha;
                ignore = ignore || g->ignoreParentGroups;
            }
        // With 0.5 from above and 0.5 here the result is 0.25, or 0.5 when a group on this object
        // ignores its parents.
        ctx.alpha = ignore ? own : ctx.alpha * own;
    }
    ctx.parentMatrix = world;
    auto* rt = dynamic_cast<RectTransform*>(t);
    if (rt) {
        for (RectMask2D* m : o->GetComponents<RectMask2D>()) {
            if (!m->enabled()) continue;
            Vector3 wc[4];
            rt->GetWorldCorners(wc);
            // Starts inverted so the first corner replaces every bound. The result is the box
            // around the four projected corners, so a rotated mask clips to its bounding box.
            ClipRect r{true, 1e30f, 1e30f, -1e30f, -1e30f};
            for (auto& w : wc) {
                Vector2 p = canvas->WorldToTargetPixel(w);
                r.x0 = std::min(r.x0, p.x);
                r.y0 = std::min(r.y0, p.y);
                r.x1 = std::max(r.x1, p.x);
                r.y1 = std::max(r.y1, p.y);
            }
            // A nested mask can narrow the inherited clip but not widen it.
            if (ctx.clip.on) {
                r.x0 = std::max(r.x0, ctx.clip.x0);
                r.y0 = std::max(r.y0, ctx.clip.y0);
                r.x1 = std::min(r.x1, ctx.clip.x1);
                r.y1 = std::min(r.y1, ctx.clip.y1);
            }
            ctx.clip = r;
        }
    }
    Mask* mask = nullptr;
    for (Mask* m : o->GetComponents<Mask>())
        if (m->MaskEnabled()) mask = m;
    std::vector<Graphic*> graphics;
    for (Graphic* g : o->GetComponents<Graphic>())
        if (g->enabled()) graphics.push_back(g);
    if (!mask) {
        for (Graphic* g : graphics) {
            g->SetDepth(depth++);
            DrawGraphic(canvas, g, ctx, world);
        }
        DrawChildren(canvas, t, ctx, depth);
        return;
    }
    // Alpha mask: the mask graphic's alpha in one layer, the content in another, then the
    // content is drawn through the mask onto the target below.
    RenderTexture* below = RenderTexture::active();
    RenderTexture& target = Graphics::Target();
    int w = target.width(), h = target.height();
    // Nesting level 0 uses layers 0 and 1, level 1 uses 2 and 3. Children get the raised level, so
    // a mask below cannot clear layers still in use here.
    RenderTexture* maskLayer = MaskLayer(ctx.maskDepth * 2, w, h);
    RenderTexture* content = MaskLayer(ctx.maskDepth * 2 + 1, w, h);
    DrawContext inner = ctx;
    inner.maskDepth = ctx.maskDepth + 1;
    RenderTexture::SetActive(maskLayer);
    Graphic* mg = mask->graphic();
    DrawGraphic(canvas, mg, ctx, world);
    RenderTexture::SetActive(content);
    for (Graphic* g : graphics) {
        // Depth counts the mask graphic even when it is hidden, which keeps the numbering equal to
        // that of GraphicsInOrder.
        g->SetDepth(depth++);
        if (g != mg || mask->showMaskGraphic) DrawGraphic(canvas, g, ctx, world);
    }
    DrawChildren(canvas, t, inner, depth);
    // Restored before the blit, so that Graphics::Target() below is again the surface under the
    // mask and not the content layer.
    RenderTexture::SetActive(below);
    static std::unique_ptr<Material> masked;
    if (!masked) masked = std::make_unique<Material>("Engine/Masked");
    // Set after the children are drawn, because nested masks share this material and put their own
    // layer in it.
    masked->SetTexture("_MaskTex", maskLayer);
    Graphics::Blit(content, &Graphics::Target(), masked.get());
}

}  // namespace

void Canvas::DrawWith(const Camera* camera) {
    drawingCamera_ = camera;
    // Read once per walk; mask layers are made the same size as the target, so the height stays
    // right inside them.
    drawingHeight_ = Graphics::Target().height();
    int depth = 0;
    DrawContext ctx;
    ctx.canvas = this;
    DrawNode(this, transform(), ctx, true, depth);
    drawingCamera_ = nullptr;
}

void Canvas::DrawOverlay() {
    if (!isActiveAndEnabled()) return;
    DrawWith(nullptr);
}

void Canvas::Draw(const Camera& camera) {
    // A nested canvas without its own sorting is already drawn in the walk of its sorting canvas;
    // going on would draw it twice.
    if (sortingCanvas() != this) return;
    const Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return;
    // Camera canvases draw only through their camera (without one they are drawn as overlays).
    if (root->renderMode == RenderMode::ScreenSpaceCamera && root->worldCamera.get() != &camera) return;
    DrawWith(&camera);
}

}  // namespace engine
