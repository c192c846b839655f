/*
 * Runs layout over the rectangle trees of the root canvases and answers size queries for groups
 * and fitters. RebuildAll collects the topmost layout objects, and each gets a width pass and then
 * a height pass. A pass first calculates sizes from the leaves up, then sets rectangles from the
 * top down. The size queries merge the answers of an object's enabled elements by priority, and
 * fitters apply those results to their own rectangle.
 */
#include "engine/ui/layout_rebuilder.h"

#include <algorithm>
#include <climits>
#include <functional>

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Components that are not behaviours have no enabled state to test, so they count.
bool Counts(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    return !b || b->isActiveAndEnabled();
}

template <class I>
std::vector<I*> Enabled(const Object* o) {
    std::vector<I*> out;
    for (auto& c : o->components())
        if (auto* i = dynamic_cast<I*>(c.get()))
            if (Counts(c.get())) out.push_back(i);
    return out;
}

// A null parent gives false, so a controller at the top of a tree still qualifies as a root.
bool HasGroup(const Transform* t) {
    return t && !Enabled<ILayoutGroup>(t->gameObject()).empty();
}

// Children go first because a group sums the sizes they report. The descent stops at an object
// with neither an element nor a group, so layouts below it need a root of their own.
void Calculate(RectTransform* rect, bool horizontal) {
    auto elements = Enabled<ILayoutElement>(rect->gameObject());
    if (elements.empty() && !HasGroup(rect)) return;
    for (Transform* c : rect->children())
        if (auto* r = dynamic_cast<RectTransform*>(c))
            if (r->gameObject()->activeInHierarchy()) Calculate(r, horizontal);
    for (ILayoutElement* e : elements) {
        if (horizontal)
            e->CalculateLayoutInputHorizontal();
        else
            e->CalculateLayoutInputVertical();
    }
}

// Parents go first, since a child group divides the rectangle its parent has just set.
void Control(RectTransform* rect, bool horizontal) {
    auto controllers = Enabled<ILayoutController>(rect->gameObject());
    if (controllers.empty()) return;
    auto run = [&](ILayoutController* c) {
        if (horizontal)
            c->SetLayoutHorizontal();
        else
            c->SetLayoutVertical();
    };
    // A self controller changes this object's own size, which the groups on the same object then
    // share out, so it has to run before them.
    for (ILayoutController* c : controllers)
        if (dynamic_cast<ILayoutSelfController*>(c)) run(c);
    for (ILayoutController* c : controllers)
        if (!dynamic_cast<ILayoutSelfController*>(c)) run(c);
    for (Transform* c : rect->children())
        if (auto* r = dynamic_cast<RectTransform*>(c))
            if (r->gameObject()->activeInHierarchy()) Control(r, horizontal);
}

// The highest priority with an opinion wins, and at equal priority the larger value. An Image
// preferring 100 at priority 0 yields to a LayoutElement asking for 40 at priority 1, but stays at
// 100 if that one reports -1.
float Property(const RectTransform* rect, float defaultValue,
               const std::function<float(const ILayoutElement*)>& get) {
    if (!rect) return defaultValue;
    float value = defaultValue;
    int maxPriority = INT_MIN;
    for (ILayoutElement* e : Enabled<ILayoutElement>(rect->gameObject())) {
        int p = e->layoutPriority();
        if (p < maxPriority) continue;
        float v = get(e);
        // Skipped before maxPriority is raised, so an element without an opinion does not shut out
        // lower priorities.
        if (v < 0) continue;
        if (p > maxPriority) {
            value = v;
            maxPriority = p;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace

// Widths are finished before heights are calculated, because a height may depend on the width, as
// with a flexible grid's row count.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect || !rect->gameObject()->activeInHierarchy()) return;
    Calculate(rect, true);
    Control(rect, true);
    Calculate(rect, false);
    Control(rect, false);
}

void LayoutRebuilder::RebuildAll() {
    std::vector<RectTransform*> roots;
    for (Canvas* c : Canvas::All()) {
        // A nested canvas lies in the subtree of its root, so walking it as well would list its
        // layouts twice.
        if (!c->isRootCanvas()) continue;
        c->gameObject()->VisitSubtree(
            [&](Object* o) {
                auto* r = dynamic_cast<RectTransform*>(o->transform());
                if (r) r->EnsurePlaced();  // fresh rectangles sit on their anchor before layouts run
                // An object under a parent with a group is reached through that group's rebuild,
                // so only controllers without one start their own.
                if (r && !Enabled<ILayoutController>(o).empty() && !HasGroup(r->parent())) roots.push_back(r);
                return true;
            },
            false);
    }
    for (RectTransform* r : roots) ForceRebuildLayoutImmediate(r);
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return Property(rect, 0,
                    [axis](const ILayoutElement* e) { return axis == 0 ? e->minWidth() : e->minHeight(); });
}

// Never below the minimum: minimum 50 with preferred 30 gives 50.
float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    float mn = GetMinSize(rect, axis);
    float pr = Property(rect, 0, [axis](const ILayoutElement* e) {
        return axis == 0 ? e->preferredWidth() : e->preferredHeight();
    });
    return std::max(mn, pr);
}

// Without an opinion from any element the result is 0, so the child takes no share of the spare
// room.
float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return Property(rect, 0, [axis](const ILayoutElement* e) {
        return axis == 0 ? e->flexibleWidth() : e->flexibleHeight();
    });
}

// Reads sizes calculated earlier in the same pass. With a group on the same object, these are the
// group's totals, so the rectangle wraps its children.
void ContentSizeFitter::SetLayoutHorizontal() {
    auto* r = dynamic_cast<RectTransform*>(transform());
    if (!r || horizontalFit == FitMode::Unconstrained) return;
    float size = horizontalFit == FitMode::MinSize ? LayoutUtility::GetMinSize(r, 0)
                                                   : LayoutUtility::GetPreferredSize(r, 0);
    r->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size);
}

// Runs after widths are settled, so the height fits the content at its final width.
void ContentSizeFitter::SetLayoutVertical() {
    auto* r = dynamic_cast<RectTransform*>(transform());
    if (!r || verticalFit == FitMode::Unconstrained) return;
    float size = verticalFit == FitMode::MinSize ? LayoutUtility::GetMinSize(r, 1)
                                                 : LayoutUtility::GetPreferredSize(r, 1);
    r->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size);
}

}  // namespace engine
