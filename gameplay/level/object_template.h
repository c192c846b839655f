#pragma once
// `ObjectTemplate`: how the settings assets refer to an object template (a map, a notebook, a pen,
// a drawing space): the template registered under a resource path. `Peek` gives a read-only view
// of the template's authored fields without starting anything.
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/prefab.h"

namespace Script {

class ObjectTemplate {
  public:
    ObjectTemplate() = default;
    // The template at `path`, loaded on first use; a missing one reads as absent.
    explicit ObjectTemplate(std::string path);
    explicit ObjectTemplate(std::shared_ptr<engine::Prefab> prefab);

    const std::string& Path() const;
    // Nullptr when the template is missing.
    std::shared_ptr<engine::Prefab> Prefab() const;
    explicit operator bool() const { return Prefab() != nullptr; }
    // Two references to the same template.
    bool operator==(const ObjectTemplate& o) const;

    // A new live copy under `parent` (nullptr: the scene root); nullptr when missing.
    engine::Object* Instantiate(engine::Transform* parent = nullptr) const;
    // The template's own copy: built once, kept inactive in the keep-alive scene, never awoken
    // (searches that include inactive objects see it). Read it; do not change it. Nullptr when
    // missing. Main thread only.
    engine::Object* Peek() const;
    template <class T>
    T* Peek() const {
        engine::Object* o = Peek();
        return o ? o->GetComponent<T>() : nullptr;
    }

  private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace Script
