/*
 * Turns queued raw events and polled sources into one steady picture per frame of touches, pointer
 * buttons, keys and typed text, held in a single InputData. ApplyFrame does the work: it polls the
 * sources, clears last frame's edges, feeds the queue through ApplyEvent until an event clashes,
 * stamps touch times, lets the first finger act as the pointer and raises applied. The query
 * methods read that result without changing it. Install hooks ApplyFrame into the frame and wipes
 * earlier state, so sources and options have to be set after it.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>

#include "engine/core/reset_registry.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

namespace {

constexpr int kButtons = 3;
constexpr int kMouseFinger = 0;  // finger id of touches made by the pointer

struct ActiveSource {
    std::shared_ptr<InputSource> source;
    int frame = 0;
};

struct InputData {
    std::vector<InputEvent> queue;
    std::vector<ActiveSource> sources;
    std::vector<Touch> touches;
    // Parallel to touches: both are pushed and erased at the same index, or times would go to the
    // wrong finger.
    std::vector<double> touchChanged;  // real time of each touch's last change
    std::array<bool, kButtons> held{}, down{}, up{};
    // Real pointer state; the visible one also folds in the emulating finger.
    std::array<bool, kButtons> mouseHeld{};
    Vector2 mouse;
    bool mousePresent = false;
    std::vector<KeyCode> keys, keysDown, keysUp;
    std::string typed;
    bool simulateMouse = true;
    bool simulateTouches = false;
    int primaryFinger = -1;  // finger that drives the pointer
    ListenerToken hook = 0;
    bool hookInstalled = false;
    Event<> applied;
};

InputData& D() {
    static InputData d;
    return d;
}

bool Has(const std::vector<KeyCode>& v, KeyCode k) {
    return std::find(v.begin(), v.end(), k) != v.end();
}

int FindTouch(int finger) {
    auto& t = D().touches;
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i].fingerId == finger) return static_cast<int>(i);
    return -1;
}

bool IsOver(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

// Applies one event; false when it clashes with an edge already seen this frame (the event and
// everything after it then wait for the next frame).
bool ApplyEvent(const InputEvent& e, bool& touchChangedThisFrame) {
    InputData& d = D();
    using K = InputEvent::Kind;
    double now = Time::realtimeSinceStartup();
    switch (e.kind) {
        case K::TouchDown: {
            int i = FindTouch(e.id);
            if (i >= 0) {
                // The ended touch stays listed until the next ApplyFrame, so a new touch with the
                // same finger id has to wait for it to leave.
                if (IsOver(d.touches[i].phase)) return false;
                // A second down for a finger already down is a move.
                InputEvent m = e;
                m.kind = K::TouchMove;
                return ApplyEvent(m, touchChangedThisFrame);
            }
            Touch t;
            t.fingerId = e.id;
            t.phase = TouchPhase::Began;
            t.position = t.rawPosition = e.position;
            d.touches.push_back(t);
            d.touchChanged.push_back(now);
            touchChangedThisFrame = true;
            return true;
        }
        case K::TouchMove: {
            int i = FindTouch(e.id);
            // A move for an unknown finger is consumed. Returning false would leave it at the head
            // of the queue and block everything behind it.
            if (i < 0) return true;
            Touch& t = d.touches[i];
            if (IsOver(t.phase)) return true;
            // A touch that began this frame stays Began with zero delta even when it moves. Only
            // its position follows, while rawPosition keeps the point of contact.
            if (t.phase != TouchPhase::Began) {
                // Deltas add up over the frame and must be taken before position is overwritten:
                // moves from x 10 to 14 and then to 20 give 4 + 6 = 10.
                t.deltaPosition += e.position - t.position;
                if (t.deltaPosition != Vector2::zero()) t.phase = TouchPhase::Moved;
            }
            t.position = e.position;
            touchChangedThisFrame = true;
            return true;
        }
        case K::TouchUp:
        case K::TouchCancel: {
            int i = FindTouch(e.id);
            if (i < 0) return true;
            Touch& t = d.touches[i];
            if (t.phase == TouchPhase::Began) return false;
            if (IsOver(t.phase)) return true;
            t.deltaPosition += e.position - t.position;
            t.position = e.position;
            t.phase = e.kind == K::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            touchChangedThisFrame = true;
            return true;
        }
        case K::PointerDown:
        case K::PointerUp:
        case K::PointerMove: {
            // Only button 0 becomes a finger, and moves count only while it is held, since a
            // hovering pointer touches nothing. The touch goes first: if it has to wait, the
            // pointer state is still unchanged and the whole event can be replayed next frame.
            if (d.simulateTouches && (e.kind != K::PointerMove ? e.id == 0 : d.mouseHeld[0])) {
                InputEvent t = e;
                t.id = kMouseFinger;
                t.kind = e.kind == K::PointerDown ? K::TouchDown
                         : e.kind == K::PointerUp ? K::TouchUp
                                                  : K::TouchMove;
                if (!ApplyEvent(t, touchChangedThisFrame)) return false;
            }
            int b = e.id;
            if (e.kind == K::PointerDown && b >= 0 && b < kButtons) {
                if (d.up[b] && !d.held[b]) return false;
                if (!d.mouseHeld[b]) {
                    d.mouseHeld[b] = true;
                    if (!d.held[b]) d.down[b] = true;
                    d.held[b] = true;
                }
            } else if (e.kind == K::PointerUp && b >= 0 && b < kButtons) {
                if (d.down[b]) return false;
                if (d.mouseHeld[b]) {
                    d.mouseHeld[b] = false;
                    d.held[b] = false;
                    d.up[b] = true;
                }
            }
            d.mouse = e.position;
            d.mousePresent = true;
            return true;
        }
        case K::KeyDown:
            if (Has(d.keysUp, e.key)) return false;
            if (!Has(d.keys, e.key)) {
                d.keys.push_back(e.key);
                d.keysDown.push_back(e.key);
            }
            return true;
        case K::KeyUp:
            if (Has(d.keysDown, e.key)) return false;
            if (Has(d.keys, e.key)) {
                d.keys.erase(std::find(d.keys.begin(), d.keys.end(), e.key));
                d.keysUp.push_back(e.key);
            }
            return true;
        case K::Text:
            d.typed += e.text;
            return true;
    }
    return true;
}

// The first finger drives pointer button 0 while touches emulate the pointer.
void EmulatePointer() {
    // Runs after the frame's events, so it reads the final touch phases. The chosen finger is kept
    // until it ends. With fingers 0 and 1 down, lifting 0 does not promote 1, because only a touch
    // that begins this frame can take over.
    InputData& d = D();
    if (!d.simulateMouse) return;
    int i = d.primaryFinger >= 0 ? FindTouch(d.primaryFinger) : -1;
    if (i < 0) {
        d.primaryFinger = -1;
        for (auto& t : d.touches)
            if (t.phase == TouchPhase::Began) {
                d.primaryFinger = t.fingerId;
                break;
            }
        i = d.primaryFinger >= 0 ? FindTouch(d.primaryFinger) : -1;
        if (i < 0) return;
    }
    const Touch& t = d.touches[i];
    d.mouse = t.position;
    if (t.phase == TouchPhase::Began) {
        // With both emulations on, a real press has already set held, so the finger it produced
        // adds no second down edge.
        if (!d.held[0]) d.down[0] = true;
        d.held[0] = true;
    } else if (IsOver(t.phase)) {
        // A lifted finger releases button 0 only when the real button is not holding it too.
        if (!d.mouseHeld[0] && d.held[0]) {
            d.held[0] = false;
            d.up[0] = true;
        }
        d.primaryFinger = -1;
    } else {
        d.held[0] = true;
    }
}

}  // namespace

// Relies on Alpha0 to Alpha9 being consecutive: 7 gives 48 + 7 = 55, which is Alpha7.
KeyCode DigitKey(int digit) {
    if (digit < 0 || digit > 9) return KeyCode::None;
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + digit);
}

const char* TouchPhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    return "?";
}

int Input::touchCount() {
    return static_cast<int>(D().touches.size());
}
Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) return {};
    return D().touches[index];
}
const std::vector<Touch>& Input::touches() {
    return D().touches;
}

Vector2 Input::mousePosition() {
    return D().mouse;
}
bool Input::mousePresent() {
    return D().mousePresent;
}
bool Input::GetMouseButton(int b) {
    return b >= 0 && b < kButtons && D().held[b];
}
bool Input::GetMouseButtonDown(int b) {
    return b >= 0 && b < kButtons && D().down[b];
}
bool Input::GetMouseButtonUp(int b) {
    return b >= 0 && b < kButtons && D().up[b];
}
bool Input::simulateMouseWithTouches() {
    return D().simulateMouse;
}
void Input::SetSimulateMouseWithTouches(bool on) {
    D().simulateMouse = on;
}
bool Input::simulateTouchesWithMouse() {
    return D().simulateTouches;
}
void Input::SetSimulateTouchesWithMouse(bool on) {
    D().simulateTouches = on;
}

bool Input::GetKey(KeyCode k) {
    return Has(D().keys, k);
}
bool Input::GetKeyDown(KeyCode k) {
    return Has(D().keysDown, k);
}
bool Input::GetKeyUp(KeyCode k) {
    return Has(D().keysUp, k);
}
bool Input::anyKeyDown() {
    InputData& d = D();
    return !d.keysDown.empty() || d.down[0] || d.down[1] || d.down[2];
}
const std::string& Input::inputString() {
    return D().typed;
}

void Input::Queue(const InputEvent& e) {
    D().queue.push_back(e);
}

// The height must be in the same pixels as the event: at height 1080, y 100 from the top becomes
// 980 from the bottom.
void Input::QueueFromTopLeft(InputEvent e, int screenHeight) {
    e.position.y = static_cast<float>(screenHeight) - e.position.y;
    Queue(e);
}

void Input::AddSource(std::shared_ptr<InputSource> source) {
    if (source) D().sources.push_back({std::move(source), 0});
}

void Input::RemoveSource(const std::shared_ptr<InputSource>& source) {
    auto& s = D().sources;
    s.erase(std::remove_if(s.begin(), s.end(), [&](const ActiveSource& a) { return a.source == source; }),
            s.end());
}

void Input::ApplyFrame() {
    InputData& d = D();
    // Sources add this frame's events behind whatever the window queued.
    auto sources = d.sources;
    // Polling walks a copy, so a source may add or remove sources from Poll without upsetting the
    // loop, and the copy keeps each one alive meanwhile.
    for (auto& a : sources) a.source->Poll(a.frame, d.queue);
    for (auto& a : d.sources) ++a.frame;
    d.sources.erase(std::remove_if(d.sources.begin(), d.sources.end(),
                                   [](const ActiveSource& a) { return a.source->Finished(); }),
                    d.sources.end());

    // Last frame's ended touches leave; the others stand still until an event moves them.
    for (size_t i = d.touches.size(); i-- > 0;)
        if (IsOver(d.touches[i].phase)) {
            d.touches.erase(d.touches.begin() + static_cast<long>(i));
            d.touchChanged.erase(d.touchChanged.begin() + static_cast<long>(i));
        }
    for (auto& t : d.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero();
    }
    // Edges must be cleared before the queue runs: an event that clashed last frame is tested
    // against them again and would be refused once more.
    d.down.fill(false);
    d.up.fill(false);
    d.keysDown.clear();
    d.keysUp.clear();
    d.typed.clear();

    // Counts the applied events; a refused one keeps its place at the front. With finger 0 down
    // and up both queued, this frame applies the down and stops, and the next finds the touch
    // Stationary and ends it.
    size_t used = 0;
    bool touchMoved = false;
    for (; used < d.queue.size(); ++used)
        if (!ApplyEvent(d.queue[used], touchMoved)) break;
    d.queue.erase(d.queue.begin(), d.queue.begin() + static_cast<long>(used));

    double now = Time::realtimeSinceStartup();
    for (size_t i = 0; i < d.touches.size(); ++i) {
        Touch& t = d.touches[i];
        // Gives the time since this touch last changed: a finger that rests for 0.5 s and then
        // moves reports about 0.5. Resting touches keep their old stamp so that the gap can grow.
        if (t.phase != TouchPhase::Stationary) {
            t.deltaTime = static_cast<float>(now - d.touchChanged[i]);
            d.touchChanged[i] = now;
        }
    }
    EmulatePointer();
    d.applied.Invoke();
}

void Input::Install() {
    InputData& d = D();
    // Without this, a second Install would run ApplyFrame twice a frame, and the second run would
    // wipe the edges found by the first.
    if (d.hookInstalled) World::RemoveHook(d.hook);
    Reset();
    d.hook = World::AddHook(
        FramePhase::Input, [] { ApplyFrame(); }, -1000);
    d.hookInstalled = true;
    World::AddShutdownHook([] {
        // The token belongs to the world that is shutting down, so clearing the flag keeps a later
        // Install from trying to remove it.
        D().hookInstalled = false;
        Reset();
    });
}

// Returns input to its starting state, emulation flags included, but keeps the hook and the
// listeners of applied.
void Input::Reset() {
    InputData& d = D();
    d.queue.clear();
    d.sources.clear();
    d.touches.clear();
    d.touchChanged.clear();
    d.held.fill(false);
    d.down.fill(false);
    d.up.fill(false);
    d.mouseHeld.fill(false);
    d.mouse = {};
    d.mousePresent = false;
    d.keys.clear();
    d.keysDown.clear();
    d.keysUp.clear();
    d.typed.clear();
    d.simulateMouse = true;
    d.simulateTouches = false;
    d.primaryFinger = -1;
}

Event<>& Input::applied() {
    return D().applied;
}

namespace {
const RegisteredReset kReset{"engine::Input", &Input::Reset};
}  // namespace

}  // namespace engine
