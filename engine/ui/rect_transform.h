#pragma once
// `RectTransform`: a transform that is also a rectangle placed inside its parent's rectangle by
// anchors (normalised points of the parent rectangle), a pivot (normalised point of its own
// rectangle), a size delta and an anchored position (pivot offset from the anchor point).
// Units are the canvas's units; x right, y up. The local position follows from these values and
// is kept in step when the parent's rectangle changes (so anchoredPosition stays put).
// Objects get it with Object::CreateWith<RectTransform>(name, parent).
#include "engine/core/transform.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace engine {

class RectTransform : public Transform {
  public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;
    // Copies keep the placement (a copy's anchored position follows its new parent's anchors).
    RectTransform(const RectTransform& o);
    ENGINE_CLONEABLE(RectTransform)

    /* PLACEMENT */
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    // The pivot's offset from the anchor reference point (derived from the local position).
    Vector2 anchoredPosition() const;
    Vector3 anchoredPosition3D() const;
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    // Keeps the anchored position (the rectangle moves around the new pivot).
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetAnchoredPosition3D(Vector3 v);

    // Offsets of the rectangle's lower-left and upper-right corners from their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    /* THE RECTANGLE */
    // In local space: x and y are the lower-left corner relative to the pivot.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // Corners in local or world space: lower left, upper left, upper right, lower right.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;

    /* HELPERS */
    // Sets the size along one axis, keeping the anchors (changes sizeDelta).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge at `inset` from it with `size` along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Anchors 0..1 and zero offsets: fills the parent.
    void StretchToParent();
    // The parent's rectangle (zero at the origin without a parent RectTransform).
    Rect ParentRect() const;
    RectTransform* parentRect() const;

    // Puts a rectangle that was created under a parent and never placed at anchored position
    // (0, 0), as a fresh rectangle is; setters and the canvas passes call it.
    void EnsurePlaced();

  protected:
    // Re-parenting keeps the anchored position when the local position was kept, so copies and
    // templates land at the same place relative to their new parent's anchors.
    void OnTransformChanged() override;

  private:
    // Runs `change` keeping the anchored positions of this rectangle's descendants.
    template <class F>
    void ChangeRect(F&& change);
    Vector2 AnchorReference(Vector2 aMin, Vector2 aMax, Vector2 pivot) const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    // What the last change notice saw, to tell a re-parenting from a move.
    Vector2 seenAnchored_;
    Vector3 seenLocal_;
    const Transform* seenParent_ = nullptr;
    bool placed_ = false;
    bool syncing_ = false;
};

}  // namespace engine
