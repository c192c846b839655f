#pragma once
// `ObjectUtil`: copies of object templates (live objects or registered templates) under a parent
// at a local pose, optionally taking a component of the copy or loading the template by resource
// path first. Every result may be null; failures are logged. Main thread only.
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/core/type_name.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "foundation/util/prefab_loader.h"

namespace Orbisk::Util {

class ObjectUtil {
  public:
    /* UNTYPED COPIES (position zero, scale one, no rotation by default) */
    static engine::Object* Instantiate(const engine::Object* origin, engine::Object* parent,
                                       engine::Vector3 pos = engine::Vector3::zero(),
                                       engine::Vector3 scale = engine::Vector3::one(),
                                       engine::Quaternion rot = engine::Quaternion::identity());
    static engine::Object* Instantiate(const engine::Prefab* origin, engine::Object* parent,
                                       engine::Vector3 pos = engine::Vector3::zero(),
                                       engine::Vector3 scale = engine::Vector3::one(),
                                       engine::Quaternion rot = engine::Quaternion::identity());

    /* TYPED COPIES: component T of the copy (a copy without T stays in the scene) */
    template <class T, class Origin>
    static T* Instantiate(const Origin* origin, engine::Object* parent,
                          engine::Vector3 pos = engine::Vector3::zero(),
                          engine::Vector3 scale = engine::Vector3::one(),
                          engine::Quaternion rot = engine::Quaternion::identity()) {
        engine::Object* copy = nullptr;
        if constexpr (std::is_base_of_v<engine::Component, Origin>)
            copy = Instantiate(origin ? origin->gameObject() : static_cast<engine::Object*>(nullptr), parent,
                               pos, scale, rot);
        else
            copy = Instantiate(origin, parent, pos, scale, rot);
        return ComponentOf<T>(copy);
    }

    /* LOADING FIRST (nothing logged when no template is found) */
    template <class T>
    static T* LoadAndInstantiate(const std::string& path, engine::Object* parent,
                                 engine::Vector3 pos = engine::Vector3::zero(),
                                 engine::Vector3 scale = engine::Vector3::one(),
                                 engine::Quaternion rot = engine::Quaternion::identity()) {
        auto prefab = engine::Resources::Load<engine::Prefab>(path);
        if (!prefab) return nullptr;
        return Instantiate<T>(prefab.get(), parent, pos, scale, rot);
    }
    // The template that `PrefabLoader::GetPrefab<T>(key)` gives.
    template <class T>
    static T* LoadAndInstantiate(int key, engine::Object* parent,
                                 engine::Vector3 pos = engine::Vector3::zero(),
                                 engine::Vector3 scale = engine::Vector3::one(),
                                 engine::Quaternion rot = engine::Quaternion::identity()) {
        auto prefab = PrefabLoader::Instance().GetPrefab<T>(key);
        if (!prefab) return nullptr;
        return Instantiate<T>(prefab.get(), parent, pos, scale, rot);
    }

    // Destroys the object holding `component`, when both are present.
    template <class T>
    static void SafeDestroy(T* component) {
        if (component && component->gameObject()) engine::Object::Destroy(component->gameObject());
    }

    // Sets `layer` on the object and every object below it; nothing for a missing object.
    static void ChangeLayerWithAllChilds(engine::Object* object, int layer);

  private:
    template <class T>
    static T* ComponentOf(engine::Object* copy) {
        if (!copy) {
            engine::Log::Error("[ObjectUtil.Instantiate] 오브젝트 생성에 실패했습니다. type: " +
                               engine::TypeNameOf<T>());
            return nullptr;
        }
        T* c = copy->GetComponent<T>();
        if (!c)
            engine::Log::Error("[ObjectUtil.Instantiate] 해당 컴포넌트를 찾을 수 없습니다. type: " +
                               engine::TypeNameOf<T>());
        return c;
    }
};

}  // namespace Orbisk::Util
