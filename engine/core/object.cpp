/*
 * Creates, copies, finds and destroys scene objects. Every new object goes through
 * CreateWithTransform, which hands it to a scene's list, links its transform and then registers it
 * with World. Both Instantiate overloads do their work between World::BeginBuild and
 * World::EndBuild, and attach the result to its parent only once its tree is complete. Destroy
 * just flags and queues its target, and lookups walk the scenes' roots through VisitSubtree.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/scene.h"
#include "engine/core/type_name.h"
#include "engine/core/world.h"

namespace engine {

Object::~Object() = default;

Object* Object::Create(const std::string& name, Transform* parent) {
    return CreateWithTransform(name, parent, std::make_unique<Transform>());
}

Object* Object::CreateWithTransform(const std::string& name, Transform* parent,
                                    std::unique_ptr<Transform> t) {
    // A parent's scene wins, so a child starts in the same scene as its parent; World chooses only
    // when there is none.
    Scene* scene =
        parent && parent->gameObject() ? parent->gameObject()->scene() : World::SceneForNewObject();
    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<Object> owned(new Object());
    Object* o = owned.get();
    o->name = name;
    o->scene_ = scene;
    // The scene owns the object from here on; `o` stays valid because growing the vector moves the
    // pointers, not the objects.
    scene->objects_.push_back(std::move(owned));
    t->object_ = o;
    o->transform_ = t.get();
    // The transform is owned like any other component and is the first in the list; `transform_`
    // is just a shortcut to it.
    o->components_.push_back(std::move(t));
    if (parent) {
        o->transform_->parent_ = parent;
        parent->children_.push_back(o->transform_);
        o->layer = parent->gameObject()->layer;
    }
    // Registration comes last, when the object, scene and parent links are all in place.
    World::RegisterComponent(o->transform_);
    return o;
}

bool Object::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

// Compares the effective state before and after the change. Turning on a child of an inactive
// parent sets its own flag, but both states are false, so no lifecycle call is made.
void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = activeInHierarchy();
    activeSelf_ = active;
    if (constructing_) return;  // the build's end runs the lifecycle
    bool now = activeInHierarchy();
    if (was && !now) World::DeactivateTree(this);
    if (!was && now) World::ActivateTree(this);
}

// Takes ownership even on refusal: a rejected component is freed on return and the caller gets
// nullptr.
Component* Object::AddComponentPtr(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    if (dynamic_cast<Transform*>(component.get())) {
        Log::Error("Object.AddComponent: '" + name + "' already has a transform");
        return nullptr;
    }
    Component* c = component.get();
    // Set before registration, since the component reaches its siblings through this back pointer.
    c->object_ = this;
    components_.push_back(std::move(component));
    World::RegisterComponent(c);
    return c;
}

void Object::VisitSubtree(const std::function<bool(Object*)>& fn, bool includeInactive) const {
    // Iterative pre-order walk; stops when fn returns false.
    std::vector<const Object*> stack{this};
    // Objects waiting on the stack are raw pointers, so `fn` must not free any of them during the
    // walk.
    while (!stack.empty()) {
        const Object* o = stack.back();
        stack.pop_back();
        // Children are pushed only further down, so skipping an inactive object skips everything
        // below it. The test climbs to the root, so a walk started below an inactive parent visits
        // nothing.
        if (!includeInactive && !o->activeInHierarchy()) continue;
        if (!fn(const_cast<Object*>(o))) return;
        auto& ch = o->transform_->children();
        // Pushed in reverse so the first child is popped first: for children A and B, all of A's
        // subtree is visited before B.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject());
    }
}

void Object::Destroy(Object* object) {
    if (!object || object->pendingDestroy_) return;
    // The flag keeps an object from being queued twice and hides it from AllObjects at once.
    object->pendingDestroy_ = true;
    World::QueueDestroy(object);
}

void Object::Destroy(Component* component) {
    if (!component || component->destroying_) return;
    // `transform_` would be left dangling, and the hierarchy links run through it.
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("Object.Destroy: a transform cannot be destroyed on its own");
        return;
    }
    component->destroying_ = true;
    World::QueueDestroy(component);
}

void Object::DestroyImmediate(Object* object) {
    // Does not look at `pendingDestroy_`, so an object already queued can still be destroyed here.
    if (object) World::DestroyNow(object);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (!object) return;
    Object* root = object->transform_->root()->gameObject();
    Scene::MoveSubtree(root, World::KeepAliveScene());
}

Object* Object::Find(const std::string& nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    if (nameOrPath.find('/') != std::string::npos) {
        // "/Canvas/Panel" and "Canvas/Panel" both give the root name "Canvas" and the rest
        // "Panel"; "/Canvas" leaves the rest empty and matches the root itself.
        std::string path = nameOrPath[0] == '/' ? nameOrPath.substr(1) : nameOrPath;
        size_t slash = path.find('/');
        std::string rootName = path.substr(0, slash);
        std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
        for (Scene* s : World::Scenes())
            for (Object* r : s->GetRootGameObjects()) {
                if (r->name != rootName) continue;
                Transform* t = rest.empty() ? r->transform() : r->transform()->Find(rest);
                // Roots may share a name, so a missing or inactive match moves on to the next
                // root.
                if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
            }
        return nullptr;
    }
    for (Object* o : AllObjects(false))
        if (o->name == nameOrPath) return o;
    return nullptr;
}

std::vector<Object*> AllObjects(bool includeInactive) {
    std::vector<Object*> out;
    for (Scene* s : World::Scenes())
        for (Object* r : s->GetRootGameObjects())
            r->VisitSubtree(
                [&](Object* o) {
                    // A pending object is left out, but the walk still enters its children, which
                    // are judged by their own flags.
                    if (!o->IsPendingDestroy()) out.push_back(o);
                    return true;
                },
                includeInactive);
    return out;
}

namespace {
// Copies one object, then recurses into its children. `map` pairs each original with its copy and
// `made` collects the copied components, so references can be remapped afterwards.
Object* CloneTree(const Object* src, Transform* parent, CloneMap& map, std::vector<Component*>& made) {
    auto t = std::unique_ptr<Transform>(static_cast<Transform*>(src->transform()->Clone().release()));
    Object* o = Object::CreateWithTransform(src->name, parent, std::move(t));
    o->layer = src->layer;
    o->tag = src->tag;
    if (!src->activeSelf()) o->SetActive(false);
    map.Add(src, o);
    map.Add(src->transform(), o->transform());
    for (auto& c : src->components()) {
        // Already cloned and mapped above; AddComponentPtr would refuse a second transform.
        if (c.get() == src->transform()) continue;
        std::unique_ptr<Component> copy = c->Clone();
        if (!copy) {
            Log::Error("Object.Instantiate: component " + TypeNameOf(typeid(*c)) + " of '" + src->name +
                       "' cannot be copied");
            // Only this component is dropped; the rest of the object is still copied.
            continue;
        }
        Component* added = o->AddComponentPtr(std::move(copy));
        map.Add(c.get(), added);
        made.push_back(added);
    }
    for (Transform* ch : src->transform()->children()) CloneTree(ch->gameObject(), o->transform(), map, made);
    return o;
}
}  // namespace

Object* Object::Instantiate(const Object* original, Transform* parent) {
    if (!original) {
        Log::Error("Object.Instantiate: the object to copy is missing");
        return nullptr;
    }
    World::BeginBuild(parent && parent->gameObject() ? parent->gameObject()->scene() : nullptr);
    CloneMap map;
    std::vector<Component*> made;
    // Cloned without a parent, so copying an object under itself does not lengthen the child list
    // being walked.
    Object* copy = CloneTree(original, nullptr, map, made);
    copy->name = original->name + "(Clone)";
    // Waits for the whole tree, because a component may refer to an object that is copied after
    // it.
    for (Component* c : made) c->RemapReferences(map);
    // Done before the build ends, so the lifecycle that runs then sees the final parent.
    if (parent) copy->transform()->SetParent(parent, false);
    World::EndBuild();
    return copy;
}

Object* Object::Instantiate(const Prefab* prefab, Transform* parent) {
    if (!prefab || !prefab->builder()) {
        Log::Error("Object.Instantiate: the template is missing");
        return nullptr;
    }
    World::BeginBuild(parent && parent->gameObject() ? parent->gameObject()->scene() : nullptr);
    Object* root = nullptr;
    try {
        root = prefab->builder()();
    } catch (const std::exception& e) {
        Log::Exception("Object.Instantiate: template '" + prefab->name() + "' failed: " + e.what());
    }
    if (root) {
        root->name += "(Clone)";
        if (parent) root->transform()->SetParent(parent, false);
    }
    World::EndBuild();
    return root;
}

}  // namespace engine
