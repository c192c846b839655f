#pragma once
// `Orbisk::UIv2::UIComponentUtil`: a child node or a component found by path below a node, with
// error lines for missing starts and paths.
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/type_name.h"

namespace Orbisk::UIv2 {

class UIComponentUtil {
  public:
    // The engine's find-by-path below `self`; null (with an error for a missing self).
    static engine::Transform* FindChild(engine::Transform* self, const std::string& path);

    // Component T of the node at `path` below `self`; null when T is absent (no line), or with
    // an error line when the start or the node is missing.
    template <class T>
    static T* FindComponent(engine::Transform* self, const std::string& path) {
        engine::Transform* found = FindChild(self, path);
        if (!found) {
            LogNotFound(engine::ShortTypeName(typeid(T)), path);
            return nullptr;
        }
        return found->GetComponent<T>();
    }
    template <class T>
    static T* FindComponent(engine::Object* self, const std::string& path) {
        if (!self) {
            LogNotFound(engine::ShortTypeName(typeid(T)), path);
            return nullptr;
        }
        return FindComponent<T>(self->transform(), path);
    }
    template <class T>
    static T* FindComponent(engine::Component* self, const std::string& path) {
        if (!self) {
            LogNotFound(engine::ShortTypeName(typeid(T)), path);
            return nullptr;
        }
        return FindComponent<T>(self->transform(), path);
    }

  private:
    static void LogNotFound(const std::string& typeName, const std::string& path) {
        engine::Log::Error("[UIv2.UIComponentUtil.FindComponent<" + typeName +
                           ">] 오브젝트를 찾지 못했습니다. path: " + path);
    }
};

}  // namespace Orbisk::UIv2
