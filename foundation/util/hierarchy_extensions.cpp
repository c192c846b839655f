/*
 * Walks an object tree depth-first from a starting transform, either to write one layer onto its
 * objects or to look objects up by name. The layer overloads narrow their argument from component
 * to object to transform, and the transform overload does the recursion. The list searches create
 * a vector and hand it down by reference, so results build up in visiting order. Nothing is kept
 * between calls.
 */
#include "foundation/util/hierarchy_extensions.h"

#include <algorithm>

#include "engine/core/layers.h"
#include "engine/core/log.h"

namespace Orbisk::Util {
namespace {

void LogNull() {
    engine::Log::Error("[SetLayerWithChildren] This object is null !");
}

}  // namespace

// The name is resolved to a number once, before the walk, and not again at each node.
void HierarchyExtensions::SetLayerWithChildren(engine::Object* object, const std::string& layerName) {
    if (!object) return LogNull();
    SetLayerWithChildren(object->transform(), engine::Layers::NameToLayer(layerName));
}

void HierarchyExtensions::SetLayerWithChildren(engine::Object* object, int layer) {
    if (!object) return LogNull();
    SetLayerWithChildren(object->transform(), layer);
}

// A null component becomes a null object here, so the object overload logs the error for both
// cases.
void HierarchyExtensions::SetLayerWithChildren(engine::Component* component, const std::string& layerName) {
    SetLayerWithChildren(component ? component->gameObject() : nullptr, layerName);
}

void HierarchyExtensions::SetLayerWithChildren(engine::Component* component, int layer) {
    SetLayerWithChildren(component ? component->gameObject() : nullptr, layer);
}

// Unlike the object overloads, a null node ends quietly here, without the log line.
void HierarchyExtensions::SetLayerWithChildren(engine::Transform* node, int layer) {
    if (!node) return;
    // An unknown layer name (-1) is not a layer; the tree keeps its layers.
    if (layer < 0 || layer > 31) return;
    node->gameObject()->layer = layer;
    const int count = node->childCount();
    for (int i = 0; i < count; ++i)
        if (engine::Transform* child = node->GetChild(i)) SetLayerWithChildren(child, layer);
}

// The range test must come first, since shifting a 32-bit value by a negative amount or by 32 and
// more is undefined. Mask 36 has bits 2 and 5 set: layer 5 tests 36 & 32 and gives true, layer 3
// tests 36 & 8 and gives false.
bool HierarchyExtensions::HasLayer(uint32_t layerMask, int layer) {
    return layer >= 0 && layer < 32 && (layerMask & (1u << layer)) != 0;
}

engine::Object* HierarchyExtensions::GetChildWith(engine::Transform* node, const std::string& name) {
    return ShearchChildWith(node, name);
}

// Inactive objects match too, and the walk stops at the first hit, so later objects with the same
// name are not reported.
engine::Object* HierarchyExtensions::ShearchChildWith(engine::Transform* node, const std::string& name) {
    if (!node) return nullptr;
    if (node->gameObject()->name == name) return node->gameObject();
    for (engine::Transform* child : node->children())
        if (engine::Object* found = ShearchChildWith(child, name)) return found;
    return nullptr;
}

std::vector<engine::Object*> HierarchyExtensions::GetChildsWithName(engine::Transform* node,
                                                                    const std::string& name,
                                                                    bool isActiveOnly) {
    std::vector<engine::Object*> out;
    ShearchChildsWithName(node, name, isActiveOnly, out);
    return out;
}

void HierarchyExtensions::ShearchChildsWithName(engine::Transform* node, const std::string& name,
                                                bool isActiveOnly, std::vector<engine::Object*>& out) {
    if (!node) return;
    engine::Object* o = node->gameObject();
    // Tested before the name, so an inactive start node yields an empty list.
    if (isActiveOnly && !o->activeSelf()) return;
    if (o->name == name) out.push_back(o);
    for (engine::Transform* child : node->children()) ShearchChildsWithName(child, name, isActiveOnly, out);
}

std::vector<std::string> HierarchyExtensions::GetChildNames(engine::Transform* node, const std::string& name,
                                                            bool isActiveOnly) {
    std::vector<std::string> out;
    ShearchChildNamesWith(node, name, isActiveOnly, out);
    return out;
}

void HierarchyExtensions::ShearchChildNamesWith(engine::Transform* node, const std::string& name,
                                                bool isActiveOnly, std::vector<std::string>& out) {
    if (!node) return;
    engine::Object* o = node->gameObject();
    if (isActiveOnly && !o->activeSelf()) return;
    // An empty name has to be kept out: find would report it at 0 each time and erase nothing, so
    // the loop below would not end.
    if (!name.empty() && o->name.find(name) != std::string::npos) {
        std::string stripped = o->name;
        // Each search starts again from the front, so a match formed by an erase goes as well:
        // with "ab", "aabbX" becomes "abX" and then "X". An object named exactly `name` leaves an
        // empty string, which is listed too.
        for (size_t at; (at = stripped.find(name)) != std::string::npos;) stripped.erase(at, name.size());
        if (std::find(out.begin(), out.end(), stripped) == out.end()) out.push_back(stripped);
    }
    for (engine::Transform* child : node->children()) ShearchChildNamesWith(child, name, isActiveOnly, out);
}

engine::Transform* HierarchyExtensions::FindTransform(engine::Transform* node, const std::string& path) {
    return node ? node->Find(path) : nullptr;
}
engine::Transform* HierarchyExtensions::FindTransform(engine::Object* object, const std::string& path) {
    return object ? FindTransform(object->transform(), path) : nullptr;
}
engine::Transform* HierarchyExtensions::FindTransform(engine::Component* component, const std::string& path) {
    return component ? FindTransform(component->transform(), path) : nullptr;
}

// A child's whole subtree is searched before its next sibling, so a deep match under the first
// child wins over a second child of that name.
engine::Transform* HierarchyExtensions::FindRecursive(engine::Transform* node, const std::string& name) {
    if (!node) return nullptr;
    for (engine::Transform* child : node->children()) {
        if (child->gameObject()->name == name) return child;
        if (engine::Transform* found = FindRecursive(child, name)) return found;
    }
    return nullptr;
}

engine::Object* HierarchyExtensions::FindGameObject(engine::Transform* start, const std::string& path) {
    engine::Transform* t = FindTransform(start, path);
    return t ? t->gameObject() : nullptr;
}

}  // namespace Orbisk::Util
