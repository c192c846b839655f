#pragma once
// `Common::ComponentExtension`: a component found along a "/"-separated path of descendant names,
// each segment searched depth-first anywhere below the node reached so far.
#include <string>

#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace Common {

class ComponentExtension {
  public:
    // The first descendant named exactly `_name` (children in order, each before its subtree).
    static engine::Transform* FindTransform(engine::Transform* node, const std::string& _name);
    // The node reached by the path (an empty path is the start itself); null when a segment is missing.
    static engine::Transform* FindByPath(engine::Transform* start, const std::string& _targetName);

    template <class T>
    static T* GetComponent(engine::Transform* node, const std::string& _targetName) {
        engine::Transform* t = FindByPath(node, _targetName);
        return t ? t->GetComponent<T>() : nullptr;
    }
    template <class T>
    static T* GetComponent(engine::Object* object, const std::string& _targetName) {
        return object ? GetComponent<T>(object->transform(), _targetName) : nullptr;
    }
    template <class T>
    static T* GetComponent(engine::Component* component, const std::string& _targetName) {
        return component ? GetComponent<T>(component->transform(), _targetName) : nullptr;
    }
    static engine::Object* GetGameObject(engine::Component* component, const std::string& _targetName);
};

}  // namespace Common
