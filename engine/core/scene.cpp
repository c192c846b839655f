/*
 * Queues scene loads and unloads and carries them out one at a time in ProcessPending. A load
 * finds the registered builder, destroys the other user scenes in Single mode, creates the scene
 * through World, runs the builder between BeginBuild and EndBuild, then raises sceneLoaded before
 * the caller's own callback. Registrations, queue and events share one static SceneData, while the
 * scene list and the active slot are reached through World. A Scene owns its objects, and
 * MoveSubtree passes that ownership on.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <map>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reset_registry.h"
#include "engine/core/world.h"

namespace engine {

Scene::~Scene() {
    // Break hierarchy links first so no transform points at a freed one.
    for (auto& o : objects_) {
        o->transform_->children_.clear();
        o->transform_->parent_ = nullptr;
    }
    objects_.clear();
}

std::vector<Object*> Scene::GetRootGameObjects() const {
    std::vector<Object*> out;
    for (auto& o : objects_)
        if (!o->transform()->parent()) out.push_back(o.get());
    return out;
}

// Collects the whole subtree first, then hands over each unique_ptr, so the objects keep their
// addresses. Parent and child links are not changed, so a root that has a parent stays attached to
// it. Objects already in `to` are skipped.
void Scene::MoveSubtree(Object* root, Scene* to) {
    if (!root || !to) return;
    std::vector<Object*> objs;
    std::vector<Transform*> stack{root->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        objs.push_back(t->gameObject());
        for (Transform* c : t->children()) stack.push_back(c);
    }
    for (Object* o : objs) {
        Scene* from = o->scene_;
        if (from == to) continue;
        auto& v = from->objects_;
        auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == o; });
        if (it == v.end()) continue;
        to->objects_.push_back(std::move(*it));
        v.erase(it);
        o->scene_ = to;
    }
}

namespace {
struct Registered {
    std::string name;
    int buildIndex;
    SceneManager::Builder builder;
};
struct Pending {
    bool unload = false;
    std::string name;
    int buildIndex = -1;
    LoadSceneMode mode = LoadSceneMode::Single;
    std::function<void(Scene*)> onLoaded;
    std::function<void()> onUnloaded;
};
struct SceneData {
    std::vector<Registered> registered;
    std::vector<Pending> pending;
    Event<Scene*, LoadSceneMode> loaded;
    Event<Scene*> unloaded;
};
SceneData& S() {
    static SceneData d;
    return d;
}
// A non-empty name decides alone and the index is ignored; an empty name searches by index, and
// the first match wins. The pointer leads into the vector, so it must not be used after a Register
// call.
const Registered* FindRegistered(const std::string& name, int index) {
    for (auto& r : S().registered)
        if ((!name.empty() && r.name == name) || (name.empty() && r.buildIndex == index)) return &r;
    return nullptr;
}
bool IsUserScene(Scene* s) {
    return s != World::KeepAliveScene();
}
}  // namespace

// A repeated name replaces the earlier entry and goes to the end. Build indexes may repeat: with A
// and then B at index 0, index 0 finds A, but after A is registered again it finds B.
void SceneManager::Register(const std::string& name, int buildIndex, Builder builder) {
    auto& reg = S().registered;
    reg.erase(std::remove_if(reg.begin(), reg.end(), [&](auto& r) { return r.name == name; }), reg.end());
    reg.push_back({name, buildIndex, std::move(builder)});
}

bool SceneManager::IsRegistered(const std::string& name) {
    return FindRegistered(name, -1) != nullptr;
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode,
                             std::function<void(Scene*)> onComplete) {
    if (!FindRegistered(name, -1)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered.");
        return;
    }
    S().pending.push_back({false, name, -1, mode, std::move(onComplete), {}});
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode, std::function<void(Scene*)> onComplete) {
    const Registered* r = FindRegistered("", buildIndex);
    if (!r) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it has not been registered.");
        return;
    }
    S().pending.push_back({false, r->name, buildIndex, mode, std::move(onComplete), {}});
}

// The name is looked up only when the request is processed, so a scene whose load is still queued
// ahead of this can be named.
void SceneManager::UnloadScene(const std::string& name, std::function<void()> onComplete) {
    S().pending.push_back({true, name, -1, LoadSceneMode::Additive, {}, std::move(onComplete)});
}

Scene* SceneManager::GetActiveScene() {
    return World::ActiveSceneSlot();
}

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->isLoaded() || !IsUserScene(scene)) return false;
    World::ActiveSceneSlot() = scene;
    return true;
}

// The same scene can be loaded additively twice; the first in World's order is returned, and so is
// the one UnloadScene removes.
Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (Scene* s : World::Scenes())
        if (s->name() == name && IsUserScene(s)) return s;
    return nullptr;
}

int SceneManager::sceneCount() {
    int n = 0;
    for (Scene* s : World::Scenes())
        if (IsUserScene(s)) ++n;
    return n;
}

// Only user scenes advance the count: for keep-alive, A, B, index 1 gives B. A negative or too
// large index gives null.
Scene* SceneManager::GetSceneAt(int index) {
    int n = 0;
    for (Scene* s : World::Scenes())
        if (IsUserScene(s) && n++ == index) return s;
    return nullptr;
}

Scene* SceneManager::DontDestroyOnLoadScene() {
    return World::KeepAliveScene();
}
Event<Scene*, LoadSceneMode>& SceneManager::sceneLoaded() {
    return S().loaded;
}
Event<Scene*>& SceneManager::sceneUnloaded() {
    return S().unloaded;
}

void SceneManager::ProcessPending() {
    while (!S().pending.empty()) {
        Pending p = std::move(S().pending.front());
        // Removed before it is processed, because handlers may queue more requests; those are run
        // in this same call.
        S().pending.erase(S().pending.begin());
        if (p.unload) {
            Scene* s = GetSceneByName(p.name);
            if (!s) {
                Log::Error("Scene '" + p.name + "' couldn't be unloaded because it is not loaded.");
                continue;
            }
            bool wasActive = GetActiveScene() == s;
            World::DestroyScene(s);
            // Null when no user scene is left; the next load then becomes active even if it is
            // additive.
            if (wasActive) World::ActiveSceneSlot() = GetSceneAt(0);
            S().unloaded.Invoke(nullptr);
            if (p.onUnloaded) p.onUnloaded();
            continue;
        }
        const Registered* r = FindRegistered(p.name, p.buildIndex);
        if (!r) continue;
        // Copied because the builder or an event handler may call Register, which would leave `r`
        // dangling.
        Builder builder = r->builder;
        int index = r->buildIndex;
        if (p.mode == LoadSceneMode::Single) {
            for (Scene* s : World::Scenes())
                if (IsUserScene(s)) {
                    World::DestroyScene(s);
                    S().unloaded.Invoke(nullptr);
                }
        }
        Scene* scene = World::CreateScene(p.name, index);
        // Set before the build, so a builder in Single mode already sees its own scene as the
        // active one.
        if (p.mode == LoadSceneMode::Single || !GetActiveScene()) World::ActiveSceneSlot() = scene;
        Ref<Scene> ref(scene);
        World::BeginBuild(scene);
        try {
            if (builder) builder(*scene);
        } catch (const std::exception& e) {
            // The scene is kept with whatever was built before the throw, and the load goes on to
            // EndBuild and the events.
            Log::Exception("Scene '" + p.name + "' builder failed: " + e.what());
        }
        World::EndBuild();
        if (!ref) continue;
        S().loaded.Invoke(scene, p.mode);
        if (p.onLoaded) p.onLoaded(scene);
    }
}

// Registrations go too, so scenes must be registered again before the next load. Scenes already
// loaded are not touched here.
void SceneManager::Reset() {
    S().pending.clear();
    S().loaded.Clear();
    S().unloaded.Clear();
    S().registered.clear();
}

namespace {
const RegisteredReset kReset{"engine::SceneManager", &SceneManager::Reset};
}  // namespace

}  // namespace engine
