/*
 * Moves a content rectangle by pointer drags, then lets LateUpdate apply the spring, inertia or
 * clamping and report changes. Both paths work on cached bounds of view and content in the view's
 * local space, so UpdateBounds must run before CalculateOffset or any reading of those bounds.
 * While a drag lasts, LateUpdate only measures the velocity; after release it uses that velocity
 * to keep the content moving.
 */
#include "engine/ui/scroll_view.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

namespace {
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

void ScrollView::RemapReferences(const CloneMap& map) {
    map.Remap(content);
    map.Remap(viewport);
    onValueChanged.Remap(map);
}

RectTransform* ScrollView::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

void ScrollView::OnEnable() {
    // Makes the next LateUpdate take a fresh baseline, so changes made while disabled are not
    // reported as movement.
    hasPrev_ = false;
    dragging_ = false;
}
void ScrollView::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

ScrollView::Bounds ScrollView::ContentBoundsInView() const {
    RectTransform* v = viewRect();
    RectTransform* c = content.get();
    if (!v || !c) return {};
    Vector3 corners[4];
    // Going through world corners takes the content's scale and rotation into account; the result
    // is the box around the four transformed corners.
    c->GetWorldCorners(corners);
    Matrix4x4 toView = v->worldToLocalMatrix();
    // Starts inside out so that the first corner replaces both limits.
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (auto& w : corners) {
        Vector3 p = toView.MultiplyPoint3x4(w);
        b.min = Vector2::Min(b.min, {p.x, p.y});
        b.max = Vector2::Max(b.max, {p.x, p.y});
    }
    return b;
}

void ScrollView::UpdateBounds() {
    RectTransform* v = viewRect();
    if (!v) return;
    Rect r = v->rect();
    viewBounds_ = {r.min(), r.max()};
    contentBounds_ = ContentBoundsInView();
    RectTransform* c = content.get();
    if (!c) return;
    // Content smaller than the view is treated as view-sized, grown about the content's pivot.
    Vector2 size = contentBounds_.size(), pos = contentBounds_.center();
    Vector2 excess = viewBounds_.size() - size;
    Vector2 pivot = c->pivot();
    for (int a = 0; a < 2; ++a)
        if (At(excess, a) > 0) {
            // Keeps the pivot's side fixed while padding. With a view 200 high, content 120 high
            // and pivot y 1, the excess is 80 and the centre drops by 40, so the top edge stays
            // where it was.
            At(pos, a) -= At(excess, a) * (At(pivot, a) - 0.5f);
            At(size, a) = At(viewBounds_.size(), a);
        }
    contentBounds_ = {pos - size * 0.5f, pos + size * 0.5f};
}

// Returns the correction that would close a gap at the view's edge after moving the content by
// `delta`. With a view from -100 to 100 and content from -150 to 150, a delta of 70 puts the left
// edge at -80, so the result is -20. Zero means no correction is needed.
Vector2 ScrollView::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 mn = contentBounds_.min, mx = contentBounds_.max;
    if (horizontal) {
        mn.x += delta.x;
        mx.x += delta.x;
        float maxOffset = viewBounds_.max.x - mx.x, minOffset = viewBounds_.min.x - mn.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        mn.y += delta.y;
        mx.y += delta.y;
        float maxOffset = viewBounds_.max.y - mx.y, minOffset = viewBounds_.min.y - mn.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

// Resistance grows with distance, and the result stays below the view size. Pulling 100 past the
// edge of a view of 200 gives (1 - 1 / 1.275) * 200, about 43.
float ScrollView::RubberDelta(float over, float viewSize) {
    return (1 - (1 / ((std::fabs(over) * 0.55f / viewSize) + 1))) * viewSize * Mathf::Sign(over);
}

void ScrollView::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 cur = c->anchoredPosition();
    if (!horizontal) position.x = cur.x;
    if (!vertical) position.y = cur.y;
    if (position != cur) {
        c->SetAnchoredPosition(position);
        // Keeps the cached bounds in step with the move for whoever reads them next.
        UpdateBounds();
    }
}

void ScrollView::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // Pressing stops a gliding content before any drag begins.
    velocity_ = {};
}

void ScrollView::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content) return;
    UpdateBounds();
    pointerStartLocal_ = {};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera,
                                                             pointerStartLocal_);
    // Drags are measured from this start rather than summed per event, so errors do not build up.
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollView::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // The velocity is kept, since LateUpdate glides on with it.
    dragging_ = false;
}

void ScrollView::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content)
        return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera,
                                                                  local))
        return;
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // The cached bounds describe the current position, so the delta must be relative to that and
    // not to the drag's start.
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    // The offset has just put the content at the edge; subtracting the damped distance lets it go
    // past by a reduced amount.
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollView::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    float dt = static_cast<float>(Time::unscaledDeltaTime());
    Vector2 offset = CalculateOffset({});
    if (!hasPrev_) {
        prevPosition_ = c->anchoredPosition();
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
        hasPrev_ = true;
    }
    if (dt > 0 && !dragging_ && (offset != Vector2::zero() || velocity_ != Vector2::zero())) {
        Vector2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            // An axis out of bounds springs back and ignores inertia, while the other axis may
            // still glide.
            if (movementType == MovementType::Elastic && At(offset, a) != 0) {
                float speed = At(velocity_, a);
                At(position, a) = Mathf::SmoothDamp(At(c->anchoredPosition(), a),
                                                    At(c->anchoredPosition(), a) + At(offset, a), speed,
                                                    elasticity, Mathf::Infinity, dt);
                // Cuts off the slow tail so that the movement comes to rest.
                if (std::fabs(speed) < 1) speed = 0;
                At(velocity_, a) = speed;
            } else if (inertia) {
                // The power of dt makes the decay independent of frame rate: at 0.135, a velocity
                // of 1000 falls to 135 after one second, however many frames that takes.
                At(velocity_, a) *= std::pow(decelerationRate, dt);
                if (std::fabs(At(velocity_, a)) < 1) At(velocity_, a) = 0;
                At(position, a) += At(velocity_, a) * dt;
            } else {
                At(velocity_, a) = 0;
            }
        }
        // Corrects the position before it is applied, so clamped content is not shown past its
        // edge.
        if (movementType == MovementType::Clamped) {
            offset = CalculateOffset(position - c->anchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
        // Blends over several frames to smooth uneven pointer input; at dt 0.02 the new value
        // weighs 0.2. Holding still before release lets the velocity fade.
        velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10);
    }
    // A resized view or content also changes the normalised position, so bounds count as well as
    // movement.
    if (!(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
        c->anchoredPosition() != prevPosition_) {
        onValueChanged.Invoke(normalizedPosition());
        prevPosition_ = c->anchoredPosition();
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
    }
}

float ScrollView::horizontalNormalizedPosition() const {
    // Refreshes the cache so the answer is right between frames too.
    const_cast<ScrollView*>(this)->UpdateBounds();
    float hidden = contentBounds_.size().x - viewBounds_.size().x;
    if (hidden <= 0) return viewBounds_.min.x > contentBounds_.min.x ? 1.0f : 0.0f;
    // With a view from -100 to 100 and content from -150 to 250, 200 units are hidden and the
    // result is 50 / 200 = 0.25.
    return (viewBounds_.min.x - contentBounds_.min.x) / hidden;
}

float ScrollView::verticalNormalizedPosition() const {
    const_cast<ScrollView*>(this)->UpdateBounds();
    float hidden = contentBounds_.size().y - viewBounds_.size().y;
    // With nothing to scroll there is no range to divide by, so the answer is one end or the
    // other.
    if (hidden <= 0) return viewBounds_.min.y > contentBounds_.min.y ? 1.0f : 0.0f;
    return (viewBounds_.min.y - contentBounds_.min.y) / hidden;
}

void ScrollView::SetNormalizedPosition(Vector2 v) {
    SetNormalizedPositionOnAxis(v.x, 0);
    SetNormalizedPositionOnAxis(v.y, 1);
}

void ScrollView::SetNormalizedPositionOnAxis(float value, int axis) {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    float hidden = At(contentBounds_.size(), axis) - At(viewBounds_.size(), axis);
    // Inverts the getter: 0.25 with 200 hidden and the view starting at -100 puts the content's
    // edge at -150. The value is not clamped, so one outside 0 to 1 goes past the edge.
    float contentMin = At(viewBounds_.min, axis) - value * hidden;
    Vector2 ap = c->anchoredPosition();
    float next = At(ap, axis) + contentMin - At(contentBounds_.min, axis);
    if (std::fabs(At(ap, axis) - next) > 0.01f) {
        At(ap, axis) = next;
        c->SetAnchoredPosition(ap);
        // Otherwise leftover inertia would carry the content away from the requested position.
        At(velocity_, axis) = 0;
        UpdateBounds();
    }
}

}  // namespace engine
