/*
 * Walks the transform tree for a component or its game object, taking one path segment at a time
 * and starting each search below the previous match. A missing start, component or segment comes
 * back as null.
 */
#include "foundation/util/component_extension.h"

namespace Common {

engine::Transform* ComponentExtension::FindTransform(engine::Transform* node, const std::string& _name) {
    if (!node) return nullptr;
    for (engine::Transform* child : node->children()) {
        if (child->gameObject()->name == _name) return child;
        if (engine::Transform* found = FindTransform(child, _name)) return found;
    }
    return nullptr;
}

engine::Transform* ComponentExtension::FindByPath(engine::Transform* start, const std::string& _targetName) {
    if (!start) return nullptr;
    if (_targetName.empty()) return start;
    engine::Transform* current = start;
    size_t from = 0;
    for (;;) {
        size_t at = _targetName.find('/', from);
        std::string segment =
            _targetName.substr(from, at == std::string::npos ? std::string::npos : at - from);
        // The first match is final: for "A/B", if the first A found has no B below it, the result
        // is null even when a later A has one.
        current = FindTransform(current, segment);
        if (!current) return nullptr;
        if (at == std::string::npos) return current;
        from = at + 1;
    }
}

engine::Object* ComponentExtension::GetGameObject(engine::Component* component,
                                                  const std::string& _targetName) {
    engine::Transform* t = component ? FindByPath(component->transform(), _targetName) : nullptr;
    return t ? t->gameObject() : nullptr;
}

}  // namespace Common
