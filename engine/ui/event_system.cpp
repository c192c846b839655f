/*
 * Turns touches or the mouse into events on UI objects. Process refreshes one PointerEventData per
 * pointer by ray-casting the canvases, then handles press and release, hover and drag on it, in
 * that order. The data stays in pointers_ between calls, which lets a release be matched with its
 * press and a hover with the previous one. Disabling the system ends open presses and hovers
 * through ReleaseAll.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

namespace {
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> s;
    return s;
}

// Climbs from a until it meets an ancestor that b shares. Objects in separate trees give nullptr,
// and HandleEnterExit then walks both chains to the top.
Object* CommonRoot(Object* a, Object* b) {
    if (!a || !b) return nullptr;
    for (Transform* t = a->transform(); t; t = t->parent())
        if (b->transform()->IsChildOf(t)) return t->gameObject();
    return nullptr;
}
}  // namespace

EventSystem::~EventSystem() {
    auto& s = Systems();
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
}

void EventSystem::OnEnable() {
    auto& s = Systems();
    // Removing before adding avoids a duplicate and moves this system to the end, where current
    // looks first.
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.push_back(this);
}

void EventSystem::OnDisable() {
    // Ends held presses and hovers now; otherwise they would still be open at the next enable.
    ReleaseAll();
    auto& s = Systems();
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
}

EventSystem* EventSystem::current() {
    auto& s = Systems();
    for (auto it = s.rbegin(); it != s.rend(); ++it)
        if ((*it)->isActiveAndEnabled()) return *it;
    return nullptr;
}

void EventSystem::SetSelectedGameObject(Object* o) {
    // selecting_ drops a selection made from inside a select or deselect handler, which would
    // otherwise nest in this change. Selecting the same object again sends no events.
    if (selecting_ || selected_.get() == o) return;
    selecting_ = true;
    BaseEventData data;
    data.eventSystem = this;
    if (Object* old = selected_.get())
        ExecuteEvents::Execute<IDeselectHandler>(old, data, &IDeselectHandler::OnDeselect);
    // Changed between the two events: deselect handlers run with the old selection still stored,
    // select handlers with the new one.
    selected_ = o;
    if (o) ExecuteEvents::Execute<ISelectHandler>(o, data, &ISelectHandler::OnSelect);
    selecting_ = false;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 sp) const {
    struct Hit {
        RaycastResult r;
        int overlay;
        float cameraDepth;
    };
    std::vector<Hit> hits;
    for (Canvas* c : Canvas::All()) {
        // GraphicsInOrder already includes the graphics of nested canvases that do not sort on
        // their own, so visiting those as well would list hits twice.
        if (c->sortingCanvas() != c || !c->rootCanvas()->receivesEvents) continue;
        Camera* cam = c->eventCamera();
        // This call also renumbers the graphics, so the depth read below is up to date even before
        // a first draw.
        for (Graphic* g : c->GraphicsInOrder()) {
            if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
            if (!g->Raycast(sp, cam)) continue;
            Hit h;
            h.r.gameObject = g->gameObject();
            h.r.graphic = g;
            h.r.canvas = c;
            h.r.sortingOrder = c->sortingOrder;
            h.r.depth = g->depth();
            h.r.screenPosition = sp;
            RectTransformUtility::ScreenPointToWorldPointInRectangle(g->rectTransform(), sp, cam,
                                                                     h.r.worldPosition);
            h.overlay = cam ? 0 : 1;
            h.cameraDepth = cam ? cam->depth : 0;
            hits.push_back(h);
        }
    }
    // Topmost first: overlays before camera canvases, then higher camera depth, sorting order and
    // graphic depth. Full ties keep the order in which the canvases were visited.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.overlay != b.overlay) return a.overlay > b.overlay;
        if (a.cameraDepth != b.cameraDepth) return a.cameraDepth > b.cameraDepth;
        if (a.r.sortingOrder != b.r.sortingOrder) return a.r.sortingOrder > b.r.sortingOrder;
        return a.r.depth > b.r.depth;
    });
    std::vector<RaycastResult> out;
    for (auto& h : hits) out.push_back(h.r);
    return out;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.pointerEnter;
}

PointerEventData& EventSystem::DataFor(int id) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) {
        PointerEventData d;
        d.pointerId = id;
        d.eventSystem = this;
        it = pointers_.emplace(id, std::move(d)).first;
    }
    return it->second;
}

void EventSystem::Refresh(PointerEventData& data, Vector2 position) {
    // Measured from the last position, so Process presets the position of a new pointer; otherwise
    // its first delta would span the way from the default position.
    data.delta = position - data.position;
    data.position = position;
    data.used = false;
    auto hits = RaycastAll(position);
    // An empty result when nothing is hit, so the object of an earlier frame does not linger.
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
}

// Sends exits and enters for a change of the hovered object. Moving between two children of one
// panel exits the first and enters the second; the panel, their common parent, gets neither.
void EventSystem::HandleEnterExit(PointerEventData& data, Object* newEnter) {
    if (!newEnter || !data.pointerEnter) {
        // Loops over a copy because an exit handler receives data and could change the list.
        auto hovered = data.hovered;
        for (auto& h : hovered)
            if (Object* o = h.get())
                ExecuteEvents::Execute<IPointerExitHandler>(o, data, &IPointerExitHandler::OnPointerExit);
        data.hovered.clear();
        if (!newEnter) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter.get() == newEnter) return;
    Object* common = CommonRoot(data.pointerEnter.get(), newEnter);
    if (Object* old = data.pointerEnter.get()) {
        // Exits run from the old object upwards and stop below the common parent, which the
        // pointer has not left.
        for (Transform* t = old->transform(); t; t = t->parent()) {
            if (common && common->transform() == t) break;
            ExecuteEvents::Execute<IPointerExitHandler>(t->gameObject(), data,
                                                        &IPointerExitHandler::OnPointerExit);
            auto& hv = data.hovered;
            hv.erase(std::remove_if(hv.begin(), hv.end(),
                                    [&](const Ref<Object>& r) { return r.get() == t->gameObject(); }),
                     hv.end());
        }
    }
    // Set before the enter handlers run, so they see the new object in the event data.
    data.pointerEnter = newEnter;
    for (Transform* t = newEnter->transform(); t && t->gameObject() != common; t = t->parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(t->gameObject(), data,
                                                     &IPointerEnterHandler::OnPointerEnter);
        data.hovered.emplace_back(t->gameObject());
    }
}

// Handles a press and a release, both of which may arrive in one call; the press part runs first,
// so the release finds its target.
void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released) {
    Object* over = data.pointerCurrentRaycast.gameObject.get();
    Camera* cam =
        data.pointerCurrentRaycast.canvas ? data.pointerCurrentRaycast.canvas->eventCamera() : nullptr;
    if (pressed) {
        data.eligibleForClick = true;
        data.delta = Vector2::zero();
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        data.pressEventCamera = cam;
        // Touching something that does not take the selection clears it.
        if (selected_ && ExecuteEvents::GetEventHandler<ISelectHandler>(over) != selected_.get())
            SetSelectedGameObject(nullptr);
        // Brings the hover up to date first, so enter handlers run before the down handler of the
        // same touch.
        if (data.pointerEnter.get() != over) {
            HandleEnterExit(data, over);
            data.pointerEnter = over;
        }
        Object* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            over, data, &IPointerDownHandler::OnPointerDown);
        // Without a down handler, the object that would take the click becomes the pressed one, so
        // the release can still match it.
        if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        double now = Time::unscaledTime();
        if (newPressed && newPressed == data.pointerPress.get() && now - data.clickTime < 0.3)
            ++data.clickCount;
        else
            data.clickCount = 1;
        data.clickTime = now;
        data.pointerPress = newPressed;
        data.rawPointerPress = over;
        // Chosen at press time, so the drag stays with this object after the pointer leaves it.
        data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
        if (Object* d = data.pointerDrag.get())
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                d, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
    if (released) {
        if (Object* p = data.pointerPress.get())
            ExecuteEvents::Execute<IPointerUpHandler>(p, data, &IPointerUpHandler::OnPointerUp);
        Object* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        Object* press = data.pointerPress.get();
        // A click needs the release to be over the same handler as the press. Otherwise a running
        // drag is offered as a drop to whatever lies under the pointer.
        if (press && press == clickHandler && data.eligibleForClick)
            ExecuteEvents::Execute<IPointerClickHandler>(press, data, &IPointerClickHandler::OnPointerClick);
        else if (data.pointerDrag && data.dragging)
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, data, &IDropHandler::OnDrop);
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
        // Comes after the drop, so the drop target is told before the dragged object learns that
        // the drag is over.
        if (Object* d = data.pointerDrag.get(); d && data.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(d, data, &IEndDragHandler::OnEndDrag);
        data.dragging = false;
        data.pointerDrag = nullptr;
    }
}

void EventSystem::ProcessMove(PointerEventData& data) {
    HandleEnterExit(data, data.pointerCurrentRaycast.gameObject.get());
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    Object* drag = data.pointerDrag.get();
    if (!data.IsPointerMoving() || !drag) return;
    if (!data.dragging) {
        float t = static_cast<float>(pixelDragThreshold);
        // Compares squares, which saves a root: with a threshold of 10, a move of (6, 8) gives 100
        // and starts the drag.
        if (!data.useDragThreshold || (data.pressPosition - data.position).sqrMagnitude() >= t * t) {
            ExecuteEvents::Execute<IBeginDragHandler>(drag, data, &IBeginDragHandler::OnBeginDrag);
            data.dragging = true;
        }
    }
    if (!data.dragging) return;
    // Once a parent takes over the drag, a pressed child such as a button gets its up event here
    // and loses its click.
    if (data.pointerPress.get() != data.pointerDrag.get()) {
        if (Object* p = data.pointerPress.get())
            ExecuteEvents::Execute<IPointerUpHandler>(p, data, &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // Read again because the handlers called above may have changed or destroyed the dragged
    // object.
    if (Object* d = data.pointerDrag.get())
        ExecuteEvents::Execute<IDragHandler>(d, data, &IDragHandler::OnDrag);
}

void EventSystem::ReleaseAll() {
    for (auto& [id, data] : pointers_) {
        data.eligibleForClick = false;  // a press cut short never clicks
        // Runs the release half of ProcessPress with the last ray-cast result, so pressed and
        // dragging objects still get their up, drop and end events.
        if (data.pointerPress || data.dragging) ProcessPress(data, false, true);
        HandleEnterExit(data, nullptr);
    }
    pointers_.clear();
}

void EventSystem::Process() {
    if (!isActiveAndEnabled()) return;
    // While there are touches the mouse is skipped, so a touch also reported as a mouse press is
    // not handled twice.
    if (Input::touchCount() > 0) {
        for (const Touch& t : Input::touches()) {
            bool pressed = t.phase == TouchPhase::Began;
            bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            // Must be asked before DataFor, which creates the entry.
            bool fresh = pointers_.find(t.fingerId) == pointers_.end();
            PointerEventData& data = DataFor(t.fingerId);
            if (fresh || pressed) data.position = t.position;
            Refresh(data, t.position);
            if (pressed) data.delta = Vector2::zero();
            ProcessPress(data, pressed, released);
            if (!released) {
                ProcessMove(data);
                ProcessDrag(data);
            } else {
                // A lifted finger hovers over nothing. Erasing comes last because data refers into
                // the map entry.
                HandleEnterExit(data, nullptr);
                pointers_.erase(t.fingerId);
            }
        }
        return;
    }
    if (!Input::mousePresent()) return;
    bool fresh = pointers_.find(-1) == pointers_.end();
    // The mouse entry stays in the map after a release, so hover carries on with no button held.
    PointerEventData& data = DataFor(-1);
    if (fresh) data.position = Input::mousePosition();
    Refresh(data, Input::mousePosition());
    ProcessPress(data, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0));
    ProcessMove(data);
    ProcessDrag(data);
}

}  // namespace engine
