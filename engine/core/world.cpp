/*
 * Runs the object world: one shared WorldData holds the scenes, behaviours, hooks, delayed calls
 * and destroy queues, and Step takes them through a frame in a fixed order. A behaviour enters
 * through RegisterComponent, wakes at once or when the outermost build ends, gets Start in a later
 * Start pass and leaves through DestroyNow. Callbacks may create, disable or destroy objects at
 * any point, so work lists hold Ref handles that are checked before use, and the main behaviour
 * list nulls slots instead of removing them. The state has no lock.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {

namespace {

// Lower `order` runs first; hooks with equal order run in the order they were added.
struct Hook {
    ListenerToken token;
    FramePhase phase;
    int order;
    std::function<void()> fn;
};

// `target` tells whether the behaviour still lives, while `owner` is compared as a plain address
// and not dereferenced. `due` is in game time, a `repeat` above 0 re-arms the call, and `seq`
// settles ties between equal due times.
struct InvokeEntry {
    Ref<Behaviour> target;
    const Behaviour* owner;
    std::string name;
    std::function<void()> fn;
    double due;
    double repeat;
    uint64_t seq;
    bool cancelled = false;
};

struct WorldData {
    bool initialized = false;
    WorldOptions options;
    std::vector<std::unique_ptr<Scene>> scenes;
    // `active` and `keepAlive` point into `scenes`, which owns the scenes. DestroyScene clears
    // them.
    Scene* active = nullptr;
    Scene* keepAlive = nullptr;
    std::vector<Scene*> buildTargets;
    int buildDepth = 0;
    std::vector<Ref<Object>> buildObjects;
    std::vector<Ref<Component>> buildComponents;
    // Removed behaviours leave a null slot until CompactBehaviours runs, so indices hold during a
    // pass and loops must skip nulls. behaviourCount counts the slots in use.
    std::vector<Behaviour*> behaviours;
    size_t behaviourCount = 0;
    bool behavioursDirty = false;
    std::vector<Ref<Object>> destroyObjects;
    std::vector<Ref<Component>> destroyComponents;
    std::vector<InvokeEntry> invokes;
    uint64_t invokeSeq = 0;
    std::vector<Hook> hooks;
    std::vector<std::pair<ListenerToken, std::function<void()>>> shutdownHooks;
    // Shared by frame and shutdown hooks. The first token handed out is 1, so 0 can stand for no
    // hook.
    ListenerToken lastToken = 0;
    bool paused = false;
    bool quitRequested = false;
};

WorldData& W() {
    static WorldData d;
    return d;
}

template <class F>
void Call(const char* what, Behaviour* b, F&& f) {
    // A throwing callback is logged and swallowed here, so the other behaviours still get their
    // turn in the frame.
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(std::string(what) + " of '" + b->name() + "': " + e.what());
    } catch (...) {
        Log::Exception(std::string(what) + " of '" + b->name() + "': unknown exception");
    }
}

void RunHooks(FramePhase phase) {
    // Works on copies, so a hook may add or remove hooks while running. Such changes count from
    // the next run of the phase; a hook removed during this one still runs.
    std::vector<Hook> due;
    for (auto& h : W().hooks)
        if (h.phase == phase) due.push_back(h);
    std::stable_sort(due.begin(), due.end(), [](const Hook& a, const Hook& b) { return a.order < b.order; });
    for (auto& h : due) {
        try {
            h.fn();
        } catch (const std::exception& e) {
            Log::Exception(std::string("frame hook: ") + e.what());
        }
    }
}

// Objects of the subtree that are active in the hierarchy, pre-order (inactive subtrees skipped).
void CollectActive(Object* root, std::vector<Object*>& out) {
    if (!root->activeSelf()) return;
    out.push_back(root);
    for (Transform* c : root->transform()->children()) CollectActive(c->gameObject(), out);
}

// Takes inactive objects too, each parent before its children. DestroyNow relies on the root
// coming first.
void CollectAll(Object* root, std::vector<Object*>& out) {
    out.push_back(root);
    for (Transform* c : root->transform()->children()) CollectAll(c->gameObject(), out);
}

// Returns Refs because the callback of one behaviour may destroy another further down the list.
std::vector<Ref<Behaviour>> BehavioursOf(const std::vector<Object*>& objs) {
    std::vector<Ref<Behaviour>> list;
    for (Object* o : objs)
        for (auto& c : o->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) list.emplace_back(b);
    return list;
}

}  // namespace

// Awake once, then OnEnable when enabled, while the object stays active in the hierarchy.
void World::WakeAndEnable(const Ref<Behaviour>& r) {
    Behaviour* b = r.get();
    if (!b || b->destroying_ || !b->gameObject()->activeInHierarchy()) return;
    if (!b->awoken_) {
        // Set before the call, so that if Awake leads back here, for instance by toggling its own
        // object, it doesn't run twice.
        b->awoken_ = true;
        Call("Awake", b, [&] { b->Awake(); });
    }
    // Awake may have destroyed, disabled or deactivated the behaviour, so everything is checked
    // again.
    b = r.get();
    if (b && b->enabled_ && !b->enabledCalled_ && !b->destroying_ && b->gameObject()->activeInHierarchy()) {
        b->enabledCalled_ = true;
        Call("OnEnable", b, [&] { b->OnEnable(); });
    }
}

void World::ActivateTree(Object* root) {
    // CollectActive looks at each object's own flag only, so inactive ancestors have to be ruled
    // out here.
    if (!root->activeInHierarchy()) return;
    std::vector<Object*> objs;
    CollectActive(root, objs);
    for (auto& r : BehavioursOf(objs)) WakeAndEnable(r);
}

void World::DeactivateTree(Object* root) {
    std::vector<Object*> objs;
    // Objects whose own flag is now off must be visited as well, which CollectActive would skip.
    // The enabledCalled_ test below then picks out those that are owed an OnDisable.
    CollectAll(root, objs);
    for (auto& r : BehavioursOf(objs)) {
        Behaviour* b = r.get();
        // An earlier OnDisable may have made this object active again; it then keeps its enabled
        // state.
        if (!b || !b->enabledCalled_ || b->gameObject()->activeInHierarchy()) continue;
        b->enabledCalled_ = false;
        Call("OnDisable", b, [&] { b->OnDisable(); });
        // OnDisable may have destroyed the behaviour, so the Ref is read again before its routines
        // are stopped.
        if ((b = r.get())) b->StopAllRoutines();
    }
}

void World::Init(const WorldOptions& options) {
    // A second Init starts over: the running world is shut down first, with its hooks and
    // callbacks.
    if (W().initialized) Shutdown();
    WorldData& d = W();
    d.initialized = true;
    d.options = options;
    MainThread::Bind();
    Time::Reset();
    d.keepAlive = CreateScene("DontDestroyOnLoad", -1);
    d.active = CreateScene("Untitled", -1);
}

void World::Shutdown() {
    WorldData& d = W();
    if (!d.initialized) return;
    // Copied so that a hook may add another while the list is walked. The hooks run while the
    // scenes still exist.
    auto hooks = d.shutdownHooks;
    for (auto& h : hooks) h.second();
    while (!d.scenes.empty()) DestroyScene(d.scenes.back().get());
    Routines::StopAll();
    SceneManager::Reset();
    MainThread::Clear();
    // Also drops the frame hooks, the options and the token counter. Hooks must be added again
    // after the next Init, and old tokens must not be kept, since numbering restarts at 1.
    d = WorldData{};
    Time::Reset();
}

bool World::IsInitialized() {
    return W().initialized;
}
const WorldOptions& World::options() {
    return W().options;
}
int World::targetFrameRate() {
    return W().options.targetFrameRate;
}
void World::SetTargetFrameRate(int fps) {
    // StepFrames divides by this rate, so 0 or less becomes 60.
    W().options.targetFrameRate = fps > 0 ? fps : 60;
}

ListenerToken World::AddHook(FramePhase phase, std::function<void()> fn, int order) {
    ListenerToken t = ++W().lastToken;
    W().hooks.push_back({t, phase, order, std::move(fn)});
    return t;
}

void World::RemoveHook(ListenerToken token) {
    auto& h = W().hooks;
    h.erase(std::remove_if(h.begin(), h.end(), [&](const Hook& x) { return x.token == token; }), h.end());
}

ListenerToken World::AddShutdownHook(std::function<void()> fn) {
    ListenerToken t = ++W().lastToken;
    W().shutdownHooks.emplace_back(t, std::move(fn));
    return t;
}

void World::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step(1.0 / targetFrameRate());
}

void World::Step(double unscaledDelta) {
    WorldData& d = W();
    // Stepping a world that was never set up starts one with default options.
    if (!d.initialized) Init();
    Time::BeginFrame(unscaledDelta);

    // 1. Input.
    MainThread::Drain();
    RunHooks(FramePhase::Input);

    // 2. Fixed steps.
    int fixedSteps = 0;
    while (Time::FixedStepDue()) {
        // At most 10 fixed steps run per frame. With the clocks level and a game delta of 0.5, 25
        // steps are owed: 10 run and the other 15 are dropped, so a slow frame can't make the next
        // ones slower still.
        if (++fixedSteps > 10) {
            Time::DropFixedBacklog();
            break;
        }
        Time::BeginFixedStep();
        // The count is taken before the loop, so behaviours added by a callback wait for a later
        // pass. Indexing is needed because such additions may move the vector's storage.
        size_t n = d.behaviours.size();
        for (size_t i = 0; i < n; ++i) {
            Behaviour* b = d.behaviours[i];
            if (b && b->started_ && b->enabledCalled_ && !b->destroying_)
                Call("FixedUpdate", b, [&] { b->FixedUpdate(); });
        }
        Routines::ResumeFixedStep();
        Time::EndFixedStep();
    }

    // 3. Start, Update.
    for (size_t i = 0; i < d.behaviours.size(); ++i) {
        // This loop reads the size anew each round, unlike the other passes. A behaviour created
        // and enabled inside a Start therefore gets its own Start, and its first Update, in the
        // same frame.
        Behaviour* b = d.behaviours[i];
        if (!b || b->started_ || !b->enabledCalled_ || b->destroying_ || b->gameObject()->IsPendingDestroy())
            continue;
        // Set before the call, so a Start that throws isn't tried again next frame.
        b->started_ = true;
        Call("Start", b, [&] { b->Start(); });
    }
    {
        size_t n = d.behaviours.size();
        for (size_t i = 0; i < n; ++i) {
            Behaviour* b = d.behaviours[i];
            if (b && b->started_ && b->enabledCalled_ && !b->destroying_)
                Call("Update", b, [&] { b->Update(); });
        }
    }
    RunHooks(FramePhase::Update);

    // 4. Routines.
    Routines::ResumeFrame();

    // 5. LateUpdate, delayed calls.
    {
        size_t n = d.behaviours.size();
        for (size_t i = 0; i < n; ++i) {
            Behaviour* b = d.behaviours[i];
            if (b && b->started_ && b->enabledCalled_ && !b->destroying_)
                Call("LateUpdate", b, [&] { b->LateUpdate(); });
        }
    }
    RunHooks(FramePhase::LateUpdate);
    {
        double now = Time::time();
        // Holds indices because callbacks may append to `invokes` and move its storage. Calls
        // scheduled during this pass aren't in the list, so even a delay of 0 waits for the next
        // frame.
        std::vector<size_t> due;
        for (size_t i = 0; i < d.invokes.size(); ++i)
            if (!d.invokes[i].cancelled && d.invokes[i].due <= now) due.push_back(i);
        std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
            auto& x = d.invokes[a];
            auto& y = d.invokes[b];
            return x.due != y.due ? x.due < y.due : x.seq < y.seq;
        });
        for (size_t i : due) {
            InvokeEntry& e = d.invokes[i];
            if (e.cancelled) continue;  // cancelled by an earlier call of this pass
            Behaviour* b = e.target.get();
            if (!b || b->destroying_) {
                e.cancelled = true;
                continue;
            }
            // The function is copied and the entry updated before the call, because the callback
            // may schedule more calls and leave `e` dangling.
            auto fn = e.fn;
            // Adding to the old due time, not to `now`, keeps the rhythm: a call due at 1.0 with
            // repeat 0.5 that runs at 1.02 is next due at 1.5. One entry runs at most once per
            // frame.
            if (e.repeat > 0)
                e.due += e.repeat;
            else
                e.cancelled = true;
            Call("Invoke", b, [&] { fn(); });
        }
        // Erasing waits until the pass is over, as it shifts the indices in `due`.
        d.invokes.erase(std::remove_if(d.invokes.begin(), d.invokes.end(),
                                       [](const InvokeEntry& e) { return e.cancelled || !e.target; }),
                        d.invokes.end());
    }

    // 6. Rendering.
    RunHooks(FramePhase::Render);

    // 7. End of frame.
    Routines::ResumeEndOfFrame();
    RunHooks(FramePhase::EndOfFrame);

    // 8. Destroys, then scene changes.
    ProcessDestroys();
    // Scene changes come after the destroys, so objects queued for destruction this frame are gone
    // by then.
    SceneManager::ProcessPending();
    RunHooks(FramePhase::AfterFrame);
    // Comes last, because closing the gaps changes the slots that the passes above walk by index.
    CompactBehaviours();
}

void World::ProcessDestroys() {
    WorldData& d = W();
    // Destroys asked for while destroying run in the same pass.
    while (!d.destroyComponents.empty() || !d.destroyObjects.empty()) {
        // The queue is moved out first, so callbacks can queue more destroys without disturbing
        // the list being walked; the outer loop picks those up. An item queued twice is already
        // dead at its second turn and is skipped.
        auto comps = std::move(d.destroyComponents);
        d.destroyComponents.clear();
        for (auto& r : comps)
            if (Component* c = r.get()) DestroyNow(c);
        auto objs = std::move(d.destroyObjects);
        d.destroyObjects.clear();
        for (auto& r : objs)
            if (Object* o = r.get()) DestroyNow(o);
    }
}

void World::CompactBehaviours() {
    WorldData& d = W();
    if (!d.behavioursDirty) return;
    size_t j = 0;
    for (size_t i = 0; i < d.behaviours.size(); ++i)
        if (Behaviour* b = d.behaviours[i]) {
            // The stored index must follow the behaviour to its new slot, or UnregisterComponent
            // would no longer find it.
            b->worldIndex_ = j;
            d.behaviours[j++] = b;
        }
    d.behaviours.resize(j);
    d.behavioursDirty = false;
}

void World::SetPaused(bool paused) {
    WorldData& d = W();
    if (d.paused == paused) return;
    d.paused = paused;
    // Holds Refs because a pause callback may destroy behaviours further down the list.
    std::vector<Ref<Behaviour>> list(d.behaviours.begin(), d.behaviours.end());
    for (auto& r : list)
        if (Behaviour* b = r.get(); b && b->awoken_ && !b->destroying_)
            Call("OnApplicationPause", b, [&] { b->OnApplicationPause(paused); });
}

bool World::IsPaused() {
    return W().paused;
}

void World::Quit() {
    WorldData& d = W();
    if (d.quitRequested) return;
    // Set before the callbacks, so a Quit called from OnApplicationQuit returns at once. The frame
    // loop isn't stopped here; whoever drives it has to ask QuitRequested.
    d.quitRequested = true;
    std::vector<Ref<Behaviour>> list(d.behaviours.begin(), d.behaviours.end());
    for (auto& r : list)
        if (Behaviour* b = r.get(); b && b->awoken_)
            Call("OnApplicationQuit", b, [&] { b->OnApplicationQuit(); });
}

bool World::QuitRequested() {
    return W().quitRequested;
}

void World::BeginBuild(Scene* target) {
    WorldData& d = W();
    // Builds nest. Until the outermost EndBuild, new objects go to the innermost target that isn't
    // null, and their behaviours stay asleep.
    d.buildTargets.push_back(target);
    d.buildDepth++;
}

void World::EndBuild() {
    WorldData& d = W();
    if (d.buildDepth == 0) return;
    d.buildTargets.pop_back();
    // Inner builds wake nothing, so each Awake finds the whole tree in place.
    if (--d.buildDepth > 0) return;
    // The lists are moved out before anything wakes, because an Awake may start a build of its own
    // and fill them again.
    auto objects = std::move(d.buildObjects);
    auto comps = std::move(d.buildComponents);
    d.buildObjects.clear();
    d.buildComponents.clear();
    // Every flag is cleared before the first Awake. Otherwise a component added to one of these
    // objects by an Awake would be queued for a later build instead of waking at once.
    for (auto& r : objects)
        if (Object* o = r.get()) o->constructing_ = false;
    for (auto& r : comps)
        if (auto* b = dynamic_cast<Behaviour*>(r.get())) WakeAndEnable(Ref<Behaviour>(b));
}

size_t World::BehaviourCount() {
    return W().behaviourCount;
}

Scene* World::SceneForNewObject() {
    WorldData& d = W();
    if (!d.initialized) Init();
    // The innermost target comes first. A null target defers to the next outer one, and in the end
    // to the active scene.
    for (auto it = d.buildTargets.rbegin(); it != d.buildTargets.rend(); ++it)
        if (*it) return *it;
    if (!d.active) d.active = CreateScene("Untitled", -1);
    return d.active;
}

void World::RegisterComponent(Component* c) {
    WorldData& d = W();
    Object* o = c->gameObject();
    if (dynamic_cast<Transform*>(c)) {
        // The transform's registration marks its object as under construction, so it has to come
        // before that of the other components if they are to be held back.
        if (d.buildDepth > 0) {
            o->constructing_ = true;
            d.buildObjects.emplace_back(o);
        }
        return;
    }
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b) return;
    b->worldIndex_ = d.behaviours.size();
    d.behaviours.push_back(b);
    d.behaviourCount++;
    if (o->constructing_) {
        // Waking is left to EndBuild, but the behaviour already has its slot and counts in
        // BehaviourCount.
        d.buildComponents.emplace_back(c);
        return;
    }
    WakeAndEnable(Ref<Behaviour>(b));
}

void World::UnregisterComponent(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b) return;
    WorldData& d = W();
    // A second call changes nothing in the list: the first sets worldIndex_ to the largest size_t,
    // which is never below the list's size.
    if (b->worldIndex_ < d.behaviours.size() && d.behaviours[b->worldIndex_] == b) {
        d.behaviours[b->worldIndex_] = nullptr;
        d.behaviourCount--;
        d.behavioursDirty = true;
    }
    b->worldIndex_ = static_cast<size_t>(-1);
    CancelInvokes(b, nullptr);
}

void World::QueueDestroy(Object* o) {
    W().destroyObjects.emplace_back(o);
}
void World::QueueDestroy(Component* c) {
    W().destroyComponents.emplace_back(c);
}

void World::ScheduleInvoke(Behaviour* b, const std::string& name, std::function<void()> fn, double delay,
                           double repeat) {
    if (!fn) return;
    WorldData& d = W();
    // A negative, infinite or NaN delay counts as 0, so the call is due at once and runs in the
    // next pass over the delayed calls.
    double due = Time::time() + (std::isfinite(delay) ? std::max(0.0, delay) : 0.0);
    d.invokes.push_back({Ref<Behaviour>(b), b, name, std::move(fn), due, repeat, ++d.invokeSeq});
}

void World::CancelInvokes(Behaviour* b, const std::string* name) {
    for (auto& e : W().invokes)
        if (e.owner == b && (!name || e.name == *name)) {
            // Entries are marked, not erased, because Step may be walking the list by index at
            // this moment. A null name matches all calls of the behaviour.
            e.cancelled = true;
            e.repeat = 0;
        }
}

bool World::HasInvoke(const Behaviour* b, const std::string* name) {
    for (auto& e : W().invokes)
        if (e.owner == b && !e.cancelled && e.target && (!name || e.name == *name)) return true;
    return false;
}

void World::DestroyNow(Component* c) {
    // A transform isn't destroyed on its own; it goes with its object.
    if (dynamic_cast<Transform*>(c)) return;
    Object* o = c->gameObject();
    // Set before any callback, so WakeAndEnable and the frame passes leave this component alone
    // from here on.
    c->destroying_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        Ref<Behaviour> r(b);
        if (b->enabledCalled_) {
            b->enabledCalled_ = false;
            Call("OnDisable", b, [&] { b->OnDisable(); });
        }
        // OnDestroy goes only to behaviours that had their Awake. The Ref is read again after each
        // callback, as that may have destroyed the behaviour.
        if ((b = r.get()) && b->awoken_) Call("OnDestroy", b, [&] { b->OnDestroy(); });
        if ((b = r.get())) b->StopAllRoutines();
    }
    UnregisterComponent(c);
    auto& comps = o->components_;
    for (auto it = comps.begin(); it != comps.end(); ++it)
        if (it->get() == c) {
            // Ownership is taken out before the slot is erased, so the destructor runs when the
            // component list is already in order.
            std::unique_ptr<Component> dead = std::move(*it);
            comps.erase(it);
            break;
        }
}

void World::DestroyNow(Object* root) {
    if (!root) return;
    std::vector<Object*> objs;
    CollectAll(root, objs);
    std::vector<Ref<Object>> refs(objs.begin(), objs.end());
    // The whole subtree is marked before the first callback, so each callback sees all of it as
    // going away.
    for (Object* o : objs) o->pendingDestroy_ = true;
    // OnDisable for everything that was enabled, then OnDestroy for everything that woke.
    std::vector<Ref<Behaviour>> list;
    for (Object* o : objs)
        for (auto& c : o->components()) {
            c->destroying_ = true;
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) list.emplace_back(b);
        }
    for (auto& r : list)
        if (Behaviour* b = r.get(); b && b->enabledCalled_) {
            // Cleared before the call, so OnDisable isn't sent twice if the callback triggers
            // another disable or destroy.
            b->enabledCalled_ = false;
            Call("OnDisable", b, [&] { b->OnDisable(); });
        }
    for (auto& r : list)
        if (Behaviour* b = r.get(); b && b->awoken_) Call("OnDestroy", b, [&] { b->OnDestroy(); });
    for (auto& r : list)
        if (Behaviour* b = r.get()) b->StopAllRoutines();
    // Detach the subtree root, then free every object.
    if (Object* rootAlive = refs[0].get()) {
        Transform* t = rootAlive->transform();
        if (Transform* p = t->parent()) {
            auto& sib = p->children_;
            // The parent outlives this subtree and must not keep a pointer to the freed child.
            sib.erase(std::remove(sib.begin(), sib.end(), t), sib.end());
            t->parent_ = nullptr;
        }
    }
    // Links are cut in a pass of their own before anything is freed. Parents are freed before
    // their children, so leftover links would point at dead transforms.
    for (auto& r : refs) {
        Object* o = r.get();
        if (!o) continue;
        for (auto& c : o->components()) UnregisterComponent(c.get());
        o->transform_->children_.clear();
        o->transform_->parent_ = nullptr;
    }
    for (auto& r : refs) {
        Object* o = r.get();
        if (!o) continue;
        Scene* s = o->scene_;
        auto& v = s->objects_;
        // The order matters: the object leaves the scene's list first, then loses its components
        // from the back, and is freed at the end of this block. Slot 0 must hold the transform, as
        // it is the one left over.
        for (auto it = v.begin(); it != v.end(); ++it)
            if (it->get() == o) {
                std::unique_ptr<Object> dead = std::move(*it);
                v.erase(it);
                // Components go first, the transform last, so components may still read it.
                while (dead->components_.size() > 1) dead->components_.pop_back();
                break;
            }
    }
}

Scene* World::CreateScene(const std::string& name, int buildIndex) {
    auto s = std::make_unique<Scene>();
    s->name_ = name;
    s->buildIndex_ = buildIndex;
    s->loaded_ = true;
    // The pointer stays valid when `scenes` grows, because the vector moves the unique_ptrs and
    // not the scenes.
    Scene* raw = s.get();
    W().scenes.push_back(std::move(s));
    return raw;
}

void World::DestroyScene(Scene* s) {
    WorldData& d = W();
    for (Object* r : s->GetRootGameObjects()) DestroyNow(r);
    s->loaded_ = false;
    // Cleared before the scene is freed. SceneForNewObject and KeepAliveScene create a replacement
    // when next asked.
    if (d.active == s) d.active = nullptr;
    if (d.keepAlive == s) d.keepAlive = nullptr;
    auto it = std::find_if(d.scenes.begin(), d.scenes.end(), [&](auto& p) { return p.get() == s; });
    if (it != d.scenes.end()) d.scenes.erase(it);
}

std::vector<Scene*> World::Scenes() {
    std::vector<Scene*> out;
    for (auto& s : W().scenes) out.push_back(s.get());
    return out;
}

Scene* World::KeepAliveScene() {
    WorldData& d = W();
    if (!d.keepAlive) d.keepAlive = CreateScene("DontDestroyOnLoad", -1);
    return d.keepAlive;
}

Scene*& World::ActiveSceneSlot() {
    // Hands out the slot itself, so the caller can switch the active scene by assigning to it. It
    // can be null after the active scene was destroyed.
    return W().active;
}

}  // namespace engine
