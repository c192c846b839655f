#pragma once
// An object template: a builder function that creates an object tree (at the scene root) and
// returns its root. Registered under a resource path; copied with Object::Instantiate.
#include <functional>
#include <string>

#include "engine/core/ref.h"

namespace engine {

class Object;

class Prefab : public Tracked {
  public:
    using Builder = std::function<Object*()>;
    Prefab(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}
    const std::string& name() const { return name_; }
    const Builder& builder() const { return builder_; }

  private:
    std::string name_;
    Builder builder_;
};

}  // namespace engine
