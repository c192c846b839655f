/*
 * Computes a rectangle from its parent's rectangle, anchors, pivot and size delta on each read,
 * while the position lives only in the transform's local position. The anchored position is that
 * local position minus a reference point inside the parent's rectangle. Because a new size moves
 * the reference points of everything below, setters for anchors, pivot and size go through
 * ChangeRect, which saves the anchored positions, applies the change and writes them back. Change
 * notices compare against the last seen parent and position, and syncing_ silences the notices
 * caused by this code's own moves.
 */
#include "engine/ui/rect_transform.h"

#include <vector>

#include "engine/core/object.h"

namespace engine {

namespace {
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Descendant rectangles reached through rectangles, in pre-order.
void CollectRects(const Transform* t, std::vector<RectTransform*>& out) {
    // Does not descend through a plain Transform: rectangles below one have a zero ParentRect, so
    // a size change up here cannot shift their reference points.
    for (Transform* c : t->children())
        if (auto* r = dynamic_cast<RectTransform*>(c)) {
            out.push_back(r);
            CollectRects(r, out);
        }
}
}  // namespace

// seenParent_ stays null, so attaching the copy to a parent counts as re-parenting and reapplies
// seenAnchored_.
RectTransform::RectTransform(const RectTransform& o)
    : Transform(o),
      anchorMin_(o.anchorMin_),
      anchorMax_(o.anchorMax_),
      pivot_(o.pivot_),
      sizeDelta_(o.sizeDelta_),
      seenAnchored_(o.anchoredPosition()),
      seenLocal_(o.localPosition()),
      placed_(true) {}

void RectTransform::EnsurePlaced() {
    if (placed_) return;
    // Set before anything else, because anchoredPosition() below would otherwise call back into
    // this method without end.
    placed_ = true;
    seenParent_ = parent();
    seenLocal_ = localPosition();
    // A local position other than zero means somebody already moved the rectangle, so it is kept.
    if (localPosition() == Vector3::zero() && parent()) {
        syncing_ = true;
        SetAnchoredPosition(Vector2::zero());
        syncing_ = false;
    }
    seenAnchored_ = anchoredPosition();
    seenLocal_ = localPosition();
}

void RectTransform::OnTransformChanged() {
    if (syncing_) return;
    bool reparented = placed_ && parent() != seenParent_;
    if (!placed_) {
        placed_ = true;
        // A fresh rectangle that has not been moved yet starts at anchored position (0, 0).
        reparented = localPosition() == Vector3::zero();
        seenAnchored_ = Vector2::zero();
        seenLocal_ = Vector3::zero();
    }
    // An unchanged local position means only the parent changed, so the anchored position is
    // reapplied. If both changed, the new local position wins and the anchored one is derived from
    // it.
    if (reparented && localPosition() == seenLocal_) {
        syncing_ = true;
        SetAnchoredPosition(seenAnchored_);
        syncing_ = false;
    }
    seenParent_ = parent();
    seenLocal_ = localPosition();
    seenAnchored_ = anchoredPosition();
}

RectTransform* RectTransform::parentRect() const {
    return dynamic_cast<RectTransform*>(parent());
}

Rect RectTransform::ParentRect() const {
    RectTransform* p = parentRect();
    return p ? p->rect() : Rect{};
}

Vector2 RectTransform::AnchorReference(Vector2 aMin, Vector2 aMax, Vector2 pv) const {
    Rect pr = ParentRect();
    Vector2 a = aMin + Vector2::Scale(aMax - aMin, pv);
    return pr.min() + Vector2::Scale(pr.size(), a);
}

// Recurses up the chain of parent rectangles. In a parent 200 wide, anchors 0 and 1 with sizeDelta
// -20 give a width of 180; pivot 0.5 then puts x at -90.
Rect RectTransform::rect() const {
    Vector2 size = Vector2::Scale(ParentRect().size(), anchorMax_ - anchorMin_) + sizeDelta_;
    Vector2 mn = -Vector2::Scale(pivot_, size);
    return {mn.x, mn.y, size.x, size.y};
}

Vector2 RectTransform::anchoredPosition() const {
    if (!placed_ && !syncing_) const_cast<RectTransform*>(this)->EnsurePlaced();
    Vector3 lp = localPosition();
    return Vector2(lp.x, lp.y) - AnchorReference(anchorMin_, anchorMax_, pivot_);
}

Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 a = anchoredPosition();
    return {a.x, a.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    if (!syncing_) EnsurePlaced();
    Vector2 ref = AnchorReference(anchorMin_, anchorMax_, pivot_);
    Vector3 lp = localPosition();
    Vector3 next{ref.x + v.x, ref.y + v.y, lp.z};
    // Skipping equal values avoids a needless change notice.
    if (next.x != lp.x || next.y != lp.y) SetLocalPosition(next);
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    SetAnchoredPosition({v.x, v.y});
    Vector3 lp = localPosition();
    if (lp.z != v.z) SetLocalPosition({lp.x, lp.y, v.z});
}

template <class F>
void RectTransform::ChangeRect(F&& change) {
    // All anchored positions must be read before the change, since they are derived from the old
    // rectangles. If this one grows from 100 to 200 wide about pivot 0.5, a child anchored at the
    // right edge has its reference move from 50 to 100, and its local x must follow by 50.
    Vector2 own = anchoredPosition();
    std::vector<RectTransform*> below;
    CollectRects(this, below);
    for (RectTransform* r : below) r->EnsurePlaced();
    std::vector<Vector2> kept;
    kept.reserve(below.size());
    for (RectTransform* r : below) kept.push_back(r->anchoredPosition());
    change();
    SetAnchoredPosition(own);
    for (size_t i = 0; i < below.size(); ++i) below[i]->SetAnchoredPosition(kept[i]);
    // Needed even when no local position moved, as after a pure size change.
    MarkChanged();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    if (!syncing_) EnsurePlaced();
    if (v == anchorMin_) return;
    ChangeRect([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(Vector2 v) {
    if (!syncing_) EnsurePlaced();
    if (v == anchorMax_) return;
    ChangeRect([&] { anchorMax_ = v; });
}
void RectTransform::SetAnchors(Vector2 mn, Vector2 mx) {
    if (!syncing_) EnsurePlaced();
    if (mn == anchorMin_ && mx == anchorMax_) return;
    // Both anchors change inside one pass, so descendants are saved and restored once.
    ChangeRect([&] {
        anchorMin_ = mn;
        anchorMax_ = mx;
    });
}
void RectTransform::SetPivot(Vector2 v) {
    if (!syncing_) EnsurePlaced();
    if (v == pivot_) return;
    ChangeRect([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(Vector2 v) {
    if (!syncing_) EnsurePlaced();
    if (v == sizeDelta_) return;
    ChangeRect([&] { sizeDelta_ = v; });
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_);
}
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

// Moves the lower-left corner and leaves the upper-right one. With position 10, sizeDelta 100 and
// pivot 0.5 the offsets are -40 and 60; setting the minimum to -60 gives position 0 and sizeDelta
// 120, so the maximum is still 60.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    Vector2 ap = anchoredPosition() + Vector2::Scale(offset, Vector2::one() - pivot_);
    SetSizeDelta(sizeDelta_ - offset);
    SetAnchoredPosition(ap);
}

// The mirror case: the position shifts by the pivot's share of the growth, which holds offsetMin
// in place.
void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    Vector2 ap = anchoredPosition() + Vector2::Scale(offset, pivot_);
    SetSizeDelta(sizeDelta_ + offset);
    SetAnchoredPosition(ap);
}

void RectTransform::GetLocalCorners(Vector3 c[4]) const {
    Rect r = rect();
    c[0] = {r.xMin(), r.yMin(), 0};
    c[1] = {r.xMin(), r.yMax(), 0};
    c[2] = {r.xMax(), r.yMax(), 0};
    c[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 c[4]) const {
    if (!placed_) const_cast<RectTransform*>(this)->EnsurePlaced();
    GetLocalCorners(c);
    Matrix4x4 m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i) c[i] = m.MultiplyPoint3x4(c[i]);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int a = static_cast<int>(axis);
    Vector2 sd = sizeDelta_;
    // The anchors already supply part of the size: for 150 in a parent 200 wide with anchors 0 and
    // 1, sizeDelta becomes -50.
    At(sd, a) = size - At(ParentRect().size(), a) * (At(anchorMax_, a) - At(anchorMin_, a));
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchor = end ? 1.0f : 0.0f;
    Vector2 mn = anchorMin_, mx = anchorMax_, sd = sizeDelta_;
    At(mn, axis) = anchor;
    At(mx, axis) = anchor;
    At(sd, axis) = size;
    Vector2 ap = anchoredPosition();
    float p = At(pivot_, axis);
    // The position is measured from the chosen edge to the pivot. Right edge, inset 10, size 50
    // and pivot 0.5 give -10 - 25 = -35; the left edge gives 35. The other axis keeps its values.
    At(ap, axis) = end ? -inset - size * (1 - p) : inset + size * p;
    SetAnchors(mn, mx);
    SetSizeDelta(sd);
    SetAnchoredPosition(ap);
}

void RectTransform::StretchToParent() {
    SetAnchors(Vector2::zero(), Vector2::one());
    SetSizeDelta(Vector2::zero());
    SetAnchoredPosition(Vector2::zero());
}

}  // namespace engine
