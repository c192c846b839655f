#pragma once
// `HierarchyExtensions`: setting the layer of a whole object tree, and child searches by name.
// Main thread only.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace Orbisk::Util {

class HierarchyExtensions {
  public:
    /* LAYERS (a missing object logs "[SetLayerWithChildren] This object is null !") */
    static void SetLayerWithChildren(engine::Object* object, const std::string& layerName);
    static void SetLayerWithChildren(engine::Object* object, int layer);
    static void SetLayerWithChildren(engine::Component* component, const std::string& layerName);
    static void SetLayerWithChildren(engine::Component* component, int layer);
    // The recursive step: the node's object, then each child's subtree in child order.
    static void SetLayerWithChildren(engine::Transform* node, int layer);

    /* SEARCHES */
    static bool HasLayer(uint32_t layerMask, int layer);
    // The node itself, then depth-first (each child before its own subtree).
    static engine::Object* GetChildWith(engine::Transform* node, const std::string& name);
    static engine::Object* ShearchChildWith(engine::Transform* node, const std::string& name);
    // The node and everything below whose name is exactly `name`; with isActiveOnly an object
    // whose own active flag is off is skipped with its subtree.
    static std::vector<engine::Object*> GetChildsWithName(engine::Transform* node, const std::string& name,
                                                          bool isActiveOnly);
    static void ShearchChildsWithName(engine::Transform* node, const std::string& name, bool isActiveOnly,
                                      std::vector<engine::Object*>& out);
    // Names containing `name`, with `name` removed, each once, in visiting order.
    static std::vector<std::string> GetChildNames(engine::Transform* node, const std::string& name,
                                                  bool isActiveOnly);
    static void ShearchChildNamesWith(engine::Transform* node, const std::string& name, bool isActiveOnly,
                                      std::vector<std::string>& out);
    // The engine's find-by-path below the start; null for a missing start.
    static engine::Transform* FindTransform(engine::Transform* node, const std::string& path);
    static engine::Transform* FindTransform(engine::Object* object, const std::string& path);
    static engine::Transform* FindTransform(engine::Component* component, const std::string& path);
    // The first object below the node (not the node) named exactly `name`, depth-first.
    static engine::Transform* FindRecursive(engine::Transform* node, const std::string& name);
    static engine::Object* FindGameObject(engine::Transform* start, const std::string& path);
    template <class T>
    static T* FindComponent(engine::Transform* start, const std::string& path) {
        engine::Transform* t = FindTransform(start, path);
        return t ? t->GetComponent<T>() : nullptr;
    }
};

}  // namespace Orbisk::Util
