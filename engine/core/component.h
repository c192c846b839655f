#pragma once
// `Component`: a part of an `Object`. The base of transforms, renderers and behaviours.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/ref.h"

namespace engine {

class Object;
class Transform;

// Old-to-new identity map of one deep copy; components use it to point their refs into the copy.
class CloneMap {
  public:
    void Add(const Tracked* from, Tracked* to) { map_[from] = to; }
    Tracked* Find(const Tracked* from) const {
        auto it = map_.find(from);
        return it == map_.end() ? nullptr : it->second;
    }
    // Points `ref` at the copy of its target when the target was copied too.
    template <class T>
    void Remap(Ref<T>& ref) const {
        if (T* t = ref.get())
            if (Tracked* n = Find(static_cast<const Tracked*>(t))) ref = static_cast<T*>(n);
    }

  private:
    std::unordered_map<const Tracked*, Tracked*> map_;
};

class Component : public Tracked {
  public:
    Component() = default;
    // Copies keep the settings but not the owner or the lifecycle state.
    Component(const Component& o) : Tracked(o) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    Object* gameObject() const { return object_; }
    Transform* transform() const;
    const std::string& name() const;

    template <class T>
    T* GetComponent() const;

    // Deep copy support: components that can be copied by `Object::Instantiate` override Clone
    // (use ENGINE_CLONEABLE) and, when they refer into their own tree, RemapReferences.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    virtual void RemapReferences(const CloneMap&) {}

    bool IsBeingDestroyed() const { return destroying_; }

  protected:
    friend class Object;
    friend class World;
    Object* object_ = nullptr;
    bool destroying_ = false;
};

}  // namespace engine

// Inside a component class body: makes the type copyable by Object::Instantiate.
#define ENGINE_CLONEABLE(Type)                                  \
    std::unique_ptr<engine::Component> Clone() const override { \
        return std::make_unique<Type>(*this);                   \
    }
