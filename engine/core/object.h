#pragma once
// `Object`: a scene object: name, active flag, layer, tag, a transform and components.
// Scenes own objects; objects own their components. Refer to them through `Ref<T>` (or plain
// pointers that do not outlive the frame).
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;
class Prefab;

class Object final : public Tracked {
  public:
    /* CREATION AND DESTRUCTION */
    // Creates an active object with a plain Transform under `parent` (or at the root of the scene
    // being built, else the active scene).
    static Object* Create(const std::string& name = "Object", Transform* parent = nullptr);
    // The same with a transform of type T (for example RectTransform).
    template <class T>
    static Object* CreateWith(const std::string& name, Transform* parent = nullptr) {
        static_assert(std::is_base_of_v<Transform, T>);
        return CreateWithTransform(name, parent, std::make_unique<T>());
    }
    static Object* CreateWithTransform(const std::string& name, Transform* parent,
                                       std::unique_ptr<Transform> t);

    // Deep copy of a live object and everything below it (components must be cloneable).
    // The copy's root is named "<name>(Clone)"; it is placed under `parent` keeping its local pose.
    static Object* Instantiate(const Object* original, Transform* parent = nullptr);
    // Builds an object template; nullptr (with an error line) when the template is missing or fails.
    static Object* Instantiate(const Prefab* prefab, Transform* parent = nullptr);

    // Deferred to the end of the frame; safe to repeat; nullptr is ignored.
    static void Destroy(Object* object);
    static void Destroy(Component* component);
    // Destroys at once (tests and scene unloads).
    static void DestroyImmediate(Object* object);
    // Keeps the object's root across single scene loads.
    static void DontDestroyOnLoad(Object* object);

    /* LOOKUP */
    // An active object by name, or by "/"-separated path from a root ("Canvas/Panel").
    static Object* Find(const std::string& nameOrPath);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    /* STATE */
    std::string name;
    int layer = 0;
    std::string tag = "Untagged";

    Transform* transform() const { return transform_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    Scene* scene() const { return scene_; }
    bool IsPendingDestroy() const { return pendingDestroy_; }

    /* COMPONENTS */
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T*>(AddComponentPtr(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponentPtr(std::unique_ptr<Component> component);
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetOrAddComponent() {
        if (T* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    // Depth-first from this object; inactive objects are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its parents.
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    ~Object() override;

    // Pre-order walk of this object and everything below it; stops when fn returns false.
    void VisitSubtree(const std::function<bool(Object*)>& fn, bool includeInactive) const;

  private:
    friend class World;
    friend class Scene;
    friend class Transform;
    friend class Behaviour;
    Object() = default;

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
    bool constructing_ = false;  // created inside a build that has not finished
};

template <class T>
T* Component::GetComponent() const {
    return object_ ? object_->GetComponent<T>() : nullptr;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitSubtree(
        [&](Object* o) {
            found = o->GetComponent<T>();
            return found == nullptr;
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    VisitSubtree(
        [&](Object* o) {
            for (auto* t : o->GetComponents<T>()) out.push_back(t);
            return true;
        },
        includeInactive);
    return out;
}

template <class T>
T* Object::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

// All objects of every loaded scene, roots first then depth-first (internal helper for Find*).
std::vector<Object*> AllObjects(bool includeInactive);

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
    for (Object* o : AllObjects(includeInactive))
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Object* o : AllObjects(includeInactive))
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    return out;
}

}  // namespace engine
